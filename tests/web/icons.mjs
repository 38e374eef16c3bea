// Draws the page's icons from the game's own art: one open coil of level 1 as the game draws it
// (a close screenshot of the built page), on the game's linen, as rounded squares at the sizes
// phones and browsers ask for; and the picture an install prompt shows of the game, its first
// screen at 540 × 960. Run by hand after the art changes; the PNGs are committed.
//   node tests/web/icons.mjs PAGE_FOLDER OUT_FOLDER
import {mkdirSync, rmSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {serve} from "./serve.mjs";
import {launch, newProfile} from "./browser.mjs";

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error("usage: node icons.mjs PAGE_FOLDER OUT_FOLDER");
  process.exit(2);
}
const sizes = [16, 32, 180, 192, 512];

const server = await serve(folder);
const profiles = [];

// The page at `scale` device pixels per point, on level 1 once its board has opened.
async function level1(scale) {
  const profile = newProfile();
  profiles.push(profile);
  const context = await launch(profile, {scale});
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(`http://127.0.0.1:${server.address().port}/?offline`);
  await page.waitForFunction(() => window.loomFirstFrameMs, null, {timeout: 120000});
  const field = (n) => page.evaluate((n) => JSON.parse(Module.ccall("loom_field", "string", ["string"], [n])), n);
  // The board slides in: its points are taken once they stop moving.
  let cells, last = "";
  for (let i = 0; i < 300; i++) {
    cells = await field("cellPoints");
    const now = JSON.stringify(cells);
    if (cells.points.length && cells.points.every(Boolean) && now === last && !(await field("active:LoadingOverlay"))) break;
    last = now;
    await page.waitForTimeout(250);
  }
  await page.waitForTimeout(1500);  // the opening flood
  return {context, page, cells};
}

let context;
try {
  // Where cell (0, 1), an open coil, sits in page points (the mapping the test taps by, at the
  // test's scale); the step to its neighbour is one cell's size.
  const first = await level1(6);
  const {page: p1, cells} = first;
  const [x, y] = cells.points[0 + 1 * cells.width], [x2] = cells.points[1 + 1 * cells.width];
  const box = await p1.evaluate(() => {
    const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
    return {left: b.left, top: b.top, s: b.width / c.width};
  });
  const side = Math.abs(x2 - x) * 1.1 * box.s;
  const clip = {x: box.left + x * box.s - side / 2, y: box.top + y * box.s - side * 0.62, width: side, height: side};
  context = first.context;
  const page = p1;
  const coil = (await page.screenshot({clip})).toString("base64");
  mkdirSync(out, {recursive: true});
  for (const size of sizes) {
    const png = await page.evaluate(async ({coil, size}) => {
      const img = new Image();
      img.src = "data:image/png;base64," + coil;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = c.height = size;
      const g = c.getContext("2d");
      const r = size * 0.22, grad = g.createLinearGradient(0, 0, 0, size);
      grad.addColorStop(0, "#FBF1E3");
      grad.addColorStop(1, "#E9D2B4");
      g.fillStyle = grad;
      g.beginPath();
      g.roundRect(0, 0, size, size, size <= 32 ? size * 0.18 : r);
      g.fill();
      g.imageSmoothingQuality = "high";
      const inset = size <= 32 ? 0 : size * 0.1;  // the small ones are the coil alone
      g.drawImage(img, inset, inset, size - 2 * inset, size - 2 * inset);
      return c.toDataURL("image/png").split(",")[1];
    }, {coil, size});
    writeFileSync(join(out, `icon-${size}.png`), Buffer.from(png, "base64"));
  }
  const screen = (await page.screenshot()).toString("base64");
  const shrunk = await page.evaluate(async (screen) => {
    const img = new Image();
    img.src = "data:image/png;base64," + screen;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = 540;
    c.height = 960;
    const g = c.getContext("2d");
    g.imageSmoothingQuality = "high";
    g.drawImage(img, 0, 0, c.width, c.height);
    return c.toDataURL("image/png").split(",")[1];
  }, screen);
  writeFileSync(join(out, "screen-540x960.png"), Buffer.from(shrunk, "base64"));
  console.log(`icons: ${sizes.map((s) => `icon-${s}.png`).join(", ")} and screen-540x960.png in ${out}`);
} finally {
  if (context) await context.close();
  server.close();
  for (const p of profiles) rmSync(p, {recursive: true, force: true});
}
