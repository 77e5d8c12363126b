#!/usr/bin/env node
// What `./play` starts for a command line, with and without a display (PARKIDLE_PLAY_SHOW=1 makes
// it print the command instead of building and running it).
//   node tests/web/play-command-test.mjs [path of play]
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const play = resolve(process.argv[2] || join(here, '../../play'));
const sim = 'build/release/apps/parkidle-sim/parkidle-sim run --seconds 60';
const windowed = 'build/release/apps/parkidle/parkidle';

const noDisplay = { DISPLAY: undefined, WAYLAND_DISPLAY: undefined, SDL_VIDEODRIVER: undefined };
const cases = [
  // [arguments, environment, the command, a line the player reads]
  [['--window', '720x1280'], noDisplay, sim, /--window 720x1280 needs a display/],
  [['--window', '720x1280', '--seed', '4'], noDisplay, `${sim} --seed 4`, /needs a display/],
  [['--headless', '--seed', '2'], noDisplay, `${sim} --seed 2`, /no display found/],
  [['--window', '720x1280'], { DISPLAY: ':7' }, `${windowed} --window 720x1280`, null],
  [['--web'], { PORT: '8093' }, 'node scripts/serve-web.mjs build/web/site 8093', null],
];

let failures = 0;
for (const [args, changes, command, line] of cases) {
  const env = { ...process.env, PARKIDLE_PLAY_SHOW: '1' };
  for (const [name, value] of Object.entries(changes)) {
    if (value === undefined) delete env[name];
    else env[name] = value;
  }
  let output = '';
  try {
    output = execFileSync(play, args, { env, encoding: 'utf8', timeout: 20000, stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    output = `failed: ${error.message}`;
  }
  const ran = /play would run: (.*)/.exec(output);
  const ok = !!ran && ran[1] === command && (!line || line.test(output));
  if (!ok) failures++;
  console.log(`${ok ? 'ok' : 'not ok'} - ./play ${args.join(' ')} (${JSON.stringify(changes)}) runs ${command}` +
              (ok ? '' : `: ${JSON.stringify(output)}`));
}
process.exit(failures > 0 ? 1 : 0);
