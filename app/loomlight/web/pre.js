// Runs in the page before the game starts (linked in with --pre-js).
//
// Progress: the data folder /data lives in memory and is kept in IndexedDB (database
// "loomlight": the folder's files, and a save counter). Only one tab of a browser profile
// keeps it: the page holds a Web Lock for as long as its game runs, and a second tab waits,
// with a notice, until the player takes over there; the first tab then saves, lets go and
// stops. Each save names the counter it was made from and raises it by one; a save from a
// counter below the stored one is refused, so an older copy never replaces a newer one,
// whatever the files' times. No IndexedDB, or one that fails: the game plays on in memory and
// the page says progress cannot be kept; a failed save is tried again with the next one.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.LOOMLIGHT_DATA_DIR = "/data";
  ENV.LOOMLIGHT_ASSETS = "/assets";
  FS.mkdir("/data");
  addRunDependency("loom-data");
  // A tab taken over before its game started never starts it.
  Module.loomSaves.start().then(() => { if (Module.loomSaves.state !== "handed") removeRunDependency("loom-data"); });
  Module.loomLater.ready = true;
  Module.loomLater.place();
});

// The later package (index.html fetches it, and leaves it in Module.loomLaterFiles): its files
// go where the first package's are, once the file system is up, and the game, once it runs, is
// told, so that the sounds load and text waiting for a font gets it. Files placed before the
// game started are simply there; it is told after its first frame all the same.
(() => {
  const later = Module.loomLater = {ready: false, placed: false, told: false, fontsWaited: false};
  later.place = () => {
    const files = Module.loomLaterFiles;
    if (later.placed || !later.ready || !files) return;
    // (No destructuring in the loop's head: the build's minifier loses it.)
    files.index.forEach((f) => {
      FS.mkdirTree(f[0].slice(0, f[0].lastIndexOf("/")));
      FS.writeFile(f[0], new Uint8Array(files.bytes, f[1], f[2] - f[1]));
    });
    later.placed = true;
    Module.loomLaterFiles = null;
    later.tell();
  };
  later.tell = () => {
    if (!later.placed || later.told || !Module.calledRun || !window.loomFirstFrameMs) return;
    later.told = true;
    later.fontsWaited = Module._loom_assets_arrived() === 1;
  };
  Module.loomLaterArrived = later.place;
  const firstFrame = Module.loomFirstFrame;
  Module.loomFirstFrame = () => {
    if (firstFrame) firstFrame();
    later.tell();
  };
})();

