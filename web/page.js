// The page around the game: loads the wasm and its data with a progress bar, keeps the saved
// progress in the browser's storage (IndexedDB through emscripten's IDBFS, mounted at /data),
// shows the "turn your phone" card in portrait, goes fullscreen on the first tap where the
// browser allows it, passes the phone's tilt, and tells the game when it cannot be seen
// (web/web_front_end.cpp reads Module.tw once a frame).
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progressBar = document.getElementById('progress');
  var loadingText = document.getElementById('loading-text');
  var turnCard = document.getElementById('turn');
  var noticeBox = document.getElementById('notice');

  // A phone or a tablet: a finger is the pointer. It gets the lighter picture and the card.
  var touchDevice = window.matchMedia('(pointer: coarse)').matches;
  var params = new URLSearchParams(location.search);
  // The developer's options are read from the address only on a page served from this machine,
  // so that a link from elsewhere can never change what the game fetches, opens or skips.
  var servedHere = /^(localhost|127(\.\d+){3}|\[::1\])$/.test(location.hostname);

  var args = ['--data-dir', '/data', '--graphics', touchDevice ? 'low' : 'high'];
  if (servedHere) {
    ['graphics', 'level', 'seed', 'feed-url', 'max-seconds'].forEach(function (name) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    });
    ['trace', 'offline'].forEach(function (name) {
      if (params.has(name)) args.push('--' + name);
    });
  }

  // ---- notices: one line at the top that fades, each said once a visit
  var said = {};
  function notice(text) {
    if (said[text]) return;
    said[text] = true;
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    noticeBox.style.opacity = '1';
    setTimeout(function () { noticeBox.style.opacity = '0'; }, 6000);
    setTimeout(function () { noticeBox.hidden = true; }, 7000);
  }

  // ---- what the game reads each frame
  var tw = {
    orientation: null,
    started: false,
    ended: function () {},
    portrait: function () { return touchDevice && window.innerHeight > window.innerWidth; },
    hidden: function () { return document.hidden || tw.portrait(); },
    frames: 0,
    frameShown: function (frames) {
      tw.frames = frames;
      if (frames === 1) {
        loading.hidden = true;
        tw.started = true;
        tw.firstFrameAt = performance.now();
      }
    },
  };

  function showTurnCard() { turnCard.hidden = !tw.portrait(); }
  window.addEventListener('resize', showTurnCard);
  window.addEventListener('orientationchange', showTurnCard);
  showTurnCard();

  // ---- the phone's tilt, where the browser gives it
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') {
      return screen.orientation.angle;
    }
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  window.addEventListener('deviceorientation', function (e) {
    if (e.beta === null || e.gamma === null) return;
    tw.orientation = { beta: e.beta, gamma: e.gamma, screenAngle: screenAngle() };
  });

  // ---- the first tap: fullscreen in landscape, and the tilt where it must be asked for
  function firstTap() {
    document.removeEventListener('touchend', firstTap, true);
    document.removeEventListener('mouseup', firstTap, true);
    var root = document.documentElement;
    if (touchDevice && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(function () {});
        }
      }).catch(function () {});
    }
    if (window.DeviceOrientationEvent &&
        typeof window.DeviceOrientationEvent.requestPermission === 'function') {
      window.DeviceOrientationEvent.requestPermission().catch(function () {});
    }
  }
  document.addEventListener('touchend', firstTap, true);
  document.addEventListener('mouseup', firstTap, true);

  // ---- sound waits while the page is hidden (SDL's Web Audio starts on the first touch)
  document.addEventListener('visibilitychange', function () {
    var sdl = Module.SDL2;
    var audio = sdl && sdl.audioContext;
    if (audio) {
      if (document.hidden) audio.suspend().catch(function () {});
      else audio.resume().catch(function () {});
    }
    if (document.hidden) tw.sync();
  });

  // ---- touches: SDL cancels each one (so that the browser adds no mouse clicks of its own); a
  // touch the browser sent as one that cannot be cancelled (while the page is busy drawing) is
  // left alone, as the cancel would do nothing and Chrome complains of it in the console.
  if (window.TouchEvent) {
    var cancelTouch = Event.prototype.preventDefault;
    window.TouchEvent.prototype.preventDefault = function () {
      if (this.cancelable) cancelTouch.call(this);
    };
  }

  // ---- a lost WebGL context: asking to have it back; the game rebuilds what it drew with
  canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); }, false);

  // ---- the saved progress on the browser's storage
  var storage = { ok: true, busy: false, again: false };
  function cannotKeep() {
    storage.ok = false;
    notice('This browser window cannot keep your progress; the game plays on.');
  }
  tw.sync = function () {
    if (!storage.ok || !Module.FS) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    Module.FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) { cannotKeep(); return; }
      if (storage.again) { storage.again = false; tw.sync(); }
    });
  };
  window.addEventListener('pagehide', function () { tw.sync(); });

  // ---- loading: the wasm and the data with one progress bar, then the game's JS
  var sizes = {};
  try {
    sizes = JSON.parse(document.querySelector('meta[name="tw-sizes"]').content);
  } catch (e) {}
  var loaded = {};
  function showProgress() {
    var total = 0, done = 0;
    Object.keys(sizes).forEach(function (name) {
      total += sizes[name];
      done += Math.min(loaded[name] || 0, sizes[name]);
    });
    var part = total > 0 ? done / total : 0;
    progressBar.style.width = Math.round(part * 100) + '%';
  }
  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          loaded[name] = received;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }
  function failed(why) {
    loadingText.textContent = 'The game could not load. Please try again later.';
    progressBar.style.background = '#d9534f';
    throw why;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    tw: tw,
    preRun: [function () {
      var FS = Module.FS;
      FS.mkdir('/data');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
      Module.addRunDependency('tw-storage');
      var done = false;
      function ready(error) {
        if (done) return;
        done = true;
        if (error) cannotKeep();
        Module.removeRunDependency('tw-storage');
      }
      try {
        FS.syncfs(true, ready);
      } catch (e) {
        ready(e);
      }
      // A storage that never answers (some private windows) must not hold the game back.
      setTimeout(function () { if (!done) ready(new Error('no answer')); }, 4000);
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  Promise.all([download('tidewatch.wasm'), download('tidewatch.data')]).then(function (files) {
    Module.wasmBinary = files[0];
    Module.getPreloadedPackage = function () { return files[1]; };
    loadingText.textContent = 'Starting…';
    var script = document.createElement('script');
    script.src = 'tidewatch.js';
    script.onerror = function () { failed(new Error('tidewatch.js')); };
    document.body.appendChild(script);
  }).catch(failed);
})();
