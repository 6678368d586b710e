// What SDL's web audio calls in the page's JavaScript without saying so to the linker: kept
// in by kes_sdl_audio_deps, which the web build calls once.
mergeInto(LibraryManager.library, {
  kes_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  kes_sdl_audio_deps: function () {},
});
