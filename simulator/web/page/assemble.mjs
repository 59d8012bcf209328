// Puts the page together into one HTML file: the page's template with its style, the
// compiled core (its script, the wasm inside it) and the window's font put inside.
//   node assemble.mjs PAGE_DIR CORE_JS FONT_TTF OUTPUT_HTML
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [pageDir, coreJs, fontFile, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node assemble.mjs PAGE_DIR CORE_JS FONT_TTF OUTPUT_HTML');
  process.exit(2);
}
const read = (file) => readFileSync(file, 'utf8');
// A script inside <script> must not close the element early.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const parts = {
  '@STYLE@': read(join(pageDir, 'page.css')),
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
