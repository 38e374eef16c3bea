// The browser build in a real browser: Debian's Chromium, headless, loads the page from a
// server on 127.0.0.1, waits for the gameplay scene, taps an open coil and checks by screenshot
// that it reached the deck, plays level 1 to its win by taps, closes the browser, opens the
// page again in the same profile and checks that level and coins were kept; then Arabic and
// Japanese text are drawn with no glyph missing. Every wait is on the page's state, bounded.
//   node tests/web/play.mjs PAGE_FOLDER [--screens DIR]   (DIR gets the screenshots)
// Prints "N passed, N failed".
import {rmSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {serve} from "./serve.mjs";
import {launch, newProfile} from "./browser.mjs";
import {decodePng, changedShare} from "./png.mjs";

const args = process.argv.slice(2);
const folder = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--screens");
const screens = args.includes("--screens") ? args[args.indexOf("--screens") + 1] : null;
if (!folder) {
  console.error("usage: node play.mjs PAGE_FOLDER [--screens DIR]");
  process.exit(2);
}

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  return ok;
}

// The cells of assets/Levels/1.json in play order: one colour's three coils at a time, so the
// deck never fills (the same order as tests/scenarios/level1_play.script).
const level1 = [[[0, 1], [3, 2], [3, 3]], [[1, 1], [2, 2], [0, 4]], [[0, 0], [0, 2], [1, 2]],
                [[1, 0], [0, 3], [2, 3]], [[2, 0], [2, 1], [3, 1]], [[3, 0], [1, 3], [3, 4]]];

const server = await serve(folder);
const url = `http://127.0.0.1:${server.address().port}/?offline`;
const profile = newProfile();
const missingGlyphs = [];
let context;

async function open() {
  context = await launch(profile);
  // Nothing beyond the loopback server: any other request fails at once.
  await context.route((u) => !u.href.startsWith(`http://127.0.0.1:${server.address().port}/`), (r) => r.abort());
  const page = context.pages()[0] || (await context.newPage());
  page.on("console", (m) => {
    if (/no installed font has/.test(m.text())) missingGlyphs.push(m.text());
    if (process.env.LOOMLIGHT_WEB_VERBOSE) console.log("page:", m.text());
  });
  page.on("pageerror", (e) => check(false, `no error in the page: ${e.message}`));
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.loomFirstFrameMs, null, {timeout: 60000});
  const firstFrame = await page.evaluate(() => window.loomFirstFrameMs);
  console.log(`first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - start} ms in all)`);
  return page;
}

const field = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("loom_field", "string", ["string"], [n])), name);

async function waitField(page, name, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const v = await field(page, name);
    if (test(v)) return v;
    if (Date.now() > until) return v;
    await page.waitForTimeout(100);
  }
}

// A finger's tap on a drawable pixel: press, hold about 120 ms (an instant click is lost), release.
async function tap(page, [x, y]) {
  const r = await page.evaluate(() => {
    const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
    return {left: b.left, top: b.top, sx: b.width / c.width, sy: b.height / c.height};
  });
  await page.mouse.move(r.left + x * r.sx, r.top + y * r.sy);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
}

async function cellPoint(page, [cx, cy]) {
  const cells = await field(page, "cellPoints");
  return cells.points[cx + cy * cells.width];
}

// The deck's strip of the screen (a 9:16 page: the seven slots sit just below the picture).
const deckClip = {x: 40, y: 340, width: 352, height: 70};
const shot = async (page, clip) => decodePng(await page.screenshot(clip ? {clip} : {}));

async function waitGamePlay(page) {
  const scene = await waitField(page, "scene", (v) => v === "GamePlay", 30);
  const covered = await waitField(page, "active:LoadingOverlay", (v) => v === false, 10);
  const board = await waitField(page, "cellPoints", (v) => v && v.points.length > 0 && v.points.every(Boolean), 10);
  return scene === "GamePlay" && covered === false && board.points.length > 0;
}

try {
  let page = await open();
  check(await waitGamePlay(page), "the gameplay scene opens with its board");
  if (screens) {
    await page.waitForTimeout(1500);  // the opening flood, as the native screenshot waits it
    writeFileSync(join(screens, "web-1080x1920-english-start.png"), await page.screenshot());
  }

  // The first coil: the board may still be opening, so the tap is repeated until one lands.
  const before = await shot(page, deckClip);
  let count = 0;
  for (let i = 0; i < 10 && count === 0; i++) {
    await tap(page, await cellPoint(page, level1[0][0]));
    count = await waitField(page, "deckCount", (v) => v === 1, 1);
  }
  check(count === 1, "a tap on an open coil sends it to the deck");
  await page.waitForTimeout(600);  // let its flight end before looking
  check(changedShare(before, await shot(page, deckClip)) > 0.02, "the screenshot shows the coil in the deck");

  // The rest of level 1, colour by colour; each third coil merges and empties the deck.
  let ok = true;
  for (const [k, colour] of level1.entries()) {
    for (const [i, cell] of colour.entries()) {
      if (k === 0 && i === 0) continue;
      const landed = (v) => v === i + 1 || (i === 2 && v === 0);  // a third may merge at once
      await tap(page, await cellPoint(page, cell));
      ok = landed(await waitField(page, "deckCount", landed, 3)) && ok;
    }
    ok = (await waitField(page, "deckCount", (v) => v === 0, 5)) === 0 && ok;
  }
  check(ok, "every colour's three coils merged");
  check((await waitField(page, "levelComplete", (v) => v === true, 30)) === true, "level 1 is won by taps");
  // The reward screen's claim moves the level on (pressed through the game's script command:
  // the button's place is the UI's, not the board's).
  check(await waitField(page, "active:ClaimButton", (v) => v === true, 20), "the win's reward screen opens");
  if (screens) writeFileSync(join(screens, "web-1080x1920-level1-won.png"), await page.screenshot());
  let claimed = false;
  for (let i = 0; i < 10 && !claimed; i++) {
    await page.evaluate(() => Module.ccall("loom_script", "number", ["string"], ["press ClaimButton"]));
    claimed = await waitField(page, "rewardClaimed", (v) => v === true, 1);
  }
  check(claimed, "the reward is claimed");
  const level = await field(page, "level"), coins = await field(page, "coins");
  check(level === 2, `the win moves the stored level to 2 (is ${level})`);
  await page.waitForFunction(() => Module.loomPersisted > 0 && !Module.loomBusy(), null, {timeout: 10000});

  // Closed and opened again: the browser ends, its profile (and IndexedDB) stays.
  await context.close();
  page = await open();
  check(await waitField(page, "level", (v) => v === level, 20) === level, `the level is kept after the browser closed (${level})`);
  check(await field(page, "coins") === coins, `the coins are kept (${coins})`);

  // Text in the two scripts the page bundles furthest from Latin: no glyph missing.
  await waitGamePlay(page);
  for (const language of ["Arabic", "Japanese"]) {
    await page.evaluate((l) => Module.ccall("loom_script", "number", ["string"], [`language ${l}`]), language);
    const now = await waitField(page, "language", (v) => v === language, 5);
    await page.waitForTimeout(300);  // the relabelled frame
    if (screens) writeFileSync(join(screens, `web-1080x1920-${language.toLowerCase()}.png`), await page.screenshot());
    check(now === language && missingGlyphs.length === 0,
          `${language} is drawn with every glyph${missingGlyphs.length ? ": " + missingGlyphs.join("; ") : ""}`);
  }
} catch (e) {
  check(false, `the run ends without an error: ${e.message}`);
} finally {
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
