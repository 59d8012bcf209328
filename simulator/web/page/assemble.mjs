// Puts the page together into one HTML file: the page's template with its style and
// script, the compiled core's script, the core's wasm gzip-compressed and the window's
// font as it is (WOFF2, compressed already), both written in base64 (the page turns
// them back into their own bytes).
//   node assemble.mjs PAGE_DIR CORE_JS CORE_WASM FONT_WOFF2 OUTPUT_HTML
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {constants, gzipSync} from 'node:zlib';

const [pageDir, coreJs, coreWasm, fontFile, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node assemble.mjs PAGE_DIR CORE_JS CORE_WASM FONT_WOFF2 OUTPUT_HTML');
  process.exit(2);
}
const packed = (file) =>
  gzipSync(readFileSync(file), {level: constants.Z_BEST_COMPRESSION}).toString('base64');
const read = (file) => readFileSync(file, 'utf8');
// A script inside <script> must not close the element early.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const parts = {
  '@STYLE@': read(join(pageDir, 'page.css')),
  '@WASM@': packed(coreWasm),
  '@FONT@': readFileSync(fontFile).toString('base64'),
  '@CORE@': inline(read(coreJs)),
  '@PAGE@': inline(read(join(pageDir, 'page.js'))),
};
let html = read(join(pageDir, 'page.html'));
for (const [mark, text] of Object.entries(parts)) {
  if (!html.includes(mark)) throw new Error(`the template lacks ${mark}`);
  html = html.replace(mark, () => text);
}
writeFileSync(output, html);
console.log(`${output}: ${html.length} bytes`);
