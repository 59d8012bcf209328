// The browser tests of the simulator's page, in a real headless chromium driven by
// puppeteer-core. The page is played step by step through the scene scripts of the
// scenario driver, with real clicks and keys, and compared after every step:
//   - every control (shown, enabled, text, colour), the beeps and the time paused
//     with the desktop window, as the scenario driver prints them for the same script;
//   - at every picture step, the canvas byte for byte with the desktop's bare picture
//     of the same steps (the scenario driver's "canvas" output: every "png" step of a
//     scene is played as a "canvas" step, on the desktop and in the page alike).
//   - at every plot step, the plot's SVG as the page saves it byte for byte with the
//     desktop's ("plot FILE.svg").
// Besides: a TN-S experiment-1 run in real time (13 s within 2 %, a held click on
// the disabled Ok starting nothing), Tab and Enter, the journal's CSV and the
// picture's PNG, and that the page makes no network request. The page's font: every
// character the page showed meanwhile is one of its font (FONT_CHARS, the code
// points the build kept), and the page looks and measures in it as in the whole font
// (WHOLE_TTF) pixel for pixel.
//
//   node run.mjs --page HTML --scenario BIN --work DIR --font-chars FONT_CHARS
//                --whole-font WHOLE_TTF SCENE...
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, delimiter, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {inflateSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = {scenes: []};
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a.startsWith('--')) args[a.slice(2)] = process.argv[++i];
  else args.scenes.push(a);
}
for (const needed of ['page', 'scenario', 'work', 'font-chars', 'whole-font']) {
  if (!args[needed]) {
    console.error('usage: node run.mjs --page HTML --scenario BIN --work DIR --font-chars FONT_CHARS ' +
                  '--whole-font WHOLE_TTF SCENE...');
    process.exit(2);
  }
}
const pageUrl = pathToFileURL(resolve(args.page)).href;
const work = resolve(args.work);
rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});

// ---- The desktop's view of a scene (the scenario driver on Qt's off-screen platform) ----
const LOCALE = 'ru_RU.UTF-8';  // the lab's own: a decimal comma
function desktopSteps(scene) {
  const out = execFileSync(args.scenario, ['-o', join(work, 'desktop'), scene], {
    encoding: 'utf8',
    env: {...process.env, LC_ALL: LOCALE, LANG: LOCALE, QT_QPA_PLATFORM: 'offscreen'},
  });
  const steps = [];
  let boxes = [];
  let step = null;
  for (const line of out.split('\n')) {
    let m;
    if ((m = /^== (.*?)(?:   \(paused (\d+) ms\))?   beeps (\d+)$/.exec(line))) {
      step = {line: m[1], pausedMs: Number(m[2] || 0), beeps: Number(m[3]), boxes, states: new Map()};
      boxes = [];
      steps.push(step);
    } else if ((m = /^-- message box (\S+) "(.*)": closed with OK/.exec(line))) {
      boxes.push({name: m[1], text: m[2]});
    } else if ((m = /^  (\S+)\s+(\S+)\s+(shown|hidden) (enabled |disabled)(?: (cl\w+))? "(.*)"$/.exec(line))) {
      step.states.set(m[1], {kind: m[2], shown: m[3] === 'shown', enabled: m[4] === 'enabled ',
                             colour: m[5] || '', text: m[6]});
    }
  }
  return steps;
}

// ---- The desktop's bare pictures ----
// The scene as played here: every "png" step (the whole window) a "canvas" step (the
// picture alone), so that the desktop writes what the page's canvas must show.
function canvasScene(scene) {
  const dir = join(work, 'scenes');
  mkdirSync(dir, {recursive: true});
  const played = join(dir, basename(scene));
  writeFileSync(played, readFileSync(scene, 'utf8').replace(/^png /gm, 'canvas '));
  return played;
}

// The RGB bytes of a PNG file as Qt writes it: 8 bits a sample, no interlace; grey,
// RGB, a palette (also of 1, 2 or 4 bits an index), grey with alpha or RGBA.
function pngPixels(file) {
  const data = readFileSync(file);
  if (data.subarray(1, 4).toString() !== 'PNG') throw new Error(`${file} is not a PNG file`);
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0, palette = null;
  const compressed = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), kind = data.subarray(at + 4, at + 8).toString();
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      [width, height, depth, type, interlace] =
          [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9], body[12]];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[type];
  if (!channels || interlace !== 0 || (type !== 3 && depth !== 8) || (type === 3 && !palette)) {
    throw new Error(`${file}: a PNG of colour type ${type}, depth ${depth}, interlace ${interlace}`);
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = Math.ceil(width * channels * depth / 8), step = Math.max(1, channels * depth / 8);
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = y * (stride + 1) + 1, row = y * stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? rows[row + i - step] : 0, b = y > 0 ? rows[row - stride + i] : 0;
      const c = i >= step && y > 0 ? rows[row - stride + i - step] : 0;
      let v = raw[line + i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[row + i] = v & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0, o = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x, o += 3) {
      if (type === 3) {
        const bit = x * depth, byte = rows[y * stride + (bit >> 3)];
        const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgb, o, index * 3, index * 3 + 3);
      } else if (type === 0 || type === 4) {
        rgb.fill(rows[y * stride + x * channels], o, o + 3);
      } else {
        rows.copy(rgb, o, y * stride + x * channels, y * stride + x * channels + 3);
      }
    }
  }
  return {width, height, rgb};
}

// ---- The browser ----
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('chromium is not on PATH (./dev web installs Debian\'s chromium)');
}

const profile = mkdtempSync(join(tmpdir(), 'simulator-page-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               `--user-data-dir=${profile}`, '--lang=ru-RU', '--window-size=900,800'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args: flags,
                                        ignoreDefaultArgs: ['--headless=new'],
                                        defaultViewport: {width: 900, height: 800}});

let failures = 0;
const problems = [];
function check(ok, what) {
  if (!ok) problems.push(what);
  return ok;
}

// A page of the file; it starts with nothing kept in the browser from earlier tests
// unless told to keep it. A reload keeps what the page kept.
async function openPage(hash, {keep = false} = {}) {
  const page = await browser.newPage();
  const clear = keep ? null : await page.evaluateOnNewDocument(() => localStorage.clear());
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setLocaleOverride', {locale: 'ru-RU'});
  page.requestsMade = [];
  page.errors = [];
  page.on('request', (r) => page.requestsMade.push(r.url()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.goto(pageUrl + hash);
  if (clear !== null) await page.removeScriptToEvaluateOnNewDocument(clear.identifier);
  await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout: 20000});
  return page;
}

