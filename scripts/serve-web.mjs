// Serves the browser build on this machine only (127.0.0.1), with the headers the game's page
// asks a host for (docs/web.md).
//   node scripts/serve-web.mjs [FOLDER] [PORT]     (default build/web, port 8025; 0 picks one)
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const HOST = '127.0.0.1';
export const HEADERS = {
  // Cross-origin isolation: what a build with threads needs, harmless without them.
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
  // Always asked again: a new build is seen at the next load (the service worker keeps copies).
  'Cache-Control': 'no-cache',
};
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
};

// The file a request names inside root, or null: nothing outside root, no hidden files.
async function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  if (path.relative(root, file).split(path.sep).some((part) => part.startsWith('.'))) return null;
  try {
    const [real, stat] = [await fs.realpath(file), await fs.stat(file)];
    if (!stat.isFile() || (real !== root && !real.startsWith(root + path.sep))) return null;
    return { file: real, size: stat.size };
  } catch {
    return null;
  }
}

// Starts serving; resolves to the server and its address once it listens.
export async function serve(folder, port = 8025) {
  const root = await fs.realpath(path.resolve(folder));
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { ...HEADERS, Allow: 'GET, HEAD' }).end();
      return;
    }
    const found = await fileFor(root, request.url);
    if (!found) {
      response.writeHead(404, { ...HEADERS, 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const type = TYPES[path.extname(found.file)] || 'application/octet-stream';
    response.writeHead(200, { ...HEADERS, 'Content-Type': type, 'Content-Length': found.size });
    if (request.method === 'HEAD') return response.end();
    createReadStream(found.file).on('error', () => response.destroy()).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, resolve);
  });
  return { server, address: `http://${HOST}:${server.address().port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] ?? process.env.PORT ?? 8025);
  try {
    await fs.access(path.join(folder, 'index.html'));
  } catch {
    console.error(`serve-web: ${folder} has no index.html: run make web first`);
    process.exit(1);
  }
  const { address } = await serve(folder, port);
  console.log(`serve-web: the game is at ${address} (Ctrl+C stops it)`);
}
