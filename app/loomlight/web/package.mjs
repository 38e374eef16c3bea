// Makes the built page ready to host: the script, wasm and data get names with their content's
// hash (a host may cache them for ever), index.html names them, the manifest, icons and the
// service worker (with this build's file list) go beside it, and every file a visit fetches is
// written beside itself precompressed (.gz and .br) for a server to send as is.
//   node package.mjs PAGE_FOLDER WEB_SOURCE_FOLDER
import {createHash} from "node:crypto";
import {copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const [page, web] = process.argv.slice(2);
if (!page || !web) {
  console.error("usage: node package.mjs PAGE_FOLDER WEB_SOURCE_FOLDER");
  process.exit(2);
}

function fail(message) {
  console.error(`package.mjs: ${message}`);
  process.exit(1);
}

const hashed = {};
for (const ext of ["js", "wasm", "data"]) {
  const file = join(page, `loomlight.${ext}`);
  let bytes;
  try {
    bytes = readFileSync(file);
  } catch (e) {
    fail(`${file}: ${e.message} (build the loomlight target first)`);
  }
  const name = `loomlight.${createHash("sha256").update(bytes).digest("hex").slice(0, 10)}.${ext}`;
  if (!existsSync(join(page, name))) copyFileSync(file, join(page, name));  // the name is the content
  hashed[ext] = {name, size: bytes.length};
}

// Earlier builds' hashed files (and their compressed copies) go.
const current = new Set(Object.values(hashed).map((f) => f.name));
for (const f of readdirSync(page)) {
  const m = f.match(/^(loomlight\.[0-9a-f]{10}\.(?:js|wasm|data))(?:\.gz|\.br)?$/);
  if (m && !current.has(m[1])) rmSync(join(page, f));
}

const template = readFileSync(join(web, "index.html"), "utf8");
if (!template.includes("@FILES@")) fail(`${join(web, "index.html")}: no @FILES@ to fill in`);
const files = {js: hashed.js.name, wasm: hashed.wasm, data: hashed.data};
writeFileSync(join(page, "index.html"), template.replaceAll("@FILES@", JSON.stringify(files))
                                                 .replaceAll("@JS@", hashed.js.name));

// The manifest, the icons and the service worker with this build's file list.
mkdirSync(join(page, "icons"), {recursive: true});
const icons = readdirSync(join(web, "icons")).filter((f) => f.endsWith(".png")).sort();
for (const f of icons) copyFileSync(join(web, "icons", f), join(page, "icons", f));
copyFileSync(join(web, "loomlight.webmanifest"), join(page, "loomlight.webmanifest"));
const kept = ["./", files.js, files.wasm.name, files.data.name, "loomlight.webmanifest", ...icons.map((f) => "icons/" + f)];
const version = createHash("sha256").update(kept.join("\n")).digest("hex").slice(0, 10);
writeFileSync(join(page, "sw.js"), readFileSync(join(web, "sw.js"), "utf8")
  .replace("@FILES@", JSON.stringify(kept)).replace("@HASH@", JSON.stringify(version)));

// Compressed copies, redone only when the file is newer than its copy.
const compressible = /\.(html|js|wasm|data|json|webmanifest|svg)$/;
for (const f of readdirSync(page)) {
  if (!compressible.test(f) || /^loomlight\.(js|wasm|data)$/.test(f)) continue;
  const file = join(page, f), time = statSync(file).mtimeMs;
  const fresh = (copy) => { try { return statSync(copy).mtimeMs >= time; } catch { return false; } };
  const bytes = readFileSync(file);
  if (!fresh(file + ".gz")) writeFileSync(file + ".gz", gzipSync(bytes, {level: 9}));
  if (!fresh(file + ".br"))
    writeFileSync(file + ".br", brotliCompressSync(bytes, {params: {
      [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
}