// Every text the page shows now (not its scripts), the lists' items, the inputs' texts
// and the title, each kept with the test that saw it first.
const shownTexts = new Map();
async function noteShownTexts(page, where) {
  const texts = await page.evaluate(() => {
    const found = [document.title];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!['SCRIPT', 'STYLE'].includes(node.parentElement.tagName)) found.push(node.data);
    }
    for (const input of document.querySelectorAll('input')) found.push(input.value);
    return found;
  });
  for (const text of texts) if (!shownTexts.has(text)) shownTexts.set(text, where);
}

function checkQuiet(page) {
  const foreign = page.requestsMade.filter((u) => !u.startsWith(pageUrl.split('#')[0]) &&
                                                  !u.startsWith('data:') && !u.startsWith('blob:'));
  check(foreign.length === 0, `network requests: ${foreign.join(' ')}`);
  check(page.errors.length === 0, `errors in the page: ${page.errors.join(' | ')}`);
}

async function pageStates(page) {
  return page.evaluate(() => {
    const states = {};
    for (const el of document.querySelectorAll('#client [data-kind]')) {
      if (el.dataset.kind === 'paintbox') continue;
      // A result box: the whole value it holds (it shows the digits that fit).
      const text = el.dataset.kind === 'edit' ? (el.dataset.value ?? el.value)
                   : el.dataset.kind === 'list' ? el.dataset.text : el.textContent;
      states[el.id] = {kind: el.dataset.kind, shown: !el.hidden, enabled: !el.disabled,
                       colour: el.dataset.colour || '', text, tag: el.tagName.toLowerCase(),
                       shownText: el.value, fits: el.dataset.value === undefined || el.hidden ||
                                                  el.scrollWidth <= el.clientWidth};
    }
    return {states, beeps: Number(document.body.dataset.beeps),
            pausedMs: Number(document.body.dataset.pausedMs)};
  });
}

// A result box's text is its value rounded: within half a unit of its last digit.
function roundedFrom(shown, whole) {
  const m = /^(-?\d+)(?:,(\d+))?(?:e(-?\d+))?$/.exec(shown);
  if (!m) return false;
  const places = (m[2] || '').length;
  const unit = 10 ** (Number(m[3] || 0) - places);
  const value = Number(`${m[1]}.${m[2] || '0'}e${m[3] || 0}`);
  return Math.abs(value - Number(whole.replace(',', '.'))) <= unit / 2 * (1 + 1e-9);
}

async function canvasDigest(page, full) {
  return page.evaluate(async (full) => {
    const c = document.getElementById('PaintBox1');
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const rgb = new Uint8Array(c.width * c.height * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
    }
    if (full) {
      let s = '';
      for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
      return {width: c.width, height: c.height, data: btoa(s)};
    }
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', rgb));
    return {width: c.width, height: c.height, hash: Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('')};
  }, full);
}

async function comparePicture(page, pngFile, where) {
  const expected = pngPixels(pngFile);
  const got = await canvasDigest(page, false);
  const hash = createHash('sha256').update(expected.rgb).digest('hex');
  if (got.width === expected.width && got.height === expected.height && got.hash === hash) return;
  const full = await canvasDigest(page, true);
  const rgb = Buffer.from(full.data, 'base64');
  let differ = 0, first = '';
  for (let i = 0; i < Math.min(rgb.length, expected.rgb.length); i += 3) {
    if (rgb[i] !== expected.rgb[i] || rgb[i + 1] !== expected.rgb[i + 1] || rgb[i + 2] !== expected.rgb[i + 2]) {
      if (differ++ === 0) first = `first at ${(i / 3) % full.width}, ${Math.floor(i / 3 / full.width)}`;
    }
  }
  check(false, `${where}: the canvas differs from the desktop's picture in ${differ} pixels (${first})`);
}

// Selects all text of an input and types the new text key by key.
async function typeInto(page, name, text) {
  if (!check(await page.$eval(`#${name}`, (el) => !el.hidden && !el.disabled),
             `#${name} is hidden or disabled: the student cannot type into it`)) return;
  await page.focus(`#${name}`);
  await page.evaluate((n) => document.getElementById(n).select(), name);
  await page.keyboard.press('Backspace');
  if (text.length > 0) await page.keyboard.type(text);
}

async function waitIdle(page, timeout = 20000) {
  await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout});
}

// From now on the page notes in window[list] each new value of the body's
// data-ATTRIBUTE with the page's own time, [value, performance.now()].
async function noteChanges(page, attribute, list) {
  await page.evaluate((attribute, list) => {
    window[list] = [];
    new MutationObserver(() => window[list].push([document.body.dataset[attribute], performance.now()]))
        .observe(document.body, {attributes: true, attributeFilter: [`data-${attribute}`]});
  }, attribute, list);
}

