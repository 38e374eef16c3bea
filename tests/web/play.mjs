// The browser build in a real browser: Debian's Chromium, headless, with touch and its own
// autoplay policy, loads the page from a server on 127.0.0.1 and plays it as a phone player
// would: level 1 won by touch (sound starting with the first touch, coins paid), level 2 opened
// and a move played, a reload and a browser restart keeping level and coins, a second tab
// refused until it takes over (keeping the first tab's last progress), a failing save and a
// save from an older copy, Arabic and Japanese drawn with no glyph missing, and a browser with
// no IndexedDB still playing and saying so. Every wait is on the page's state, bounded.
//   node tests/web/play.mjs PAGE_FOLDER [--screens DIR]   (DIR gets the screenshots)
// Prints "N passed, N failed".
import {readdirSync, rmSync, statSync, writeFileSync} from "node:fs";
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
const origin = `http://127.0.0.1:${server.address().port}/`;
const url = `${origin}?offline`;
const profiles = [];
const missingGlyphs = [], missingSounds = [];
const contexts = new Set();
const outside = [];

async function start(profile) {
  const context = await launch(profile);
  contexts.add(context);
  // Nothing beyond the loopback server: the browser resolves no other host (browser.mjs), and
  // any request elsewhere is a failure. (Not by routing requests: that turns off the cache.)
  context.on("request", (r) => { if (!/^(data|blob):/.test(r.url()) && !r.url().startsWith(origin)) outside.push(r.url()); });
  return context;
}

async function stop(context) {
  contexts.delete(context);
  await context.close();
}

// A tab of the context on the game's page; `playing` waits for the game's first frame.
async function openTab(context, {playing = true, fresh = false, what = "a visit"} = {}) {
  const page = fresh || !context.pages().length ? await context.newPage() : context.pages()[0];
  page.on("console", (m) => {
    if (/no installed font has/.test(m.text())) missingGlyphs.push(m.text());
    if (/audio: (sound|music) '/.test(m.text())) missingSounds.push(m.text());
    if (process.env.LOOMLIGHT_WEB_VERBOSE) console.log("page:", m.text());
  });
  page.on("pageerror", (e) => check(false, `no error in the page: ${e.message}`));
  const begin = Date.now();
  await page.goto(url);
  if (playing) await firstFrame(page, what, begin);
  return page;
}

async function firstFrame(page, what, begin = Date.now()) {
  await page.waitForFunction(() => window.loomFirstFrameMs, null, {timeout: 60000});
  const ms = await page.evaluate(() => window.loomFirstFrameMs);
  console.log(`first frame (${what}) ${Math.round(ms)} ms after navigation (${Date.now() - begin} ms in all)`);
}

// A script line played as if a finger had just touched the page: the browser grants what asks
// for a gesture (full screen) to the press it makes on the next frame.
async function pressAsPlayer(page, name) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Runtime.evaluate", {expression: `Module.ccall("loom_script", "number", ["string"], ["press ${name}"])`, userGesture: true});
  await cdp.detach();
}

const field = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("loom_field", "string", ["string"], [n])), name);
const script = (page, line) =>
  page.evaluate((l) => Module.ccall("loom_script", "number", ["string"], [l]), line);

async function waitField(page, name, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const v = await field(page, name);
    if (test(v)) return v;
    if (Date.now() > until) return v;
    await page.waitForTimeout(100);
  }
}

async function waitFor(page, fn, arg, seconds = 20) {
  try {
    await page.waitForFunction(fn, arg, {timeout: seconds * 1000});
    return true;
  } catch {
    return false;
  }
}

// A finger's tap on a drawable pixel: touch, hold about 120 ms (an instant tap is lost), lift.
async function tap(page, [x, y]) {
  const r = await page.evaluate(() => {
    const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
    return {left: b.left, top: b.top, sx: b.width / c.width, sy: b.height / c.height};
  });
  const cdp = await page.context().newCDPSession(page);
  const point = {x: r.left + x * r.sx, y: r.top + y * r.sy};
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [point]});
  await page.waitForTimeout(120);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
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

