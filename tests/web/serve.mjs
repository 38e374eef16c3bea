// A static server for the built page: binds 127.0.0.1 only and serves only the given folder
// (no listings, no paths outside it). `node serve.mjs FOLDER [--port N]`; also imported by the
// browser test (port 0 picks a free one). As a host should: the .br or .gz copy beside a file
// when the browser takes that encoding, an ETag and Last-Modified (a 304 when unchanged), and
// caching for a year for the hashed names (loomlight.<hash>.js), a check on every visit for the
// rest. `server.sent` counts the body bytes sent, as they went over the wire, and
// `server.sentFiles` the same by path; `server.down` set, every request's connection is
// dropped (the network gone); `server.hold` (a RegExp) set, a request for a path it matches
// waits until `server.release()`.
import {createServer} from "node:http";
import {createReadStream, statSync} from "node:fs";
import {resolve, sep, extname} from "node:path";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
};
const hashedName = /\.[0-9a-f]{10}\.(js|wasm|data)$/;

function statFile(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    if (server.down) {  // as a host out of reach: no answer at all
      req.socket.destroy();
      return;
    }
    if (server.hold && server.hold.test(req.url)) {
      server.held.push(() => server.emit("request", req, res));
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end("bad path");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(root, "." + path);
    const info = file.startsWith(root + sep) ? statFile(file) : null;
    if (!info || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, {"content-type": "text/plain"}).end("not found");
      return;
    }
    const accepted = String(req.headers["accept-encoding"] || "");
    let body = file, size = info.size, mtime = info.mtime, encoding = null;
    for (const [enc, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
      const copy = new RegExp(`\\b${enc}\\b`).test(accepted) ? statFile(file + ext) : null;
      if (copy && copy.mtimeMs >= info.mtimeMs) {
        body = file + ext, size = copy.size, mtime = copy.mtime, encoding = enc;
        break;
      }
    }
    const etag = `"${size.toString(16)}-${Math.floor(mtime.getTime()).toString(16)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "content-type": types[extname(file)] || "application/octet-stream", "etag": etag,
      "last-modified": mtime.toUTCString(), "vary": "Accept-Encoding",
      "cache-control": hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
    };
    if (encoding) headers["content-encoding"] = encoding;
    const unchanged = req.headers["if-none-match"]
        ? req.headers["if-none-match"].split(/\s*,\s*/).includes(etag)
        : req.headers["if-modified-since"] && Date.parse(req.headers["if-modified-since"]) >= Math.floor(mtime.getTime() / 1000) * 1000;
    if (unchanged) {
      res.writeHead(304, headers).end();
      return;
    }
    headers["content-length"] = size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    server.sent += size;
    server.sentFiles[path] = (server.sentFiles[path] || 0) + size;
    createReadStream(body).pipe(res);
  });
  server.sent = 0;
  server.sentFiles = {};
  server.held = [];
  server.release = () => {
    server.hold = null;
    for (const go of server.held.splice(0)) go();
  };
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const folder = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--port");
  const p = args.includes("--port") ? Number(args[args.indexOf("--port") + 1]) : 8080;
  if (!folder || !Number.isInteger(p) || p < 0 || p > 65535) {
    console.error("usage: node serve.mjs FOLDER [--port N]");
    process.exit(2);
  }
  try {
    if (!statSync(folder).isDirectory()) throw new Error("not a folder");
  } catch (e) {
    console.error(`serve: ${folder}: ${e.message}`);
    process.exit(1);
  }
  serve(folder, p).then((s) => console.log(`serving ${resolve(folder)} on http://127.0.0.1:${s.address().port}/ (Ctrl-C stops)`),
                        (e) => { console.error(`serve: port ${p}: ${e.message}`); process.exit(1); });
}