async function playScene(original) {
  const scene = canvasScene(original);
  const steps = desktopSteps(scene);
  const page = await openPage('#instant');
  const sceneName = basename(scene);
  const downloads = join(work, `downloads-${sceneName}`);
  mkdirSync(downloads, {recursive: true});
  await (await page.createCDPSession()).send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  let expectedBox = '';
  let stepIndex = 0;
  let before = await pageStates(page);
  const compare = async (line) => {
    const step = steps[stepIndex++];
    if (!check(step && step.line === line, `${sceneName}: the desktop's step ${stepIndex} is "${step?.line}", not "${line}"`)) return;
    const now = await pageStates(page);
    for (const [name, want] of step.states) {
      const got = now.states[name];
      if (!check(got !== undefined, `${sceneName} "${line}": no element #${name}`)) continue;
      for (const field of ['kind', 'shown', 'enabled', 'colour', 'text']) {
        check(got[field] === want[field],
              `${sceneName} "${line}": ${name}.${field} is ${JSON.stringify(got[field])}, the desktop's ${JSON.stringify(want[field])}`);
      }
    }
    for (const [name, got] of Object.entries(now.states)) {
      check(got.fits, `${sceneName} "${line}": ${name} shows "${got.shownText}", wider than the box`);
      if (got.kind === 'edit' && got.text !== got.shownText) {
        check(roundedFrom(got.shownText, got.text),
              `${sceneName} "${line}": ${name} shows "${got.shownText}" for ${got.text}`);
      }
    }
    await noteShownTexts(page, `${sceneName} "${line}"`);
    check(now.beeps === step.beeps, `${sceneName} "${line}": ${now.beeps} beeps, the desktop ${step.beeps}`);
    check(now.pausedMs - before.pausedMs === step.pausedMs,
          `${sceneName} "${line}": paused ${now.pausedMs - before.pausedMs} ms, the desktop ${step.pausedMs} ms`);
    before = now;
    return step;
  };
  await compare('start');
  for (const raw of readFileSync(scene, 'utf8').split('\n')) {
    const line = raw.replace(/\r$/, '');
    const [verb, ...rest] = line.split(' ');
    if (verb === '' || verb.startsWith('#')) continue;
    let boxSeen = null;
    if (verb === 'type') {
      const name = rest[0];
      const text = rest.slice(1).join(' ');
      const kind = await page.$eval(`#${name}`, (el) => el.dataset.kind);
      if (kind === 'list') {
        await page.select(`#${name}`, text);
      } else {
        await typeInto(page, name, text);
      }
    } else if (verb === 'pick') {
      const [name, n] = rest;
      const value = await page.$eval(`#${name}`, (el, n) => el.options[n - 1].value, Number(n));
      await page.select(`#${name}`, value);
    } else if (verb === 'click') {
      await page.click(`#${rest[0]}`);
      // A conversion error box waits for its OK inside the run.
      const outcome = await page.waitForFunction(
          () => document.body.dataset.state === 'idle' ? 'idle'
                : document.getElementById('ConversionError').open ? 'box' : false, {timeout: 20000});
      if ((await outcome.jsonValue()) === 'box') {
        boxSeen = {name: 'ConversionError',
                   text: await page.$eval('#ConversionError .message', (el) => el.textContent)};
        await noteShownTexts(page, `${sceneName} "${line}": the box`);
        await page.click('#ConversionError button');
        await waitIdle(page);
      }
    } else if (verb === 'free') {
      const box = await (await page.$('#client')).boundingBox();
      await page.mouse.click(box.x + 377, box.y + 510);
      await waitIdle(page);
    } else if (verb === 'box') {
      expectedBox = rest[0];
    } else if (verb === 'png' || verb === 'canvas') {
      await comparePicture(page, join(work, 'desktop', rest[0]), `${sceneName} "${line}"`);
    } else if (verb === 'plot') {
      // The plot panel (Ctrl+G); an SVG is saved as the student saves it and compared.
      await pressCtrl(page, 'KeyG');
      if (rest[0].endsWith('.svg')) {
        const saved = join(downloads, 'график.svg');
        rmSync(saved, {force: true});
        await page.click('#SavePlotSvg');
        const svg = await downloaded(downloads, 'график.svg');
        const want = readFileSync(join(work, 'desktop', rest[0]));
        check(svg !== null && svg.equals(want), `${sceneName} "${line}": the page's SVG ` +
              (svg === null ? 'was not saved' : `differs from the desktop's from byte ${[...svg].findIndex((b, i) => b !== want[i])}`));
      }
    }
    const step = await compare(line);
    if (step && verb === 'click') {
      const want = step.boxes[0];
      check(JSON.stringify(boxSeen) === JSON.stringify(want || null),
            `${sceneName} "${line}": the page's box ${JSON.stringify(boxSeen)}, the desktop's ${JSON.stringify(want)}`);
      if (want) check(expectedBox === want.name, `${sceneName}: an unannounced box`);
      expectedBox = '';
    }
  }
  checkQuiet(page);
  await page.close();
}

// ---- The tests ----
const tests = [];
const test = (name, body) => tests.push({name, body});

for (const scene of args.scenes) {
  test(`scene ${basename(scene)}: every step and every picture as on the desktop`,
       () => playScene(scene));
}

test('the controls: one element per control, the lists\' items in order, the canvas crisp', async () => {
  const page = await openPage('#instant');
  const found = await page.evaluate(() => {
    const tags = {};
    for (const el of document.querySelectorAll('#client [data-kind]')) tags[el.id] = el.tagName;
    const options = {};
    for (const s of document.querySelectorAll('#client select')) options[s.id] = Array.from(s.options, (o) => o.textContent);
    const canvas = document.getElementById('PaintBox1');
    const client = document.getElementById('client').getBoundingClientRect();
    return {tags, options, canvas: [canvas.width, canvas.height, getComputedStyle(canvas).imageRendering],
            client: [client.width, client.height], state: document.body.dataset.state,
            title: document.getElementById('caption').textContent, readOnly: ['U1', 'U2', 'U3', 'U4', 'Ia', 'Ib', 'Ic', 'Upri'].map((n) => document.getElementById(n).readOnly),
            tip: document.getElementById('U1').title};
  });
  const expectTag = {paintbox: 'CANVAS', label: 'SPAN', edit: 'INPUT', list: 'SELECT', button: 'BUTTON'};
  const desktop = desktopSteps(args.scenes[0])[0].states;
  for (const [name, s] of desktop) check(found.tags[name] === expectTag[s.kind], `#${name} is ${found.tags[name]}, not ${expectTag[s.kind]}`);
  check(found.tags.PaintBox1 === 'CANVAS', 'the picture is the canvas #PaintBox1');
  check(JSON.stringify(found.options.TyS) === JSON.stringify(['TNS', 'TNC', 'TT', 'IT']), `TyS items ${found.options.TyS}`);
  check(found.options.IspTNS.length === 6 && found.options.IspTNC.length === 6 &&
        found.options.IspTT.length === 8 && found.options.IspIT.length === 6, 'the experiment lists\' lengths');
  check(found.options.IspIT[4] === '5) Двойное замыкание , обрыв проводника РЕ.  ', `IspIT item 5: "${found.options.IspIT[4]}"`);
  check(JSON.stringify(found.canvas) === JSON.stringify([755, 523, 'pixelated']), `canvas ${found.canvas}`);
  check(JSON.stringify(found.client) === JSON.stringify([755, 523]), `client area ${found.client}`);
  check(found.title === 'ЗОВЕЛУ, каф ВЛМ,   "Режимы нейтрали в эл. сетях напряжением ниже 1000 в."', `title ${found.title}`);
  check(found.readOnly.every((r) => r), 'the result boxes are read-only');
  check(found.tip === '0 В', `U1's tooltip "${found.tip}"`);
  checkQuiet(page);
  await page.close();
});

