// What the game's C++ calls in the page (emcc --js-library); the work is in ombrelune-pre.js.
mergeInto(LibraryManager.library, {
  // SDL's sound calls these from the page; nothing in C++ names them.
  ombrelune_loop_schedule__deps: ['$autoResumeAudioContext', '$dynCall'],
  ombrelune_loop_schedule: function(seconds) { OmbrelunePage.schedule(seconds); },
  ombrelune_loop_ended: function(code) { OmbrelunePage.ended(code); },
  ombrelune_sound_coming: function() { OmbrelunePage.soundComing(); },
  ombrelune_storage_changed: function() { OmbrelunePage.sync(); },
  ombrelune_storage_refused: function() { return OmbrelunePage.storage.refused ? 1 : 0; },
  ombrelune_camera_count: function() { return OmbrelunePage.cameras.count; },
  ombrelune_camera_open: function(front, width, height) {
    return OmbrelunePage.openCamera(front, width, height);
  },
  ombrelune_camera_read: function(id, pixels, capacity, width, height) {
    return OmbrelunePage.readCamera(id, pixels, capacity, width, height);
  },
  ombrelune_camera_error: function(id) {
    const camera = OmbrelunePage.cameras.open.get(id);
    return allocateUTF8(camera && camera.error ? camera.error : 'the camera stopped');
  },
  ombrelune_coarse_pointer: function() {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
  ombrelune_screen_keyboard: function(shown) { OmbrelunePage.showKeyboard(!!shown); },
  ombrelune_camera_close: function(id) { OmbrelunePage.closeCamera(id); },
});
