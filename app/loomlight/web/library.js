// Page helpers that SDL's audio calls by name: emscripten links in only what some code asks
// for, and the engine asks for these through loom_page_helpers (see AppWeb.cpp).
mergeInto(LibraryManager.library, {
  loom_page_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  loom_page_helpers: function() {},
});