// One coil tapped until it lands in the deck (the board may still be opening).
async function playMove(page, cell) {
  let count = 0;
  for (let i = 0; i < 10 && count === 0; i++) {
    await tap(page, await cellPoint(page, cell));
    count = await waitField(page, "deckCount", (v) => v === 1, 1);
  }
  return count === 1;
}

// An open coil of the board field's rows ("0".."9" is an open coil's colour).
async function openCell(page) {
  const rows = await field(page, "board");
  for (const [y, row] of rows.entries()) {
    const x = row.split(" ").findIndex((m) => /^\d+$/.test(m));
    if (x >= 0) return [x, y];
  }
  return null;
}

const mb = (n) => (n / 1048576).toFixed(2);
const laterPackage = /^\/loomlight-later\./;
// Bytes sent for the page's files but the later package, and for the later package.
function sentSplit() {
  let first = 0, later = 0;
  for (const [path, n] of Object.entries(server.sentFiles)) {
    if (laterPackage.test(path)) later += n;
    else first += n;
  }
  return {first, later};
}
const laterTold = (page) => waitFor(page, () => Module.loomLater.told, null, 30);
// What the first load would be uncompressed: the page, its script, wasm and data.
function rawBytes() {
  const names = readdirSync(folder).filter((f) => /^(index\.html|loomlight\.[0-9a-f]{10}\.(js|wasm|data))$/.test(f));
  return names.reduce((n, f) => n + statSync(join(folder, f)).size, 0);
}
const progress = async (page) => ({level: await field(page, "level"), coins: await field(page, "coins")});
const saved = (page) => waitFor(page, () => Module.loomPersisted > 0 && !Module.loomBusy(), null, 10);
const notice = (page) => page.evaluate(() => document.getElementById("notice")?.dataset.kind || null);

