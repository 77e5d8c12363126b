// The page's local server (scripts/serve-web.mjs) as a child process of a test.
//   startServeWeb(folder, port, { script, env, stderr, onLine })
// port 0 takes a free one. Returns { child, out, exited, listening }: `out` collects what it
// prints ({ stdout, stderr, code }), `exited` resolves when it ends, `listening` resolves to its
// port once it serves, or to 0 when it ended first. `onLine` is called with each line it prints.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const serveWeb = join(dirname(fileURLToPath(import.meta.url)), '../../scripts/serve-web.mjs');

export function startServeWeb(folder, port, { script = serveWeb, env = process.env, stderr = 'pipe', onLine } = {}) {
  const child = spawn(process.execPath, [script, folder, String(port)], { stdio: ['ignore', 'pipe', stderr], env });
  const out = { stdout: '', stderr: '', code: null };
  let pending = '';
  let serving = null;
  const listening = new Promise((done) => { serving = done; });
  child.stdout.on('data', (part) => {
    out.stdout += part;
    pending += part;
    let end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const line = pending.slice(0, end);
      pending = pending.slice(end + 1);
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
      if (match) serving(Number(match[1]));
      if (onLine) onLine(line);
    }
  });
  if (child.stderr) child.stderr.on('data', (part) => { out.stderr += part; });
  const exited = new Promise((done) => child.on('exit', (code) => {
    out.code = code;
    serving(0);
    done(code);
  }));
  return { child, out, exited, listening };
}
