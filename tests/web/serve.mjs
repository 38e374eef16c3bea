// A static server for the built page: binds 127.0.0.1 only and serves only the given folder
// (no listings, no paths outside it). `node serve.mjs FOLDER [--port N]`; also imported by the
// browser test (port 0 picks a free one).
import {createServer} from "node:http";
import {createReadStream, statSync} from "node:fs";
import {resolve, sep, extname} from "node:path";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end("bad path");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(root, "." + path);
    let info;
    try {
      info = file.startsWith(root + sep) ? statSync(file) : null;
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, {"content-type": "text/plain"}).end("not found");
      return;
    }
    res.writeHead(200, {"content-type": types[extname(file)] || "application/octet-stream",
                        "content-length": info.size, "cache-control": "no-cache"});
    if (req.method === "HEAD") res.end();
    else createReadStream(file).pipe(res);
  });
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
