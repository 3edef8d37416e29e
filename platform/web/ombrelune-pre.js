// The page's side of the browser build, inside the game's module (emcc --pre-js): the frame
// loop's animation frames and timers, waking on input; the files' storage; the sound's unlock on
// the first tap; the cameras. The C++ side reaches it through ombrelune-library.js.
var OmbrelunePage = {
  ACTIVE_SECONDS: 1 / 60,

  // ------------------------------------------------------------ the frame loop
  // While nothing is due the loop rests with no timer at all, until input or anything else that
  // changes what the game shows wakes it. The time the page spends hidden (when the browser gives
  // it no frames) is no game time: the game waits as if paused.
  loop: { timer: 0, animation: 0, resting: false, ended: false, frames: 0, hiddenAt: -1, away: 0 },
  running: false, // the first frame has run
  // setTimeout's longest wait; a longer one would fire at once.
  LONGEST_TIMER_MS: 2147483647,

  schedule(seconds) {
    const loop = OmbrelunePage.loop;
    if (loop.ended) return;
    clearTimeout(loop.timer);
    loop.timer = 0;
    loop.resting = false;
    if (loop.animation) return;
    if (!Number.isFinite(seconds)) {
      loop.resting = true;
      OmbrelunePage.listenForPads(false);
      return;
    }
    OmbrelunePage.listenForPads(true);
    // A frame due within one display frame waits for the display; later ones for a timer that
    // input cuts short, then for the display.
    const ahead = seconds - OmbrelunePage.ACTIVE_SECONDS;
    if (ahead <= 0.002) {
      loop.animation = requestAnimationFrame(OmbrelunePage.frame);
    } else {
      loop.timer = setTimeout(() => {
        loop.timer = 0;
        loop.animation = requestAnimationFrame(OmbrelunePage.frame);
      }, Math.min(ahead * 1000, OmbrelunePage.LONGEST_TIMER_MS));
    }
  },

  frame() {
    const loop = OmbrelunePage.loop;
    loop.animation = 0;
    OmbrelunePage.running = true;
    ++loop.frames;
    OmbrelunePage.noteHidden();
    const away = loop.away / 1000;
    loop.away = 0;
    Module['_ombrelune_run_frame'](away);
    if (loop.frames === 1) window.ombreluneFirstFrameAt = performance.now();
    OmbrelunePage.watchSoundDevice();
  },

  wake() {
    const loop = OmbrelunePage.loop;
    if (loop.timer || loop.resting) OmbrelunePage.schedule(0);
  },

  // Counts the hidden time up to now into what the next frame leaves out.
  noteHidden() {
    const loop = OmbrelunePage.loop;
    const now = performance.now();
    if (loop.hiddenAt >= 0) loop.away += now - loop.hiddenAt;
    loop.hiddenAt = document.visibilityState === 'hidden' ? now : -1;
  },

  // A pad's buttons raise no events: while one is connected the page looks at it (not the game,
  // which would draw a frame each time) and wakes the loop when it changed. A page that listens
  // for pads has the browser poll them all the time, at a cost like a slow tick's: while the loop
  // rests and no pad is connected nobody listens (SDL's listeners included), and the next frame
  // listens again; a pad picked up then is seen from the next frame on.
  PAD_LOOKS_PER_SECOND: 30,
  PAD_EVENTS: ['gamepadconnected', 'gamepaddisconnected'],
  pads: { watcher: 0, seen: '', connected: 0, listening: true, listeners: null },

  padListeners() {
    const pads = OmbrelunePage.pads;
    if (!pads.listeners) {
      const own = { target: window, eventTypeString: 'gamepadconnected', useCapture: false,
                    eventListenerFunc: OmbrelunePage.padConnected };
      const sdl = (typeof JSEvents === 'object' ? JSEvents.eventHandlers : [])
        .filter((h) => h.target === window && OmbrelunePage.PAD_EVENTS.includes(h.eventTypeString));
      const ownGone = Object.assign({}, own, { eventTypeString: 'gamepaddisconnected',
                                               eventListenerFunc: OmbrelunePage.padDisconnected });
      pads.listeners = [own, ownGone].concat(sdl);
    }
    return pads.listeners;
  },

  listenForPads(on) {
    const pads = OmbrelunePage.pads;
    if (!on && pads.connected > 0) on = true;
    if (pads.listening === on || !OmbrelunePage.running) return;
    pads.listening = on;
    for (const h of OmbrelunePage.padListeners()) {
      if (on) h.target.addEventListener(h.eventTypeString, h.eventListenerFunc, h.useCapture);
      else h.target.removeEventListener(h.eventTypeString, h.eventListenerFunc, h.useCapture);
    }
  },

  // A pad plugged in before the page opened (or whose event came before the game listened)
  // counts as well.
  padsPresent() {
    return navigator.getGamepads ? Array.from(navigator.getGamepads()).filter(Boolean).length : 0;
  },

  padConnected() {
    const pads = OmbrelunePage.pads;
    pads.connected = Math.max(OmbrelunePage.padsPresent(), 1);
    OmbrelunePage.watchPads();
    OmbrelunePage.wake();
  },

  padDisconnected() {
    const pads = OmbrelunePage.pads;
    pads.connected = Math.max(0, Math.min(pads.connected - 1, OmbrelunePage.padsPresent()));
    OmbrelunePage.watchPads();
    OmbrelunePage.wake();
  },

  watchPads() {
    const pads = OmbrelunePage.pads;
    const connected = pads.connected > 0 && navigator.getGamepads ?
      Array.from(navigator.getGamepads()).filter(Boolean) : [];
    if (!connected.length) {
      clearInterval(pads.watcher);
      pads.watcher = 0;
      return;
    }
    if (!pads.watcher)
      pads.watcher = setInterval(OmbrelunePage.watchPads, 1000 / OmbrelunePage.PAD_LOOKS_PER_SECOND);
    const seen = connected.map((p) => p.index + ':' + p.timestamp).join();
    if (seen !== pads.seen) OmbrelunePage.wake();
    pads.seen = seen;
  },

  ended(code) {
    OmbrelunePage.loop.ended = true;
    OmbrelunePage.storage.sync();
    if (Module['onGameEnded']) Module['onGameEnded'](code);
  },

  // ------------------------------------------------------------ the files' storage
  // The game's folder (SDL's preference folder under /libsdl) lives in IndexedDB. A sync copies
  // every changed file in one transaction, so the storage holds one whole state or the one before.
  STORAGE_ROOT: '/libsdl',
  storage: { busy: false, again: false, refused: false, syncs: 0 },

  mount() {
    const storage = OmbrelunePage.storage;
    FS.mkdir(OmbrelunePage.STORAGE_ROOT);
    FS.mount(IDBFS, {}, OmbrelunePage.STORAGE_ROOT);
    addRunDependency('ombrelune-storage');
    FS.syncfs(true, (error) => {
      if (error) {
        storage.refused = true;
        console.warn('Ombrelune: the browser keeps no files here, so no match is kept:', error);
      }
      removeRunDependency('ombrelune-storage');
    });
  },

  sync() {
    const storage = OmbrelunePage.storage;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, (error) => {
      storage.busy = false;
      ++storage.syncs;
      const refused = !!error;
      if (refused && !storage.refused)
        console.warn('Ombrelune: the browser refused to keep the saved files:', error);
      storage.refused = refused;
      if (storage.again) {
        storage.again = false;
        OmbrelunePage.sync();
      }
    });
  },

  // ------------------------------------------------------------ sound
  // SDL's sound device is the browser's audio context, which pulls sound many times a second,
  // silence included. While nothing sounds it is suspended; before the next sound plays it is
  // resumed, and the game's mixer, which only moves on when sound is pulled, starts that sound
  // from its beginning.
  QUIET_LOOKS_TO_REST: 2, // looks at the sound, half a second apart, that found nothing playing
  sound: { watcher: 0, quiet: 0, unlocked: false, watched: null, suspends: 0, resumes: 0 },

  audioContext() {
    const sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  },

  // Chromium does not count touchstart as a gesture that may start sound: these it does. The
  // first one starts the context (a browser may allow no other start); later ones only when
  // something is to sound.
  unlockAudio() {
    const context = OmbrelunePage.audioContext();
    if (!context || context.state !== 'suspended') return;
    if (!OmbrelunePage.sound.unlocked || Module['_ombrelune_audio_sounding']()) OmbrelunePage.resumeSound(context);
  },

  resumeSound(context) {
    ++OmbrelunePage.sound.resumes;
    context.resume().catch(() => {});
  },

  // The game is about to play a sound.
  soundComing() {
    // A short sound may end between two looks: it still gets two quiet looks to play out.
    OmbrelunePage.sound.quiet = 0;
    const context = OmbrelunePage.audioContext();
    if (context && context.state === 'suspended') OmbrelunePage.resumeSound(context);
    OmbrelunePage.watchSoundDevice();
  },

  // While the context runs, looks twice a second whether anything sounds.
  watchSoundDevice() {
    const sound = OmbrelunePage.sound;
    const context = OmbrelunePage.audioContext();
    if (!context) return;
    if (sound.watched !== context) {
      sound.watched = context;
      context.addEventListener('statechange', OmbrelunePage.watchSoundDevice);
    }
    if (context.state !== 'running' || sound.watcher) return;
    sound.unlocked = true;
    sound.quiet = 0;
    sound.watcher = setInterval(OmbrelunePage.lookAtSound, 500);
  },

  lookAtSound() {
    const sound = OmbrelunePage.sound;
    const context = OmbrelunePage.audioContext();
    const running = context && context.state === 'running';
    if (running && Module['_ombrelune_audio_sounding']()) {
      sound.quiet = 0;
      return;
    }
    if (running && ++sound.quiet < OmbrelunePage.QUIET_LOOKS_TO_REST) return;
    clearInterval(sound.watcher);
    sound.watcher = 0;
    if (running) {
      ++sound.suspends;
      context.suspend().catch(() => {});
    }
  },

  // ------------------------------------------------------------ cameras
  cameras: { next: 1, open: new Map(), count: 0 },

  countCameras() {
    const devices = navigator.mediaDevices;
    if (!devices || !devices.getUserMedia) return;
    // Before the player allows a camera the browser lists at most one of each kind.
    OmbrelunePage.cameras.count = 1;
    if (!devices.enumerateDevices) return;
    devices.enumerateDevices().then((list) => {
      const cameras = list.filter((d) => d.kind === 'videoinput').length;
      OmbrelunePage.cameras.count = Math.max(1, cameras);
    }, () => {});
  },

  openCamera(front, width, height) {
    const devices = navigator.mediaDevices;
    if (!devices || !devices.getUserMedia) return -1;
    const cameras = OmbrelunePage.cameras;
    const id = cameras.next++;
    const camera = { state: 'waiting', error: '', video: null, stream: null, canvas: null,
                     context: null, shown: -1 };
    cameras.open.set(id, camera);
    devices.getUserMedia({
      audio: false,
      video: { facingMode: front ? 'user' : 'environment', width: { ideal: width },
               height: { ideal: height } },
    }).then((stream) => {
      if (!cameras.open.has(id)) {
        stream.getTracks().forEach((t) => t.stop());
        return;
      }
      const video = document.createElement('video');
      video.muted = true;
      video.playsInline = true;
      video.srcObject = stream;
      video.play().catch(() => {});
      camera.video = video;
      camera.stream = stream;
      camera.state = 'live';
      stream.getVideoTracks().forEach((t) => t.addEventListener('ended', () => {
        camera.state = 'failed';
        camera.error = 'the camera was taken away';
      }));
    }, (error) => {
      camera.state = 'failed';
      camera.error = error && error.name === 'NotAllowedError' ? 'the camera was not allowed'
                   : error && error.name === 'NotFoundError' ? 'no camera was found'
                   : 'the camera can\'t start: ' + (error && error.message || error);
      OmbrelunePage.wake();
    });
    return id;
  },

  // Copies the newest picture, rows from the bottom as the game's textures keep them.
  readCamera(id, pixels, capacity, widthOut, heightOut) {
    const camera = OmbrelunePage.cameras.open.get(id);
    if (!camera || camera.state === 'failed') return -1;
    const video = camera.video;
    if (!video || video.readyState < 2 || !video.videoWidth) return 0;
    const w = video.videoWidth, h = video.videoHeight;
    HEAP32[widthOut >> 2] = w;
    HEAP32[heightOut >> 2] = h;
    if (video.currentTime === camera.shown || w * h * 4 > capacity) return 0;
    if (!camera.canvas) {
      camera.canvas = document.createElement('canvas');
      camera.context = camera.canvas.getContext('2d', { willReadFrequently: true });
    }
    if (camera.canvas.width !== w || camera.canvas.height !== h) {
      camera.canvas.width = w;
      camera.canvas.height = h;
    }
    camera.context.drawImage(video, 0, 0, w, h);
    const data = camera.context.getImageData(0, 0, w, h).data;
    const row = w * 4;
    for (let y = 0; y < h; ++y)
      HEAPU8.set(data.subarray(y * row, (y + 1) * row), pixels + (h - 1 - y) * row);
    camera.shown = video.currentTime;
    return 1;
  },

  closeCamera(id) {
    const camera = OmbrelunePage.cameras.open.get(id);
    OmbrelunePage.cameras.open.delete(id);
    if (camera && camera.stream) camera.stream.getTracks().forEach((t) => t.stop());
  },

  // ------------------------------------------------------------ the phone's keyboard
  // A phone shows its keyboard only for a text box of the page: a hidden one takes the focus
  // while a field of the game has it, and hands on what is typed. It holds one space, so that a
  // Backspace on an empty field still reaches it. Keys of a real keyboard reach the game as
  // before; only their text comes through the box (SDL would otherwise see it twice).
  KEYBOARD_SENTINEL: ' ',
  SDLK_BACKSPACE: 8,
  keyboardBox: null,

  makeKeyboardBox() {
    const box = document.createElement('input');
    box.type = 'text';
    box.setAttribute('autocomplete', 'off');
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'words');
    box.setAttribute('spellcheck', 'false');
    box.setAttribute('aria-hidden', 'true');
    box.tabIndex = -1;
    // 16px keeps a phone from zooming in on it.
    box.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
                        'border:0;padding:0;font-size:16px;pointer-events:none';
    box.value = OmbrelunePage.KEYBOARD_SENTINEL;
    box.addEventListener('keypress', (e) => e.stopPropagation());
    box.addEventListener('input', () => {
      const value = box.value;
      if (value.length < OmbrelunePage.KEYBOARD_SENTINEL.length) {
        Module['_ombrelune_key_tapped'](OmbrelunePage.SDLK_BACKSPACE);
      } else {
        const typed = value.slice(OmbrelunePage.KEYBOARD_SENTINEL.length);
        if (typed) Module['ccall']('ombrelune_text_typed', null, ['string'], [typed]);
      }
      box.value = OmbrelunePage.KEYBOARD_SENTINEL;
      OmbrelunePage.wake();
    });
    document.body.appendChild(box);
    return box;
  },

  showKeyboard(shown) {
    OmbrelunePage.keyboardShown = shown;
    if (shown) {
      const box = OmbrelunePage.keyboardBox || (OmbrelunePage.keyboardBox = OmbrelunePage.makeKeyboardBox());
      box.value = OmbrelunePage.KEYBOARD_SENTINEL;
      box.focus({ preventScroll: true });
    } else if (OmbrelunePage.keyboardBox) {
      OmbrelunePage.keyboardBox.blur();
    }
  },

  // A tap that focuses a field must show the keyboard while the browser still counts it as the
  // player's gesture: the frame that reads the tap runs in the tap's own event.
  frameNow() {
    const loop = OmbrelunePage.loop;
    if (loop.ended || !Module['_ombrelune_run_frame']) return;
    clearTimeout(loop.timer);
    loop.timer = 0;
    if (loop.animation) cancelAnimationFrame(loop.animation);
    OmbrelunePage.frame();
  },

  // ------------------------------------------------------------ Back
  // The browser's (a phone's) Back button is the game's Back, as Escape is: the page keeps one
  // entry of its own in the history to come back to. Once the game has ended, Back leaves.
  SDLK_ESCAPE: 27,

  // A TV's remote sends its Back as one of these keys (or as Escape); Backspace is Back too
  // while no field takes typing. Each reaches the game as Escape, and none leaves the page: a
  // browser that also goes back in its history for the key finds its own entry again.
  BACK_KEYS: ['BrowserBack', 'GoBack', 'Backspace'],
  BACK_KEY_CODES: [461, 10009], // two TV makers' Back keys
  HISTORY_AFTER_KEY_MS: 1000,
  backKeyAt: -Infinity,
  keyboardShown: false,

  isBackKey(e) {
    if (e.key === 'Backspace') return !OmbrelunePage.keyboardShown;
    return OmbrelunePage.BACK_KEYS.includes(e.key) || OmbrelunePage.BACK_KEY_CODES.includes(e.keyCode);
  },

  backKey(e) {
    if (!OmbrelunePage.isBackKey(e)) return;
    e.preventDefault();
    e.stopImmediatePropagation(); // SDL would see it as a key of its own
    if (e.type !== 'keydown' || !OmbrelunePage.running || OmbrelunePage.loop.ended) return;
    OmbrelunePage.backKeyAt = performance.now();
    Module['_ombrelune_key_tapped'](OmbrelunePage.SDLK_ESCAPE);
    OmbrelunePage.wake();
  },

  keepBackEntry() {
    if (history.state && history.state.ombrelune) history.pushState({ ombrelune: 'back' }, '');
    else history.replaceState({ ombrelune: 'page' }, ''), history.pushState({ ombrelune: 'back' }, '');
  },

  back() {
    if (OmbrelunePage.loop.ended || !OmbrelunePage.running) {
      history.back();
      return;
    }
    history.pushState({ ombrelune: 'back' }, '');
    // The Back key's own history step: the key already went back once.
    if (performance.now() - OmbrelunePage.backKeyAt < OmbrelunePage.HISTORY_AFTER_KEY_MS) return;
    Module['_ombrelune_key_tapped'](OmbrelunePage.SDLK_ESCAPE);
    OmbrelunePage.wake();
  },

  // ------------------------------------------------------------ start
  start() {
    const wake = () => OmbrelunePage.wake();
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart',
                        'touchmove', 'touchend', 'mousedown', 'mousemove', 'mouseup', 'wheel',
                        'keydown', 'keyup', 'resize', 'orientationchange', 'focus', 'blur',
                        'pageshow', 'fullscreenchange'])
      window.addEventListener(type, wake, { capture: true, passive: true });
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
      window.addEventListener(type, OmbrelunePage.unlockAudio, { capture: true, passive: true });
    for (const type of ['touchend', 'mouseup'])
      window.addEventListener(type, () => { if (OmbrelunePage.running) OmbrelunePage.frameNow(); });
    // A page put away may never come back: what was written is made to last first.
    document.addEventListener('visibilitychange', () => {
      OmbrelunePage.noteHidden();
      if (document.visibilityState === 'hidden') OmbrelunePage.sync();
      wake();
    });
    window.addEventListener('gamepadconnected', OmbrelunePage.padConnected);
    window.addEventListener('gamepaddisconnected', OmbrelunePage.padDisconnected);
    OmbrelunePage.pads.connected = OmbrelunePage.padsPresent();
    OmbrelunePage.watchPads();
    window.addEventListener('pagehide', () => OmbrelunePage.sync());
    OmbrelunePage.noteHidden(); // a page may open hidden (a tab opened in the background)
    OmbrelunePage.keepBackEntry();
    window.addEventListener('popstate', () => OmbrelunePage.back());
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, OmbrelunePage.backKey, { capture: true });
    OmbrelunePage.countCameras();
    OmbrelunePage.mount();
  },
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(OmbrelunePage.start);
// For the page and its tests.
Module['ombrelunePage'] = OmbrelunePage;
Module['uiDump'] = () => UTF8ToString(Module['_ombrelune_ui_dump']());
Module['textDump'] = () => UTF8ToString(Module['_ombrelune_text_dump']());
Module['focusRing'] = () => UTF8ToString(Module['_ombrelune_focus_ring']());
