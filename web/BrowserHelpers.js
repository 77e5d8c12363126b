// JavaScript helpers of Emscripten's runtime that SDL's audio calls by name; only Emscripten's
// own SDL port would otherwise ask for them, so the game asks for them through this function.
mergeInto(LibraryManager.library, {
  parkidle_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  parkidle_keep_sdl_helpers: function () {},
});