try {
  const profile = newProfile();
  profiles.push(profile);
  let context = await start(profile);
  server.sentFiles = {};
  let page = await openTab(context, {what: "first visit"});
  const firstLoad = sentSplit().first, raw = rawBytes();
  console.log(`first load: ${mb(firstLoad)} MiB (${firstLoad} bytes) over the wire (${mb(raw)} MiB uncompressed)`);
  check(firstLoad < raw * 0.7, "the first load comes compressed");
  check(firstLoad < 2.5e6, `the first frame needs less than 2.5 MB over the wire (${firstLoad} bytes)`);
  // The later package (the sounds, the other scripts' fonts) follows the first frame.
  const laterIn = await laterTold(page);
  const placed = await page.evaluate(() => ["/assets/Sounds/BG.ogg", "/assets/Sounds/TapCoil.wav", "/fonts/NotoSansCJKJP-Regular.otf"]
    .every((f) => FS.analyzePath(f).exists));
  console.log(`later package: ${mb(sentSplit().later)} MiB over the wire after the first frame`);
  check(laterIn && placed && missingSounds.length === 0,
        `the sounds and the other scripts' fonts arrive after the first frame and the game takes them${missingSounds.length ? ": " + missingSounds.join("; ") : ""}`);
  check(await waitGamePlay(page), "the gameplay scene opens with its board");
  if (screens) {
    await page.waitForTimeout(1500);  // the opening flood, as the native screenshot waits it
    writeFileSync(join(screens, "web-1080x1920-english-start.png"), await page.screenshot());
  }
  const startCoins = await field(page, "coins");
  const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);

  // The first coil by touch; the browser lets sound start with it.
  const before = await shot(page, deckClip);
  check(await playMove(page, level1[0][0]), "a touch on an open coil sends it to the deck");
  const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  check(audioAfter === "running", `sound starts with the first touch (${audioBefore} before, ${audioAfter} after)`);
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
  check((await waitField(page, "levelComplete", (v) => v === true, 30)) === true, "level 1 is won by touch");
  // The reward screen's claim moves the level on (pressed through the game's script command:
  // the button's place is the UI's, not the board's).
  check(await waitField(page, "active:ClaimButton", (v) => v === true, 20), "the win's reward screen opens");
  if (screens) writeFileSync(join(screens, "web-1080x1920-level1-won.png"), await page.screenshot());
  let claimed = false;
  for (let i = 0; i < 10 && !claimed; i++) {
    await script(page, "press ClaimButton");
    claimed = await waitField(page, "rewardClaimed", (v) => v === true, 1);
  }
  check(claimed, "the reward is claimed");
  let kept = await progress(page);
  check(kept.level === 2, `the win moves the stored level to 2 (is ${kept.level})`);
  check(kept.coins > startCoins, `the win pays coins (${startCoins} → ${kept.coins})`);

  // Home after the claim; its play button opens level 2, with its board, which takes a move.
  const home = await waitField(page, "scene", (v) => v === "Home", 20) === "Home" &&
               await waitField(page, "active:LoadingOverlay", (v) => v === false, 10) === false;
  check(home, "the claim leads home");

  // The settings panel offers full screen where the browser does; the row puts the page there
  // and takes it back.
  await script(page, "press SettingsButton");
  const fullRow = await waitField(page, "active:FullScreenButton", (v) => v === true, 10);
  const fullLabel = await field(page, "text:FullScreenButton");
  await page.waitForTimeout(600);  // the panel's opening
  await pressAsPlayer(page, "FullScreenButton");
  const fullOn = await waitFor(page, () => !!document.fullscreenElement, null, 5);
  if (screens && fullOn) writeFileSync(join(screens, "web-full-screen-settings.png"), await page.screenshot());
  await pressAsPlayer(page, "FullScreenButton");
  const fullOff = await waitFor(page, () => !document.fullscreenElement, null, 5);
  check(fullRow && fullLabel === "Full screen" && fullOn && fullOff,
        `the settings panel's full-screen row puts the page full screen and back (row ${fullRow}, "${fullLabel}", on ${fullOn}, off ${fullOff})`);
  await script(page, "key escape");
  await waitField(page, "panel", (v) => v === "none", 5);
  await script(page, "press PlayButton");
  const level2 = await waitGamePlay(page) && await waitField(page, "text:LevelText", (v) => v === "Level 2", 5) === "Level 2";
  const cell = level2 ? await openCell(page) : null;
  check(level2 && cell !== null, `level 2 opens with open coils on its board${cell ? "" : `: scene ${await field(page, "scene")}, ` +
        `title ${await field(page, "text:LevelText")}, overlay ${await field(page, "active:LoadingOverlay")}, board ${JSON.stringify(await field(page, "board"))}`}`);
  check(cell !== null && await playMove(page, cell), "a move on level 2 lands in the deck");
  check(await saved(page), "the progress is saved to IndexedDB");

  // A reload of the tab keeps it, and takes the hashed files from the browser's cache.
  server.sent = 0;
  await page.reload();
  await firstFrame(page, "reload");
  console.log(`second visit: ${server.sent} bytes over the wire`);
  check(server.sent < 100000, "a reload takes the game from the browser's cache (hashed names, ETags)");
  check(await waitGamePlay(page), "after a reload the gameplay scene opens again");
  let now = await progress(page);
  check(now.level === kept.level && now.coins === kept.coins, `a reload keeps level and coins (${JSON.stringify(now)})`);

  // Installable, and playable with the network gone: the service worker's copy.
  const cdp = await context.newCDPSession(page);
  const installability = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
  check(installability.length === 0, `the page is installable${installability.length ? ": " + JSON.stringify(installability) : ""}`);
  await cdp.detach();
  check(await waitFor(page, () => navigator.serviceWorker.controller !== null), "a service worker keeps the game");
  server.down = true;
  await page.reload();
  await firstFrame(page, "offline");
  check(await waitGamePlay(page), "with the network gone a later visit plays from the service worker's copy");
  now = await progress(page);
  check(now.level === kept.level && now.coins === kept.coins, `and keeps level and coins (${JSON.stringify(now)})`);
  if (screens) writeFileSync(join(screens, "web-offline.png"), await page.screenshot());
  server.down = false;

  // A second tab of the same profile is refused and starts nothing until it takes over.
  const second = await openTab(context, {playing: false, fresh: true});
  const refused = await waitFor(second, () => document.getElementById("notice")?.dataset.kind === "elsewhere", null, 30);
  check(refused && !(await second.evaluate(() => !!Module.calledRun)), "a second tab shows the game is open elsewhere, and waits");
  if (screens && refused) writeFileSync(join(screens, "web-second-tab.png"), await second.screenshot());
  // The first tab's last write, made just before the take-over, must reach the second tab.
  await script(page, "language French");
  await waitField(page, "language", (v) => v === "French", 5);
  await second.click("#notice button");
  check(await waitFor(page, () => document.getElementById("notice")?.dataset.kind === "taken", null, 20) &&
        await page.evaluate(() => Module.loomSaves.state) === "handed", "the first tab saves, lets go and says it was taken over");
  if (screens) writeFileSync(join(screens, "web-taken-over.png"), await page.screenshot());
  await firstFrame(second, "second tab");
  check(await waitGamePlay(second), "the second tab then plays");
  now = await progress(second);
  const language = await field(second, "language");
  check(now.level === kept.level && now.coins === kept.coins && language === "French",
        `the take-over keeps the first tab's progress (${JSON.stringify(now)}, ${language})`);
  await script(second, "language English");
  await waitField(second, "language", (v) => v === "English", 5);
  // The first tab's own button takes the game back, at once (the player looks at that tab:
  // a tab behind another gets no animation frames, so its board would never be laid out).
  await page.bringToFront();
  await page.click("#notice button");
  await firstFrame(page, "taken back");
  const backPlays = await waitGamePlay(page);
  if (!backPlays) console.log(`take-back: scene ${await field(page, "scene")}, overlay ${await field(page, "active:LoadingOverlay")}, ` +
                              `panel ${await field(page, "panel")}, gamePanel ${await field(page, "gamePanel")}, saves ${await page.evaluate(() => Module.loomSaves.state)}`);
  const backLanguage = await waitField(page, "language", (v) => v === "English", 10);
  const secondTaken = await waitFor(second, () => document.getElementById("notice")?.dataset.kind === "taken");
  check(backPlays && backLanguage === "English" && secondTaken,
        `the taken-over tab's button takes the game back, with the other tab's last write (plays ${backPlays}, ` +
        `language ${backLanguage}, the other tab taken over ${secondTaken})`);
  await second.close();

  // Closed and opened again: the browser ends, its profile (and IndexedDB) stays.
  await page.waitForFunction(() => !Module.loomBusy(), null, {timeout: 10000});
  await stop(context);
  context = await start(profile);
  page = await openTab(context, {what: "browser restart"});
  now = await progress(page);
  check(now.level === kept.level && now.coins === kept.coins, `a browser restart keeps level and coins (${JSON.stringify(now)})`);

  // A page's launch is an app's opening: with no touch yet, the app-open advert shows once the
  // ads are up (offline, their start-up waits out the consent step's time), and is closed.
  const launchAdvert = await waitField(page, "active:HouseAdvert", (v) => v === true, 30);
  check(launchAdvert === true, "a launch of the page shows the app-open advert once the ads are up");
  if (launchAdvert) {
    await waitField(page, "active:Close", (v) => v === true, 15);
    await script(page, "press Close");
    await waitField(page, "active:HouseAdvert", (v) => v === false, 5);
  }

  // Text in the two scripts the page bundles furthest from Latin: no glyph missing.
  await waitGamePlay(page);
  for (const language of ["Arabic", "Japanese"]) {
    await script(page, `language ${language}`);
    const now = await waitField(page, "language", (v) => v === language, 5);
    await page.waitForTimeout(300);  // the relabelled frame
    if (screens) writeFileSync(join(screens, `web-1080x1920-${language.toLowerCase()}.png`), await page.screenshot());
    check(now === language && missingGlyphs.length === 0,
          `${language} is drawn with every glyph${missingGlyphs.length ? ": " + missingGlyphs.join("; ") : ""}`);
  }

  // A return to the tab is not an app launch: no app-open advert (the ads have started: the
  // banner is up).
  const banner = await waitField(page, "active:HouseBanner", (v) => v === true, 30);
  for (let i = 0; i < 2; i++) {
    await page.evaluate(() => {
      window.dispatchEvent(new FocusEvent("blur"));
      document.dispatchEvent(new Event("visibilitychange"));
      window.dispatchEvent(new FocusEvent("focus"));
    });
    await page.waitForTimeout(300);  // the check runs on the next frames
  }
  const advert = await waitField(page, "active:HouseAdvert", (v) => v === true, 1);
  check(banner === true && advert !== true, `a return to the tab shows no app-open advert (banner ${banner}, advert ${advert})`);

  // Any window: a desktop one shows the portrait column on the game's linen, not black; a
  // narrow one keeps a phone's shape; a rotation keeps the banner.
  const canvasBox = () => page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return {width: b.width, height: b.height};
  });
  await page.setViewportSize({width: 1280, height: 720});
  await page.waitForTimeout(500);  // the resized frames
  const wide = await shot(page, {x: 0, y: 0, width: 40, height: 720}), box = await canvasBox();
  let dark = 0;
  for (let i = 0; i < wide.pixels.length; i += 4) dark += wide.pixels[i] + wide.pixels[i + 1] + wide.pixels[i + 2] < 300;
  check(dark === 0 && Math.abs(box.width - 720 * 9 / 16) < 2, `a desktop window shows the column on the game's background (${Math.round(box.width)} wide, ${dark} dark pixels beside it)`);
  if (screens) writeFileSync(join(screens, "web-1280x720-desktop.png"), await page.screenshot({scale: "css"}));
  await page.setViewportSize({width: 300, height: 900});
  await page.waitForTimeout(300);
  const narrow = await canvasBox();
  check(narrow.width === 300 && narrow.height <= 300 * 20 / 9 + 1, `a 300 × 900 window keeps a phone's shape (${narrow.width} × ${Math.round(narrow.height)})`);
  await page.setViewportSize({width: 768, height: 432});
  await page.waitForTimeout(300);
  await page.setViewportSize({width: 432, height: 768});
  check(await waitField(page, "active:HouseBanner", (v) => v === true, 5) === true, "a rotation keeps the banner");

  // A save that fails is said, and the next one tries again.
  await page.waitForFunction(() => !Module.loomBusy(), null, {timeout: 10000});
  const savesBefore = await page.evaluate(() => Module.loomPersisted);
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => { throw new DOMException("the disk is full", "QuotaExceededError"); };
  });
  await script(page, "language English");
  check(await waitFor(page, () => Module.loomSaves.failures > 0 && document.getElementById("notice")?.dataset.kind === "unkept"),
        "a failed save shows that progress cannot be kept");
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
  await script(page, "language German");
  check(await waitFor(page, (n) => Module.loomPersisted > n && !document.getElementById("notice"), savesBefore),
        "the next save lands and the notice goes");

  // A save from an older copy than the stored one is refused, whatever the files' times.
  await page.waitForFunction(() => !Module.loomBusy(), null, {timeout: 10000});
  const stored = (p) => p.evaluate(() => new Promise((ok, fail) => {
    const r = indexedDB.open("loomlight");
    r.onsuccess = () => {
      const get = r.result.transaction("meta").objectStore("meta").get("save");
      get.onsuccess = () => { r.result.close(); ok(get.result.version); };
      get.onerror = () => fail(get.error);
    };
    r.onerror = () => fail(r.error);
  }));
  const ahead = (await stored(page)) + 5;
  await page.evaluate((v) => new Promise((ok) => {
    const r = indexedDB.open("loomlight");
    r.onsuccess = () => {
      const tx = r.result.transaction("meta", "readwrite");
      tx.objectStore("meta").put({version: v, time: Date.now()}, "save");
      tx.oncomplete = () => { r.result.close(); ok(); };
    };
  }), ahead);
  await script(page, "language Spanish");
  check(await waitFor(page, () => Module.loomSaves.state === "handed") && await stored(page) === ahead &&
        await notice(page) === "taken", "a save from an older copy is refused and the tab stops");
  await stop(context);

  // A first visit at 10 Mbit/s (40 ms round trips): the loading bar counts the bytes.
  const slow = newProfile();
  profiles.push(slow);
  context = await start(slow);
  page = await context.newPage();
  const net = await context.newCDPSession(page);
  await net.send("Network.enable");
  await net.send("Network.emulateNetworkConditions",
                 {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8});
  // The later package is held back until text in another script has asked for its font.
  server.hold = laterPackage;
  page.on("console", (m) => { if (/no installed font has/.test(m.text())) page.waitedGlyphs = true; });
  const begin = Date.now();
  await page.goto(url);
  const counting = await waitFor(page, () => /^[0-9]\d*\.\d \/ \d+\.\d MB$/.test(document.querySelector("#status .bytes")?.textContent || "") &&
                                            parseFloat(document.querySelector("#status .fill").style.width) > 0, null, 30);
  check(counting, "the loading bar shows the bytes as they come");
  if (screens && counting) {
    await page.waitForFunction(() => parseFloat(document.querySelector("#status .fill").style.width) > 40, null, {timeout: 30000});
    writeFileSync(join(screens, "web-loading.png"), await page.screenshot());
  }
  await firstFrame(page, "first visit at 10 Mbit/s", begin);
  await waitGamePlay(page);
  await script(page, "language Japanese");
  await waitField(page, "language", (v) => v === "Japanese", 5);
  await page.waitForTimeout(300);  // the relabelled frame, drawn without the Japanese font
  const withoutFont = await shot(page, {x: 0, y: 0, width: 432, height: 120});
  server.release();
  const fontsWaited = await laterTold(page) && await page.evaluate(() => Module.loomLater.fontsWaited);
  await page.waitForTimeout(300);
  const changed = changedShare(withoutFont, await shot(page, {x: 0, y: 0, width: 432, height: 120}));
  check(page.waitedGlyphs && fontsWaited && changed > 0.002,
        `Japanese asked for before its font came is drawn with it once it has (text waited ${!!page.waitedGlyphs}, told ${fontsWaited}, ${(100 * changed).toFixed(2)} % redrawn)`);
  await stop(context);

  // No IndexedDB at all: the game starts, plays and says that progress cannot be kept.
  const bare = newProfile();
  profiles.push(bare);
  context = await start(bare);
  await context.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", {value: undefined, configurable: true});
    // Nor a full screen for pages (as on an iPhone).
    for (const name of ["fullscreenEnabled", "webkitFullscreenEnabled"])
      Object.defineProperty(Document.prototype, name, {get: () => false, configurable: true});
  });
  page = await openTab(context, {what: "no IndexedDB"});
  check(await waitGamePlay(page), "with no IndexedDB the game still starts");
  check(await field(page, "exists:FullScreenButton") === false, "a browser that offers no full screen has no full-screen row");
  check(await notice(page) === "unkept", "and shows that progress cannot be kept in this browser");
  check(await playMove(page, level1[0][0]), "and a touch still plays");
  if (screens) writeFileSync(join(screens, "web-no-storage.png"), await page.screenshot());
  check(outside.length === 0, `no request leaves the machine${outside.length ? ": " + outside.join(", ") : ""}`);
} catch (e) {
  check(false, `the run ends without an error: ${e.message}`);
} finally {
  for (const c of contexts) await c.close().catch(() => {});
  server.close();
  for (const p of profiles) rmSync(p, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
