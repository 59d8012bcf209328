// The README's picture of the browser page: TN-S experiment 1 with Ra = 10 at its
// fault (the second pause of the run), in Debian's headless chromium, with the
// measurement journal open below. tools/screens/web.sh runs it.
//   node web.mjs PAGE_HTML OUTPUT_PNG
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [html, output] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), 'simulator-screen-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               `--user-data-dir=${profile}`, '--lang=ru-RU'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: flags,
                                        ignoreDefaultArgs: ['--headless=new'],
                                        defaultViewport: {width: 1000, height: 800}});
const page = await browser.newPage();
const cdp = await page.createCDPSession();
await cdp.send('Emulation.setLocaleOverride', {locale: 'ru-RU'});
await page.goto(pathToFileURL(resolve(html)).href);
await page.waitForFunction(() => document.body.dataset.state === 'idle');
await page.click('#Ok1');
await page.waitForFunction(() => document.body.dataset.state === 'idle');
await page.click('#OkTNS');  // a first run with Ra = 4 for the journal
await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout: 30000});
await page.click('#Raa', {clickCount: 3});
await page.keyboard.type('10');
const before = await page.evaluate(() => Number(document.body.dataset.pauses));
await page.click('#OkTNS');
// The second pause of the run: the fault, its path in red.
await page.waitForFunction((n) => Number(document.body.dataset.pauses) >= n, {timeout: 30000}, before + 2);
await page.keyboard.down('Control');
await page.keyboard.press('KeyJ');
await page.keyboard.up('Control');
await new Promise((r) => setTimeout(r, 300));
await page.screenshot({path: output});
await browser.close();
rmSync(profile, {recursive: true, force: true});
console.log(`wrote ${output}`);
