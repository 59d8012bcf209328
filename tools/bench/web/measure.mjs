// The browser page's figures in Debian's headless chromium (tools/bench/web.sh runs it):
// the time from opening the file to the first painted picture (the median of several
// fresh loads), and one TN-S experiment-1 run in real time: its length from the
// click to the end, and the CPU time of all of chromium's processes in its longest
// pause against the length of that pause.
//   node measure.mjs PAGE_HTML [LOADS]
import {readFileSync, mkdtempSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [html, loadsArg] = process.argv.slice(2);
const url = pathToFileURL(resolve(html)).href;
const loads = Number(loadsArg || 9);
const profile = mkdtempSync(join(tmpdir(), 'simulator-bench-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: flags,
                                        ignoreDefaultArgs: ['--headless=new']});

// CPU seconds of chromium's whole process tree so far.
const ticks = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
function treeCpu(root) {
  const children = new Map();
  const cpu = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(pid));
      cpu.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // The process ended meanwhile.
    }
  }
  let total = 0;
  const todo = [root];
  while (todo.length > 0) {
    const pid = todo.pop();
    total += cpu.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

const firsts = [];
for (let i = 0; i < loads; ++i) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstPicture !== undefined, {timeout: 20000});
  firsts.push(Number(await page.evaluate(() => document.body.dataset.firstPicture)));
  await page.close();
}
firsts.sort((a, b) => a - b);
console.log(`first_picture_ms ${firsts[Math.floor(firsts.length / 2)]} (median of ${loads}; ${firsts.join(' ')})`);

const page = await browser.newPage();
await page.goto(url);
await page.waitForFunction(() => document.body.dataset.state === 'idle');
await page.click('#Ok1');
await page.waitForFunction(() => document.body.dataset.state === 'idle');
await page.evaluate(() => {
  window.marks = [];
  new MutationObserver(() => window.marks.push([document.body.dataset.state, Number(document.body.dataset.pauses), performance.now()]))
      .observe(document.body, {attributes: true, attributeFilter: ['data-state', 'data-pauses']});
});
const root = browser.process().pid;
// The same page idle for 5 s, for comparison.
const idleFrom = [Date.now(), treeCpu(root)];
await new Promise((r) => setTimeout(r, 5000));
const idleCpu = treeCpu(root) - idleFrom[1], idleWall = (Date.now() - idleFrom[0]) / 1000;
console.log(`idle_cpu_percent ${(100 * idleCpu / idleWall).toFixed(2)} (the page idle, no run, all chromium processes)`);
const samples = [];
const sampler = setInterval(() => samples.push([Date.now(), treeCpu(root)]), 50);
await page.click('#OkTNS');
// Asked once a second: a check at every frame would keep the page busy itself.
await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout: 30000, polling: 1000});
clearInterval(sampler);
const marks = await page.evaluate(() => window.marks);
const pageOffset = await page.evaluate(() => Date.now() - performance.now());
const started = marks.find((m) => m[0] === 'running');
const ended = marks.findLast((m) => m[0] === 'idle');
console.log(`run_length_ms ${(ended[2] - started[2]).toFixed(1)} (TN-S experiment 1, 13000 ms of pauses)`);
// The longest pause: between two pause marks (or the last pause and the end).
const pauses = [];
let counted = Number(marks[0][1]) - 1;  // the first mark may begin the first pause too
for (const m of marks) {
  if (m[1] !== counted && m[0] === 'running') pauses.push(m[2]);
  counted = m[1];
}
let longest = [0, 0];
for (let i = 0; i < pauses.length; ++i) {
  const next = i + 1 < pauses.length ? pauses[i + 1] : ended[2];
  if (next - pauses[i] > longest[1] - longest[0]) longest = [pauses[i], next];
}
// CPU inside the pause, 100 ms in from either end (the drawing around it left out).
const from = longest[0] + pageOffset + 100, to = longest[1] + pageOffset - 100;
const inside = samples.filter(([t]) => t >= from && t <= to);
if (inside.length >= 2) {
  const cpu = inside[inside.length - 1][1] - inside[0][1];
  const wall = (inside[inside.length - 1][0] - inside[0][0]) / 1000;
  console.log(`pause_cpu_percent ${(100 * cpu / wall).toFixed(2)} (${cpu.toFixed(3)} s of CPU in ${wall.toFixed(2)} s of a ${((longest[1] - longest[0]) / 1000).toFixed(1)} s pause, all chromium processes)`);
}
const whole = samples[samples.length - 1][1] - samples[0][1];
console.log(`run_cpu_s ${whole.toFixed(3)} (the whole run, all chromium processes, ${pauses.length} pauses)`);
await browser.close();
rmSync(profile, {recursive: true, force: true});
