// Runs in the page before the game starts (linked in with --pre-js).
// The data folder lives in memory at /data and is copied to IndexedDB: restored before main
// runs, copied back after every store commit (Module.loomPersist, called by the engine) and
// when the page is hidden, so a closed tab loses nothing that was committed.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.LOOMLIGHT_DATA_DIR = "/data";
  ENV.LOOMLIGHT_ASSETS = "/assets";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("loom-data");
  FS.syncfs(true, (err) => {
    if (err) console.warn("data: cannot restore saved progress: " + err);
    removeRunDependency("loom-data");
  });
});

(() => {
  let syncing = false, again = false;
  Module.loomPersisted = 0;  // copies finished, for the page's test
  Module.loomPersist = () => {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("data: cannot save progress: " + err);
      else Module.loomPersisted++;
      if (again) { again = false; Module.loomPersist(); }
    });
  };
  Module.loomBusy = () => syncing || again;
  const hidden = () => { if (Module.calledRun) Module.loomPersist(); };
  window.addEventListener("pagehide", hidden);
  document.addEventListener("visibilitychange", () => { if (document.hidden) hidden(); });

  // Browsers start audio only after a touch, a click or a key: resume it on each until it runs.
  const resume = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  };
  for (const t of ["pointerdown", "touchend", "keydown"]) window.addEventListener(t, resume, true);
})();