test('Tab and Enter as in the window; the journal copied and as CSV; the picture copied and as PNG', async () => {
  const page = await openPage('#instant');
  const downloads = join(work, 'downloads');
  mkdirSync(downloads, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await cdp.send('Browser.grantPermissions', {permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite']});
  const focused = () => page.evaluate(() => document.activeElement.id);
  check(await focused() === 'TyS', `the focus at start is on ${await focused()}`);
  await page.focus('#Rn');
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  check(order.join(' ') === 'Raa TyS Ok1', `Tab goes ${order.join(' ')}`);
  await page.focus('#TyS');
  await page.keyboard.press('Enter');  // the list's Ok: the network is confirmed
  await waitIdle(page);
  check(await page.$eval('#IspTNS', (el) => !el.hidden), 'Enter in TyS confirms the network');
  check(await focused() === 'IspTNS', `after the confirmation the focus is on ${await focused()}`);
  await page.keyboard.press('Enter');  // runs experiment 1
  await waitIdle(page);
  const after = await pageStates(page);
  check(after.pausedMs === 13000 && after.states.Regi.shown, `Enter in IspTNS ran ${after.pausedMs} ms`);
  check(await focused() === 'IspTNS', `after the run the focus is on ${await focused()}`);

  await page.keyboard.down('Control');
  await page.keyboard.press('KeyJ');
  await page.keyboard.up('Control');
  const rows = await page.$$eval('#JournalTable tbody tr', (trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
  const headings = await page.$$eval('#JournalTable th', (ths) => ths.map((th) => th.textContent));
  check(await page.$eval('#Journal', (el) => !el.hidden), 'Ctrl+J shows the journal');
  await noteShownTexts(page, 'the journal');
  check(rows.length >= 2 && rows.every((r) => r[0] === 'TN-S' || r[0] === 'TNS'), `journal rows ${JSON.stringify(rows)}`);
  // Copied as tab-separated text: the headings and every row, a line each.
  await page.click('#CopyJournal');
  const tsv = await page.waitForFunction(async (n) => {
    const text = await navigator.clipboard.readText();
    return text.split('\n').length === n + 2 ? text : false;
  }, {timeout: 15000, polling: 100}, rows.length).then((h) => h.jsonValue()).catch(() => null);
  const lines = [headings, ...rows].map((cells) => cells.join('\t') + '\n').join('');
  check(tsv === lines, `the journal copied as ${JSON.stringify(tsv)}`);
  // The picture copied as PNG.
  await page.click('#CopyPicture');
  const copied = await page.waitForFunction(async () => {
    const items = await navigator.clipboard.read();
    if (!items[0] || !items[0].types.includes('image/png')) return false;
    const png = new DataView(await (await items[0].getType('image/png')).arrayBuffer());
    return [png.getUint32(16), png.getUint32(20)];
  }, {timeout: 15000, polling: 100}).then((h) => h.jsonValue()).catch(() => null);
  check(JSON.stringify(copied) === '[755,523]', `the picture copied as ${JSON.stringify(copied)}`);
  await page.click('#SaveJournal');
  await page.click('#SavePicture');
  const waitFile = async (name) => {
    for (let i = 0; i < 100 && !existsSync(join(downloads, name)); ++i) await new Promise((r) => setTimeout(r, 100));
    return existsSync(join(downloads, name)) ? readFileSync(join(downloads, name)) : null;
  };
  const csv = await waitFile('журнал.csv');
  if (check(csv !== null, 'the journal\'s CSV was saved')) {
    const lines = csv.toString('utf8').split('\r\n').filter((l) => l !== '');
    const quoted = headings.map((h) => /[",\r\n]/.test(h) ? `"${h.replace(/"/g, '""')}"` : h);
    check(lines[0] === quoted.join(','), `CSV heading "${lines[0]}"`);
    check(lines.length === rows.length + 1, `CSV has ${lines.length} lines for ${rows.length} rows`);
  }
  const png = await waitFile('схема.png');
  if (check(png !== null, 'the picture was saved')) {
    check(png.subarray(1, 4).toString() === 'PNG' && png.readUInt32BE(16) === 755 && png.readUInt32BE(20) === 523,
          'the picture is a PNG of 755 x 523');
  }
  checkQuiet(page);
  await page.close();
});

test('TN-S experiment 1 in real time: 13 s within 2 %; a held click on the disabled Ok starts nothing', async () => {
  const page = await openPage('');
  await page.click('#Ok1');
  await waitIdle(page);
  await noteChanges(page, 'state', 'runTimes');
  await page.click('#OkTNS');
  await new Promise((r) => setTimeout(r, 3000));
  const ok = await (await page.$('#OkTNS')).boundingBox();
  const disabled = await page.$eval('#OkTNS', (el) => el.disabled);
  check(disabled, 'the Ok button is disabled during the run');
  check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the state is "running" during the run');
  await page.mouse.move(ok.x + ok.width / 2, ok.y + ok.height / 2);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 1500));
  await page.mouse.up();
  await page.keyboard.press('Enter');
  await waitIdle(page, 30000);
  await new Promise((r) => setTimeout(r, 1500));
  const times = await page.evaluate(() => window.runTimes);
  const result = await pageStates(page);
  check(times.length === 2 && times[0][0] === 'running' && times[1][0] === 'idle',
        `the page's states ${JSON.stringify(times)}: one run, nothing after it`);
  const length = times[1][1] - times[0][1];
  console.log(`  the run lasted ${(length / 1000).toFixed(3)} s`);
  check(Math.abs(length - 13000) <= 260, `the run lasted ${length} ms, not 13000 within 2 %`);
  check(result.pausedMs === 13000, `the runs paused ${result.pausedMs} ms in all`);
  checkQuiet(page);
  await page.close();
});

test('Run control: ] and [ set the speed (4x: a quarter of the 13 s), Space stops the clock, Ctrl+R replays', async () => {
  const page = await openPage('');
  // The caption as the core gives it (document.title reads it with its spaces squeezed).
  const caption = await page.evaluate(() => document.body.dataset.caption);
  await page.click('#Ok1');
  await waitIdle(page);
  await noteChanges(page, 'state', 'runTimes');
  const title = () => page.evaluate(() => [document.body.dataset.caption, document.getElementById('caption').textContent,
                                            document.title]);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // Outside a run the keys are no clock's: the title stays.
  await page.keyboard.press('BracketRight');
  check(JSON.stringify((await title()).slice(0, 2)) === JSON.stringify([caption, caption]), `before a run: ${await title()}`);
  // The first run at 1x, made faster twice and once slower and faster again.
  await page.click('#OkTNS');
  await sleep(300);
  await page.keyboard.press('BracketRight');
  check((await title())[0] === `${caption} — 2×`, `after ]: ${(await title())[0]}`);
  await page.keyboard.press('BracketLeft');
  await page.keyboard.press('BracketLeft');
  check((await title())[1] === `${caption} — 0.5×`, `after [ [: ${(await title())[1]}`);
  for (let i = 0; i < 4; ++i) await page.keyboard.press('BracketRight');
  check((await title())[0] === `${caption} — 4×`, `after ] ] ] ]: ${(await title())[0]}`);
  check((await title())[2].endsWith('1000 в." — 4×'), `the page's title "${(await title())[2]}"`);
  await waitIdle(page, 30000);
  // Ctrl+R: the same run again, now at 4x from its start.
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  await waitIdle(page, 30000);
  let times = await page.evaluate(() => window.runTimes);
  check(times.length === 4, `the page's states ${JSON.stringify(times)}: two runs`);
  const fast = times.length === 4 ? times[3][1] - times[2][1] : NaN;
  console.log(`  the replayed run at 4x lasted ${(fast / 1000).toFixed(3)} s (13 s of script)`);
  check(Math.abs(fast - 3250) <= 65, `the run at 4x lasted ${fast} ms, not 3250 within 2 %`);
  check((await pageStates(page)).pausedMs === 26000, 'both runs paused 13 s of script each');

  // Space pauses: the run stands still (no pause ends, the picture holds) until Space again.
  // The page notes when its caption says the clock stopped and when it goes on.
  await noteChanges(page, 'caption', 'captionTimes');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  await sleep(1000);
  await page.keyboard.press('Space');
  const held = await page.evaluate(() => [document.body.dataset.pauses, document.body.dataset.caption]);
  const picture = await page.$eval('#PaintBox1', (c) => c.toDataURL());
  check(held[1] === `${caption} — 4×, пауза`, `paused: ${held[1]}`);
  await noteShownTexts(page, 'a run paused at 4x');
  await sleep(2000);
  const still = await page.evaluate(() => [document.body.dataset.pauses, document.body.dataset.state]);
  check(still[0] === held[0] && still[1] === 'running', `paused for 2 s: pauses ${held[0]} then ${still[0]}, ${still[1]}`);
  check(await page.$eval('#PaintBox1', (c) => c.toDataURL()) === picture, 'the picture holds while paused');
  await page.keyboard.press('Space');
  check((await title())[0] === `${caption} — 4×`, `continued: ${(await title())[0]}`);
  await waitIdle(page, 30000);
  times = await page.evaluate(() => window.runTimes);
  const paused = times.length === 6 ? times[5][1] - times[4][1] : NaN;
  // The clock stood still from the first Space to the second (2 s and what the test took
  // between them): the run lasts its quarter of the script more.
  const captions = await page.evaluate(() => window.captionTimes);
  const stood = captions.length === 2 && captions[0][0].endsWith('пауза') ? captions[1][1] - captions[0][1] : NaN;
  console.log(`  the run at 4x paused for ${(stood / 1000).toFixed(3)} s by Space lasted ${(paused / 1000).toFixed(3)} s`);
  check(stood >= 2000, `the clock stood still for ${stood} ms (${JSON.stringify(captions)})`);
  check(Math.abs(paused - 3250 - stood) <= 100, `the run paused ${stood} ms lasted ${paused} ms, not 3250 more within 100 ms`);
  for (let i = 0; i < 4; ++i) await page.keyboard.press('BracketLeft');
  check((await title())[0] === `${caption} — 4×`, 'after the run [ changes nothing');
  checkQuiet(page);
  await page.close();
});

// A file the page downloads, once it is there (null after 10 s).
async function downloaded(dir, name) {
  for (let i = 0; i < 100 && !existsSync(join(dir, name)); ++i) await new Promise((r) => setTimeout(r, 100));
  return existsSync(join(dir, name)) ? readFileSync(join(dir, name)) : null;
}

// A page whose downloads go to a fresh folder, allowed to use the clipboard.
async function pageWithDownloads(hash, folder, options) {
  const page = await openPage(hash, options);
  const downloads = join(work, folder);
  rmSync(downloads, {recursive: true, force: true});
  mkdirSync(downloads, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await cdp.send('Browser.grantPermissions', {permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite']});
  page.downloads = downloads;
  return page;
}

async function pressCtrl(page, code) {
  await page.keyboard.down('Control');
  await page.keyboard.press(code);
  await page.keyboard.up('Control');
}

test('The plot (Ctrl+G): the desktop\'s SVG byte for byte after a TN-S run, its PNG, its list, and why there is none', async () => {
  // The desktop's plot of the same run, as its plot window saves it.
  const scene = join(work, 'plot-scene.txt');
  writeFileSync(scene, 'click Ok1\ntype Raa 10\nclick OkTNS\nplot plot-tns-1.svg\n');
  desktopSteps(scene);
  const desktopSvg = readFileSync(join(work, 'desktop', 'plot-tns-1.svg'));

  const page = await pageWithDownloads('#instant', 'plot-downloads');
  const panel = () => page.evaluate(() => {
    const p = document.getElementById('Plot');
    return {shown: !p.hidden, caption: p.querySelector('h2').textContent,
            chooser: p.querySelector('.chooser').textContent,
            items: Array.from(document.getElementById('PlotInput').options, (o) => o.textContent),
            chosen: document.getElementById('PlotInput').selectedIndex,
            message: p.querySelector('#PlotView p')?.textContent ?? null,
            texts: Array.from(p.querySelectorAll('#PlotView svg text'), (t) => t.textContent),
            disabled: ['PlotInput', 'CopyPlot', 'SavePlotPng', 'SavePlotSvg'].map((id) => document.getElementById(id).disabled)};
  });
  await pressCtrl(page, 'KeyG');
  let p = await panel();
  check(p.shown && p.caption === 'График' && p.chooser === 'По оси абсцисс:', `Ctrl+G before a run: ${JSON.stringify(p)}`);
  check(p.message === 'Проведите опыт: график строится по введённым в нём значениям.', `before a run: "${p.message}"`);
  check(p.disabled.every((d) => d) && p.items.length === 0, `before a run the panel's controls ${JSON.stringify(p.disabled)}`);

  await page.click('#Ok1');
  await waitIdle(page);
  await typeInto(page, 'Raa', '10');
  await page.click('#OkTNS');
  await waitIdle(page);
  p = await panel();
  await noteShownTexts(page, 'the plot');
  check(JSON.stringify(p.items) === '["Ra","Rn"]' && p.chosen === 0, `the list after the run: ${JSON.stringify(p.items)}, ${p.chosen}`);
  check(p.disabled.every((d) => !d) && p.message === null, 'after a run the plot is shown and can be saved');
  const desktopTexts = [...desktopSvg.toString('utf8').matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map((m) =>
      m[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&'));
  check(JSON.stringify(p.texts) === JSON.stringify(desktopTexts), `the plot's texts ${JSON.stringify(p.texts)}, the desktop's ${JSON.stringify(desktopTexts)}`);
  check(p.texts[0] === 'TNS, опыт 1: значения режима к.з. в зависимости от Ra' && p.texts.includes('Ra = 10 Ом') &&
        p.texts.includes('Uч = Uc, В: 69.52'), `the plot's title and the student's value: ${JSON.stringify(p.texts)}`);

  await page.click('#SavePlotSvg');
  const svg = await downloaded(page.downloads, 'график.svg');
  if (check(svg !== null, 'the plot was saved as SVG')) {
    check(svg.equals(desktopSvg), `the page's SVG (${svg.length} bytes) differs from the desktop's (${desktopSvg.length} bytes)` +
          ` from byte ${[...svg].findIndex((b, i) => b !== desktopSvg[i])}`);
  }
  await page.click('#SavePlotPng');
  const png = await downloaded(page.downloads, 'график.png');
  if (check(png !== null, 'the plot was saved as PNG')) {
    const {width, height, rgb} = pngPixels(join(page.downloads, 'график.png'));
    check(width === 760 && height === 560, `the plot's PNG is ${width} x ${height}`);
    // The touch voltage's dot, red, at its place; the picture's corner white.
    const [, cx, cy] = /<circle cx="([\d.]+)" cy="([\d.]+)"/.exec(desktopSvg.toString('utf8'));
    const at = (x, y) => Array.from(rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)).join(',');
    check(at(Math.round(Number(cx)), Math.round(Number(cy))) === '210,0,0', `the dot at ${cx}, ${cy} is ${at(Math.round(Number(cx)), Math.round(Number(cy)))}`);
    check(at(1, 1) === '255,255,255', `the corner is ${at(1, 1)}`);
  }
  await page.click('#CopyPlot');
  const copied = await page.waitForFunction(async () => {
    // (the clipboard holds the picture of an earlier test until the copy is done)
    try {
      const items = await navigator.clipboard.read();
      if (!items[0] || !items[0].types.includes('image/png')) return false;
      const png = new DataView(await (await items[0].getType('image/png')).arrayBuffer());
      return png.getUint32(16) === 760 ? [png.getUint32(16), png.getUint32(20)] : false;
    } catch (e) {
      return false;  // changed while it was read
    }
  }, {timeout: 15000, polling: 100}).then((h) => h.jsonValue()).catch(() => null);
  check(JSON.stringify(copied) === '[760,560]', `the plot copied as ${JSON.stringify(copied)}`);

  // Over Rn: the student's Rn marked.
  await page.select('#PlotInput', 'Rn');
  p = await panel();
  check(p.chosen === 1 && p.texts[0] === 'TNS, опыт 1: значения режима к.з. в зависимости от Rn' && p.texts.includes('Rn = 4 Ом'),
        `over Rn: ${JSON.stringify(p.texts.slice(0, 3))}`);
  // Direct touch computes nothing from the inputs: no plot, and the panel says so.
  await page.select('#IspTNS', await page.$eval('#IspTNS', (el) => el.options[3].value));
  await page.click('#OkTNS');
  await waitIdle(page);
  p = await panel();
  check(p.message === 'Значения этого опыта не зависят от введённых сопротивлений и длины кабеля: графика нет.',
        `after experiment 4: "${p.message}"`);
  check(p.disabled.every((d) => d) && p.items.length === 0 && p.texts.length === 0, `after experiment 4: ${JSON.stringify(p)}`);
  // The picture's menu opens it too.
  await page.click('#ClosePlot');
  await page.click('#PaintBox1', {button: 'right'});
  await page.click('#PictureMenu [data-action="plot"]');
  check((await panel()).shown, 'the picture\'s menu opens the plot');
  checkQuiet(page);
  await page.close();
});

test('The lab report (Ctrl+P): the student asked once, every row of the journal, each run\'s pictures at its fault and its end', async () => {
  // The desktop's bare pictures of the same run: at the fault (the first pause of its
  // second mode, pause 2) and at its end.
  const scene = join(work, 'report-scene.txt');
  writeFileSync(scene, 'click Ok1\nsnap 2 canvas report-fault.png\nclick OkTNS\ncanvas report-end.png\n');
  desktopSteps(scene);
  const page = await pageWithDownloads('#instant', 'report-downloads');
  await page.click('#Ok1');
  await waitIdle(page);
  await page.click('#OkTNS');  // experiment 1: three modes
  await waitIdle(page);
  await page.select('#IspTNS', await page.$eval('#IspTNS', (el) => el.options[1].value));
  await page.click('#OkTNS');  // experiment 2: one mode
  await waitIdle(page);

  await pressCtrl(page, 'KeyP');
  check(await page.$eval('#Student', (d) => d.open), 'Ctrl+P asks for the student');
  await page.type('#StudentName', 'Иванов Иван');
  await page.type('#StudentGroup', 'ЭС-31');
  await page.keyboard.press('Enter');
  const report = () => page.waitForFunction(() => {
    const doc = document.getElementById('ReportView').contentDocument;
    if (!doc || !doc.body || !doc.body.textContent.includes('Студент:')) return false;
    const images = Array.from(doc.images);
    if (!images.every((i) => i.complete)) return false;
    return {text: doc.body.innerText, title: doc.title,
            images: images.map((i) => [i.getAttribute('src'), i.naturalWidth, i.naturalHeight])};
  }, {timeout: 10000, polling: 100}).then((h) => h.jsonValue()).catch(() => null);
  const got = await report();
  if (!check(got !== null, 'the report was shown')) return;
  await noteShownTexts(page, 'the report');
  check(got.title.startsWith('Отчёт о лабораторной работе'), `the report's title "${got.title}"`);
  check(/Студент: Иванов Иван\nГруппа: ЭС-31\nДата: \d\d\.\d\d\.20\d\d/.test(got.text), `the report's header: ${got.text.slice(0, 200)}`);
  // Every row of the journal: its mode, its values and each line of its derivation.
  await pressCtrl(page, 'KeyJ');
  const rows = await page.$$eval('#JournalTable tbody tr', (trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
  check(rows.length === 4, `${rows.length} rows in the journal`);
  for (const row of rows) {
    for (const cell of [row[2], row[6], ...row.slice(7, 15), ...row[15].split('; ')]) {
      check(got.text.includes(cell), `the report lacks "${cell}"`);
    }
  }
  // Two runs, two pictures each; run 1's as the desktop shows them, with the controls.
  check(got.images.length === 4, `${got.images.length} pictures in the report`);
  check(got.images.every(([src, w, h]) => src.startsWith('data:image/png;base64,') && w === 755 && h === 523),
        `the report's pictures: ${JSON.stringify(got.images.map(([src, w, h]) => [src.slice(0, 30), w, h]))}`);
  // The window as shown: the desktop's bare picture where no control is, the controls on it.
  const boxes = await page.evaluate(() => Array.from(document.querySelectorAll('#client [data-kind]'))
      .filter((el) => el.id !== 'PaintBox1' && !el.hidden)
      .map((el) => [el.id, el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight]));
  for (const [index, file] of [[0, 'report-fault.png'], [1, 'report-end.png']]) {
    const shot = join(work, `page-${file}`);
    writeFileSync(shot, Buffer.from(got.images[index][0].split(',')[1], 'base64'));
    const want = pngPixels(join(work, 'desktop', file)), have = pngPixels(shot);
    let outside = 0, differ = 0;
    for (let y = 0; y < 523; ++y) {
      for (let x = 0; x < 755; ++x) {
        if (boxes.some(([, l, t, w, h]) => x >= l && x < l + w && y >= t && y < t + h)) continue;
        ++outside;
        const i = (y * 755 + x) * 3;
        if (have.rgb[i] !== want.rgb[i] || have.rgb[i + 1] !== want.rgb[i + 1] || have.rgb[i + 2] !== want.rgb[i + 2]) ++differ;
      }
    }
    check(outside > 300000 && differ === 0, `the report's picture ${index + 1}: ${differ} of ${outside} pixels outside the controls differ from the desktop's ${file}`);
    // Every control shown is on it: its box is not the bare picture there.
    for (const [id, l, t, w, h] of boxes) {
      let changed = 0;
      for (let y = t; y < t + h; ++y) {
        for (let x = l; x < l + w; ++x) {
          const i = (y * 755 + x) * 3;
          if (have.rgb[i] !== want.rgb[i] || have.rgb[i + 1] !== want.rgb[i + 1] || have.rgb[i + 2] !== want.rgb[i + 2]) ++changed;
        }
      }
      check(changed > 0, `the report's picture ${index + 1} does not show #${id}`);
    }
  }
  check(got.images[2][0] !== got.images[0][0], 'each run has its own pictures');

  // Printed (as «Печать / PDF…» has the browser do with the frame): A4 pages, as its own
  // style asks.
  const printed = await browser.newPage();
  await printed.setContent(await page.$eval('#ReportView', (f) => f.srcdoc));
  const pdf = Buffer.from(await printed.pdf({preferCSSPageSize: true})).toString('latin1');
  await printed.close();
  const sizes = [...pdf.matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map((m) => `${m[1]} x ${m[2]}`);
  // (A4 as chromium writes it; without the report's own page style it would be Letter, 612 x 792)
  check(sizes.length >= 2 && sizes.every((s) => s === '594.95996 x 841.91998'), `the report printed on pages of ${sizes.join(', ')}`);

  // Asked once: the next report comes without the question, also after a reload.
  await page.click('#CloseReport');
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout: 20000});
  await pressCtrl(page, 'KeyP');
  check(!(await page.$eval('#Student', (d) => d.open)), 'the student is asked once');
  const again = await report();
  check(again !== null && again.text.includes('Студент: Иванов Иван'), 'the report after a reload names the student');
  // The student can be changed from the report.
  await page.click('#ReportStudentChange');
  check(await page.$eval('#Student', (d) => d.open && document.getElementById('StudentName').value === 'Иванов Иван'),
        'Студент… asks again with the name given');
  await page.click('#Student button[value="cancel"]');
  checkQuiet(page);
  await page.close();
});

test('The journal kept in the browser: offered again after a reload, until it is cleared', async () => {
  const page = await openPage('#instant');
  const journalShown = () => page.evaluate(() => ({
    shown: !document.getElementById('Journal').hidden,
    rows: Array.from(document.querySelectorAll('#JournalTable tbody tr'), (tr) => Array.from(tr.cells, (c) => c.textContent)),
    kept: localStorage.getItem('neutral-simulator.journal')}));
  const reload = async () => {
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'idle', {timeout: 20000});
  };
  check(!(await journalShown()).shown, 'a first visit offers no journal');
  await page.click('#Ok1');
  await waitIdle(page);
  await page.click('#OkTNS');
  await waitIdle(page);
  await pressCtrl(page, 'KeyJ');
  const before = await journalShown();
  check(before.rows.length === 3 && before.kept !== null, `after a run: ${before.rows.length} rows, kept: ${before.kept !== null}`);
  await reload();
  let now = await journalShown();
  check(now.shown, 'after a reload the journal is offered');
  check(JSON.stringify(now.rows) === JSON.stringify(before.rows), `after a reload the rows ${JSON.stringify(now.rows)}`);
  // The next run's rows follow; its run is the second of the journal.
  await page.click('#Ok1');
  await waitIdle(page);
  await page.click('#OkTNS');
  await waitIdle(page);
  now = await journalShown();
  check(now.rows.length === 6 && now.kept.split('\n').filter((l) => l.startsWith('2\t')).length === 3,
        `after the next run: ${now.rows.length} rows, kept ${JSON.stringify(now.kept.slice(0, 100))}`);
  // Cleared (after the question): nothing kept, nothing offered.
  page.once('dialog', (d) => d.accept());
  await page.click('#ClearJournal');
  now = await journalShown();
  check(now.rows.length === 0 && now.kept === null, `cleared: ${now.rows.length} rows, kept ${now.kept}`);
  await reload();
  check(!(await journalShown()).shown, 'after clearing no journal is offered');
  checkQuiet(page);
  await page.close();
});

// ---- The page's font (these tests come last: they read the texts the others saw) ----
const fontChars = new Set(readFileSync(args['font-chars'], 'utf8').split('\n').filter((l) => l !== '')
                              .map((l) => parseInt(l, 16)));
const codeName = (ch) => `U+${ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')} «${ch}»`;

test('the page\'s font has every character the page showed in these tests', async () => {
  check(shownTexts.size > 0, 'the tests saw no text');
  const lacking = new Map();
  for (const [text, where] of shownTexts) {
    for (const ch of text) {
      if (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u.test(ch) || fontChars.has(ch.codePointAt(0))) continue;
      if (!lacking.has(ch)) lacking.set(ch, `${codeName(ch)} of "${text}" (${where})`);
    }
  }
  for (const what of lacking.values()) check(false, `the page's font has no ${what}`);
});

// The window's font of the page replaced: by the whole font (its bytes in base64), by
// the page's own again ('page'), or by none (the browser's fallback: ''); then the
// page is laid out in it and drawn anew as a whole (hidden and shown: a part drawn
// again alone may round a box's corners one level otherwise, whatever the font).
async function useFont(page, base64) {
  await page.evaluate(async (base64) => {
    for (const face of [...document.fonts]) {
      if (face.family.replace(/"/g, '') === 'Window Font') document.fonts.delete(face);
    }
    const source = base64 === 'page' ? embedded.font : base64;
    if (source !== '') {
      const bytes = Uint8Array.from(atob(source), (c) => c.charCodeAt(0));
      document.fonts.add(await new FontFace('Window Font', bytes).load());
    }
    await document.fonts.ready;
    const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    await frames();
    document.documentElement.style.visibility = 'hidden';
    await frames();
    document.documentElement.style.visibility = '';
    await frames();
  }, base64);
}

test('the page in its font measures and looks as in the whole font: the window, the journal, the box', async () => {
  const whole = readFileSync(args['whole-font']).toString('base64');
  const page = await openPage('#instant');
  // Every text the tests saw and every character of the font, at the controls' sizes,
  // in the page's font and in the whole font side by side (kerning included).
  const widths = await page.evaluate(async (whole, texts) => {
    const bytes = Uint8Array.from(atob(whole), (c) => c.charCodeAt(0));
    document.fonts.add(await new FontFace('Whole Font', bytes).load());
    const context = document.createElement('canvas').getContext('2d');
    const differ = [];
    for (const text of texts) {
      for (const px of [11, 12, 13, 14]) {
        context.font = `${px}px "Window Font"`;
        const own = context.measureText(text).width;
        context.font = `${px}px "Whole Font"`;
        const wide = context.measureText(text).width;
        if (own !== wide) differ.push(`"${text}" at ${px} px: ${own}, in the whole font ${wide}`);
      }
    }
    return {differ, measured: texts.length};
  }, whole, [...shownTexts.keys(), ...Array.from(fontChars, (p) => String.fromCodePoint(p))]);
  check(widths.measured > fontChars.size, `${widths.measured} texts measured`);
  for (const d of widths.differ.slice(0, 10)) check(false, `width of ${d}`);

  const dir = join(work, 'font');
  mkdirSync(dir, {recursive: true});
  const shot = async (name) => {
    await page.screenshot({path: join(dir, name), fullPage: true});
    return pngPixels(join(dir, name));
  };
  const differing = (a, b) => {
    if (a.width !== b.width || a.height !== b.height) return `the size ${a.width} x ${a.height}, not ${b.width} x ${b.height}`;
    let n = 0;
    for (let i = 0; i < a.rgb.length; ++i) if (a.rgb[i] !== b.rgb[i]) ++n;
    return n === 0 ? '' : `${n} bytes of pixels`;
  };
  // Results in the boxes and a row in the journal: TN-S experiment 1.
  await page.click('#Ok1');
  await waitIdle(page);
  await page.click('#OkTNS');
  await waitIdle(page);
  await page.click('#OpenJournal');
  await useFont(page, 'page');
  const own = await shot('window-own.png');
  await useFont(page, whole);
  const differ = differing(await shot('window-whole.png'), own);
  check(differ === '', `the window and the journal in the page's font and in the whole font differ: ${differ}`);
  await useFont(page, 'page');
  const again = differing(await shot('window-own-again.png'), own);
  check(again === '', `the window in the page's font differs from itself after a change of font: ${again}`);
  await useFont(page, '');
  check(differing(await shot('window-fallback.png'), own) !== '',
        'the window in the browser\'s fallback font looks as in the window\'s: the screenshots show no font');
  // The conversion error box, in the whole font and in the page's.
  await typeInto(page, 'Rn', 'abc');
  await page.click('#OkTNS');
  await page.waitForFunction(() => document.getElementById('ConversionError').open, {timeout: 20000});
  await useFont(page, whole);
  const box = await shot('box-whole.png');
  await useFont(page, 'page');
  const boxDiffer = differing(await shot('box-own.png'), box);
  check(boxDiffer === '', `the error box in the page's font and in the whole font differ: ${boxDiffer}`);
  await page.click('#ConversionError button');
  await waitIdle(page);
  checkQuiet(page);
  await page.close();
});

for (const t of tests) {
  problems.length = 0;
  const started = Date.now();
  try {
    await t.body();
  } catch (e) {
    problems.push(`${e.stack || e}`);
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  if (problems.length === 0) {
    console.log(`PASS ${t.name} (${seconds} s)`);
  } else {
    ++failures;
    console.log(`FAIL ${t.name} (${seconds} s)`);
    for (const p of problems.slice(0, 30)) console.log(`  ${p}`);
    if (problems.length > 30) console.log(`  ... and ${problems.length - 30} more`);
  }
}
await browser.close();
rmSync(profile, {recursive: true, force: true});
console.log(failures === 0 ? `All ${tests.length} browser tests passed` : `${failures} of ${tests.length} browser tests failed`);
process.exit(failures === 0 ? 0 : 1);
