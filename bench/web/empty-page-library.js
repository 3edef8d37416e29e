// The empty page's side in the page (emcc --js-library): SDL's sound needs these from the page.
mergeInto(LibraryManager.library, {
  empty_page_start_sound_on_gesture__deps: ['$autoResumeAudioContext', '$dynCall'],
  // As the game's page: the first gesture starts the sound.
  empty_page_start_sound_on_gesture: function() {
    const start = () => {
      const context = Module['SDL2'] && Module['SDL2'].audioContext;
      if (context && context.state === 'suspended') context.resume();
    };
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
      window.addEventListener(type, start, { capture: true, passive: true });
  },
});
