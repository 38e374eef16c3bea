// Debian's Chromium, headless, through playwright-core, on a touch page of the given size, with
// a phone's autoplay policy (sound only after a touch; headless Chromium would allow it at once).
import {chromium} from "playwright-core";
import {mkdtempSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

export const executablePath = process.env.LOOMLIGHT_CHROMIUM || "/usr/bin/chromium";

// A persistent profile, so IndexedDB outlives a closed browser as it would on a phone.
export function newProfile() {
  return mkdtempSync(join(tmpdir(), "loomlight-web-"));
}

export async function launch(profile, {width = 432, height = 768, scale = 2.5} = {}) {
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                // The machine's network is closed: no background calls home, each refused.
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox cannot start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args,
    viewport: {width, height}, deviceScaleFactor: scale, hasTouch: true, isMobile: false,
  });
}
