// Makes the built page ready to host: the later package is bundled from the folders given
// (each SOURCE@PLACE: the folder's files, under PLACE in the game's file system), the script,
// wasm, data and later package get names with their content's hash (a host may cache them for
// ever), index.html names them, the manifest, icons and the service worker (with this build's
// file list) go beside it, and every file a visit fetches is written beside itself
// precompressed (.gz and .br) for a server to send as is.
//   node package.mjs PAGE_FOLDER WEB_SOURCE_FOLDER [SOURCE@PLACE ...]
import {createHash} from "node:crypto";
import {copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const [page, web, ...later] = process.argv.slice(2);
if (!page || !web || later.some((a) => !/^[^@]+@\/\S*$/.test(a))) {
  console.error("usage: node package.mjs PAGE_FOLDER WEB_SOURCE_FOLDER [SOURCE@PLACE ...] (PLACE from /)");
  process.exit(2);
}

function fail(message) {
  console.error(`package.mjs: ${message}`);
  process.exit(1);
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);

// The later package: the files one after another; the index (path, start, end) goes into
// index.html, which the page hands to pre.js.
const laterFiles = [], parts = [];
let at = 0;
for (const pair of later) {
  const [source, place] = pair.split("@");
  let names;
  try {
    names = readdirSync(source, {recursive: true}).filter((f) => statSync(join(source, f)).isFile()).sort();
  } catch (e) {
    fail(`${source}: ${e.message}`);
  }
  if (!names.length) fail(`${source}: no files for the later package`);
  for (const f of names) {
    const bytes = readFileSync(join(source, f));
    laterFiles.push([join(place, f), at, at + bytes.length]);
    parts.push(bytes);
    at += bytes.length;
  }
}
const laterBytes = Buffer.concat(parts);
const laterName = `loomlight-later.${hashOf(Buffer.concat([laterBytes, Buffer.from(JSON.stringify(laterFiles))]))}.data`;
if (laterFiles.length && !existsSync(join(page, laterName))) writeFileSync(join(page, laterName), laterBytes);

const hashed = {};
for (const ext of ["js", "wasm", "data"]) {
  const file = join(page, `loomlight.${ext}`);
  let bytes;
  try {
    bytes = readFileSync(file);
  } catch (e) {
    fail(`${file}: ${e.message} (build the loomlight target first)`);
  }
  const name = `loomlight.${hashOf(bytes)}.${ext}`;
  if (!existsSync(join(page, name))) copyFileSync(file, join(page, name));  // the name is the content
  hashed[ext] = {name, size: bytes.length};
}

// Earlier builds' hashed files (and their compressed copies) go.
const current = new Set([...Object.values(hashed).map((f) => f.name), laterName]);
for (const f of readdirSync(page)) {
  const m = f.match(/^(loomlight(?:-later)?\.[0-9a-f]{10}\.(?:js|wasm|data))(?:\.gz|\.br)?$/);
  if (m && !current.has(m[1])) rmSync(join(page, f));
}

const template = readFileSync(join(web, "index.html"), "utf8");
if (!template.includes("@FILES@")) fail(`${join(web, "index.html")}: no @FILES@ to fill in`);
const files = {js: hashed.js.name, wasm: hashed.wasm, data: hashed.data,
               later: laterFiles.length ? {name: laterName, size: laterBytes.length, files: laterFiles} : null};
writeFileSync(join(page, "index.html"), template.replaceAll("@FILES@", JSON.stringify(files))
                                                 .replaceAll("@JS@", hashed.js.name));

// The manifest, the icons and the service worker with this build's file list (the install
// prompt's screenshot is not kept for offline play).
mkdirSync(join(page, "icons"), {recursive: true});
const icons = readdirSync(join(web, "icons")).filter((f) => f.endsWith(".png")).sort();
for (const f of icons) copyFileSync(join(web, "icons", f), join(page, "icons", f));
copyFileSync(join(web, "loomlight.webmanifest"), join(page, "loomlight.webmanifest"));
const kept = ["./", files.js, files.wasm.name, files.data.name, ...(files.later ? [laterName] : []),
              "loomlight.webmanifest", ...icons.filter((f) => f.startsWith("icon-")).map((f) => "icons/" + f)];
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
