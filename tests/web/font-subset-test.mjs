#!/usr/bin/env node
// The browser build carries its fonts cut down to the characters the game's texts use. Every
// character of every text the game can show (each string in the sources of game/, frontend/ and
// engine/ — its labels, messages and tables in every language) must be in both cut fonts, or a
// player would see a gap where a letter should be.
//   node tests/web/font-subset-test.mjs <folder of the cut fonts>
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const fontFolder = resolve(process.argv[2] || join(root, 'build/web/fonts'));

function* sources(folder) {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) yield* sources(path);
    else if (/\.(cpp|h|json|txt)$/.test(name)) yield path;
  }
}

// The characters of the string literals of a C++ file (or the whole text of a data file).
function charactersOf(path, into) {
  const text = readFileSync(path, 'utf8');
  const add = (value) => { for (const c of value) if (c.codePointAt(0) >= 0x20) into.set(c.codePointAt(0), path); };
  if (!/\.(cpp|h)$/.test(path)) return add(text);
  const withoutComments = text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:"'\\])\/\/.*$/gm, '$1');
  for (const match of withoutComments.matchAll(/(?:u8)?"((?:[^"\\\n]|\\.)*)"/g)) {
    add(match[1].replace(/\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})|\\(.)/g, (all, four, eight, other) => {
      if (four || eight) return String.fromCodePoint(parseInt(four || eight, 16));
      return { n: '', t: '', r: '', '0': '' }[other] ?? other;
    }));
  }
}

// fontTools as the system's Python has it (the package that cuts the fonts).
const python = process.env.PARKIDLE_PYTHON || '/usr/bin/python3';

const used = new Map();  // code point -> a file that uses it
for (const folder of ['game', 'frontend', 'engine']) for (const path of sources(join(root, folder))) charactersOf(path, used);

let failures = 0;
for (const face of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']) {
  const file = join(fontFolder, face);
  const cmap = new Set(JSON.parse(execFileSync(python, ['-c',
    'import json,sys\nfrom fontTools.ttLib import TTFont\nprint(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))', file],
    { encoding: 'utf8' })));
  const missing = [...used.keys()].filter((c) => !cmap.has(c)).sort((a, b) => a - b);
  const ok = missing.length === 0 && used.size > 90;
  if (!ok) failures++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${face}: all ${used.size} characters of the game's texts are in the cut font` +
              (missing.length ? ': missing ' + missing.map((c) => `U+${c.toString(16).toUpperCase().padStart(4, '0')} ` +
                                                          `${String.fromCodePoint(c)} (${used.get(c).slice(root.length + 1)})`).join(', ') : ''));
  const size = statSync(file).size;
  console.log(`# ${face}: ${cmap.size} characters, ${Math.round(size / 1024)} KB`);
}
process.exit(failures > 0 ? 1 : 0);