(() => {
  const lockName = "loomlight-progress", dbName = "loomlight";
  // state: "starting", "waiting" (another tab holds the game), "kept", "unkept" (no storage),
  // "handed" (taken over by another tab, or a newer save found: this tab writes no more).
  const saves = Module.loomSaves = {state: "starting", version: 0, persisted: 0, failures: 0};
  const known = new Map();  // path -> the file's time when IndexedDB last got it
  let db = null, release = null, running = null, again = false;
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;

  const result = (r) => new Promise((ok, fail) => { r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
  const finished = (tx) => new Promise((ok, fail) => {
    tx.oncomplete = ok;
    tx.onabort = tx.onerror = () => fail(tx.error || new Error("the save was abandoned"));
  });
  const parent = (path) => path.slice(0, path.lastIndexOf("/"));

  function openDb(name, create) {
    return new Promise((ok, fail) => {
      const idb = window.indexedDB;
      if (!idb) { fail(new Error("this browser has no IndexedDB")); return; }
      let r;
      try { r = idb.open(name); } catch (e) { fail(e); return; }
      r.onupgradeneeded = () => {
        if (!create) { r.transaction.abort(); return; }  // only looking: make nothing
        r.result.createObjectStore("files");
        r.result.createObjectStore("meta");
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error || new Error("IndexedDB refused to open"));
      r.onblocked = () => fail(new Error("IndexedDB is blocked by another tab"));
    });
  }

  function place(path, bytes) {
    FS.mkdirTree(parent(path));
    FS.writeFile(path, bytes);
  }

  async function restore() {
    const tx = db.transaction(["files", "meta"], "readonly");
    const files = tx.objectStore("files");
    const [paths, contents, save] = await Promise.all([
      result(files.getAllKeys()), result(files.getAll()), result(tx.objectStore("meta").get("save"))]);
    paths.forEach((p, i) => {
      place(p, contents[i]);
      known.set(p, FS.stat(p).mtime.getTime());
    });
    saves.version = save ? save.version : 0;
    if (!save) await adoptEarlierCopy();
  }

  // Pages built before the save counter kept the folder in a database of their own ("/data");
  // its files are taken over once, and go to the new database with the first save.
  async function adoptEarlierCopy() {
    let old;
    try { old = await openDb("/data", false); } catch (e) { return; }
    try {
      if (!old.objectStoreNames.contains("FILE_DATA")) return;
      const files = old.transaction("FILE_DATA").objectStore("FILE_DATA");
      const [paths, entries] = await Promise.all([result(files.getAllKeys()), result(files.getAll())]);
      paths.forEach((p, i) => {
        const e = entries[i];
        if (p.startsWith("/data/") && e && e.contents && FS.isFile(e.mode)) place(p, e.contents);
      });
    } catch (e) {
      console.warn("data: cannot read the earlier copy of the progress: " + e);
    } finally {
      old.close();
    }
  }

  // What changed in /data since IndexedDB last got it. A file written within this very
  // millisecond keeps no time, so a later write in the same millisecond is not missed.
  function changes() {
    const now = Date.now(), put = [], present = new Set();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else if (FS.isFile(st.mode)) {
          present.add(path);
          const t = st.mtime.getTime();
          if (known.get(path) !== t) put.push({path, time: t < now ? t : -1, bytes: FS.readFile(path)});
        }
      }
    };
    walk("/data");
    return {put, gone: [...known.keys()].filter((p) => !present.has(p))};
  }

  async function saveOnce() {
    const {put, gone} = changes();
    if (!put.length && !gone.length) return;
    const from = saves.version;
    let newer = 0;
    try {
      const tx = db.transaction(["files", "meta"], "readwrite");
      const files = tx.objectStore("files"), meta = tx.objectStore("meta");
      const done = finished(tx);
      const stored = meta.get("save");
      let refused = null;
      stored.onsuccess = () => {
        const at = stored.result ? stored.result.version : 0;
        if (at > from) { newer = at; tx.abort(); return; }
        try {
          for (const f of put) files.put(f.bytes, f.path);
          for (const p of gone) files.delete(p);
          meta.put({version: from + 1, time: Date.now()}, "save");
        } catch (e) {  // a put can refuse at once (quota, a value it cannot hold)
          refused = e;
          tx.abort();
        }
      };
      await done.catch((e) => { throw refused || e; });
    } catch (e) {
      if (newer) {
        console.warn(`data: a newer save (${newer}, this tab's is ${from}) was made elsewhere; this tab stops`);
        handOver(false);
        return;
      }
      saves.failures++;
      console.warn("data: cannot save progress (the next save tries again): " + e);
      Module.loomNotice("unkept");
      return;
    }
    saves.version = from + 1;
    for (const f of put) known.set(f.path, f.time);
    for (const p of gone) known.delete(p);
    saves.persisted++;
    Module.loomPersisted = saves.persisted;
    const shown = document.getElementById("notice");
    if (shown && shown.dataset.kind === "unkept") Module.loomNotice(null);  // kept again
  }

  // Called after every committed store write (engine/store/StoreSyncWeb.cpp) and when the page
  // is hidden: one save at a time, another after it when writes came meanwhile.
  function persist() {
    if (saves.state !== "kept") return Promise.resolve();
    if (running) { again = true; return running; }
    running = (async () => {
      do { again = false; await saveOnce(); } while (again && saves.state === "kept");
      running = null;
    })();
    return running;
  }
  Module.loomPersisted = 0;
  Module.loomPersist = persist;
  Module.loomBusy = () => running !== null;

  // Another tab took over (or saved past this one): save what is left, let go, stop the game.
  async function handOver(canSave) {
    if (saves.state === "handed") return;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    if (canSave) {
      if (Module.calledRun) {
        try { Module._loom_close_store(); } catch (e) { console.warn("data: cannot close the store: " + e); }
      }
      await persist();
    }
    saves.state = "handed";
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    if (db) db.close();
    db = null;
    if (release) release();
    release = null;
    Module.loomNotice("taken", () => {
      try { sessionStorage.setItem("loomlight-take-over", "1"); } catch (e) { /* one more tap then */ }
      location.reload();
    });
  }

  // Resolves true with the lock held (until release() or the tab's end), false when another
  // tab holds it and `wait` is false.
  function takeLock(wait) {
    return new Promise((granted) => {
      navigator.locks.request(lockName, wait ? {} : {ifAvailable: true}, (lock) => {
        granted(!!lock);
        return lock ? new Promise((r) => { release = r; }) : undefined;
      }).catch((e) => { console.warn("data: cannot take the progress lock: " + e); granted(true); });
    });
  }

  async function waitForTurn() {
    if (!navigator.locks || await takeLock(false)) return;
    saves.state = "waiting";
    const status = document.getElementById("status");
    if (status) status.hidden = true;
    let asked = false;
    try { asked = sessionStorage.getItem("loomlight-take-over") === "1"; sessionStorage.removeItem("loomlight-take-over"); } catch (e) { /* none */ }
    if (!asked) await new Promise((ok) => Module.loomNotice("elsewhere", ok));
    if (channel) channel.postMessage("take-over");
    await takeLock(true);
    Module.loomNotice(null);
    if (status) status.hidden = false;
  }

  // A take-over asked of the lock's holder; one that comes while it is still starting waits
  // for the start to end. Tabs that wait for the lock themselves have nothing to give.
  let takeOverAsked = false;
  const takeOver = () => handOver(saves.state === "kept");
  if (channel) channel.onmessage = (e) => {
    if (e.data !== "take-over" || !release) return;
    if (saves.state === "kept" || saves.state === "unkept") takeOver();
    else takeOverAsked = true;
  };

  saves.start = async () => {
    await waitForTurn();
    try {
      db = await openDb(dbName, true);
      await restore();
      saves.state = "kept";
    } catch (e) {
      if (db) db.close();
      db = null;
      saves.state = "unkept";
      console.warn("data: progress cannot be kept in this browser: " + e);
      Module.loomNotice("unkept");
    }
    if (takeOverAsked) await takeOver();
  };

  const hidden = () => { if (Module.calledRun) persist(); };
  window.addEventListener("pagehide", hidden);
  document.addEventListener("visibilitychange", () => { if (document.hidden) hidden(); });

  // Browsers start audio only after a touch, a click or a key: resume it on each until it runs.
  const resume = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended" && saves.state !== "handed") ctx.resume();
  };
  for (const t of ["pointerdown", "touchend", "keydown"]) window.addEventListener(t, resume, true);
})();
