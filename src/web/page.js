// What the game does in the page's JavaScript, before it starts and beside it
// (this file runs at the top of game.js, with Emscripten's FS and IDBFS at hand):
//
// - Progress: the progress store's folder lives in the browser's IndexedDB
//   (IDBFS). Before the game starts, one tab takes the progress lock (a Web
//   Lock, held as long as the page lives) and loads the folder; a second tab
//   of the game finds the lock taken and plays from memory, so that it never
//   overwrites what the first one saves. The game syncs the folder back after
//   the frames that wrote (WebRuntime.cpp asks for it through sync()).
// - Tilt: the device's motion sensor, where the browser has one, read as the
//   tilt scheme's steering.
// - Sound: quiet while the tab is hidden.
// - The safe area: the page covers the whole screen (viewport-fit=cover); a
//   notch, rounded corners and the system's bars leave the insets that the
//   browser gives as env(safe-area-inset-*), which the game keeps its UI
//   inside (Letterbox.h).
//
// The game reads both through Module.truckPage. The page's tests ask the
// running game read-only questions through Module.probe, Module.buttonRect,
// Module.rectOf, Module.placeOf and Module.lifeCycle (WebProbe.h).
(function () {
  'use strict';

  var kFolder = '/progress';
  var kLockName = 'truckgame-progress';
  var kStandardGravity = 9.80665;
  var kFullLockGravityShare = 0.57;  // about 35 degrees of tilt is full lock

  var page = {
    // Where the progress store lives: kFolder when this tab keeps the
    // progress, null when it plays from memory; `note` says why not.
    progress: { folder: null, note: '' },
    // The tilt now, -1 (full left) to 1 (full right); null before any reading.
    tilt: null,
    wantTilt: false,
    // The safe area's insets, CSS pixels from each edge of the page.
    safeArea: { left: 0, right: 0, top: 0, bottom: 0 },
    // Saves of the progress folder that reached the browser's storage.
    saved: 0,
    // Saves the progress folder into IndexedDB; calls done(true) once it is
    // there, done(false) when it could not be.
    sync: function (done) {
      // The browser's storage takes a file again only when its time changed,
      // to the millisecond: one written within the same millisecond as the
      // save before would be skipped. Every file gets a time of its own.
      stampFiles(kFolder);
      FS.syncfs(false, function (error) {
        if (error) console.warn('Progress could not be saved in this browser just now: ' + describe(error));
        else page.saved++;
        done(!error);
      });
    }
  };
  Module['truckPage'] = page;

  function stampFiles(folder) {
    var now = Date.now();
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) return stampFiles(path);
      var time = Math.max(now, stat.mtime.getTime() + 1);
      FS.utime(path, time, time);
    });
  }

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.message) return error.message;
    if (typeof error.errno === 'number') return 'file system error ' + error.errno;
    return String(error);
  }

  // True when this tab keeps the progress: it holds the lock from now on.
  // Without Web Locks (a page that is not served securely), the tabs ask one
  // another over a broadcast channel instead.
  function takeProgressLock() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise(function (resolve) {
        navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
          resolve(!!lock);
          if (lock) return new Promise(function () {});  // never released: the page keeps it
        }).catch(function (error) {
          console.warn('The progress lock is not available (' + describe(error) + '); this tab keeps the progress');
          resolve(true);
        });
      });
    }
    if (typeof BroadcastChannel !== 'function') return Promise.resolve(true);
    return new Promise(function (resolve) {
      var channel = new BroadcastChannel(kLockName);
      var taken = false;
      channel.onmessage = function (event) { if (event.data === 'kept') taken = true; };
      channel.postMessage('who keeps the progress?');
      setTimeout(function () {
        if (taken) {
          channel.close();
          resolve(false);
          return;
        }
        channel.onmessage = function (event) {
          if (event.data === 'who keeps the progress?') channel.postMessage('kept');
        };
        resolve(true);
      }, 250);
    });
  }

  function loadFolder() {
    return new Promise(function (resolve) {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        resolve('this browser keeps no data for pages (no IndexedDB)');
        return;
      }
      try {
        FS.mkdir(kFolder);
        FS.mount(IDBFS, {}, kFolder);
      } catch (error) {
        resolve(describe(error));
        return;
      }
      FS.syncfs(true, function (error) { resolve(error ? describe(error) : null); });
    });
  }

  function openProgress() {
    return takeProgressLock().then(function (kept) {
      if (!kept) {
        return { folder: null, note: 'The game is open in another tab, which keeps the progress: this tab plays from memory.' };
      }
      return loadFolder().then(function (failure) {
        if (failure) return { folder: null, note: 'Progress cannot be kept in this browser (' + failure + '): it lasts until the page closes.' };
        return { folder: kFolder, note: '' };
      });
    });
  }

  Module['probe'] = function (condition) {
    return JSON.parse(Module.ccall('truck_probe', 'string', ['string'], [String(condition)]));
  };
  Module['buttonRect'] = function (method, arg) {
    var argument = arg === undefined || arg === null ? '' : String(arg);
    return JSON.parse(Module.ccall('truck_button_rect', 'string', ['string', 'string'], [String(method), argument]));
  };

  Module['rectOf'] = function (name) {
    return JSON.parse(Module.ccall('truck_rect_of', 'string', ['string'], [String(name)]));
  };
  Module['placeOf'] = function (name) {
    return JSON.parse(Module.ccall('truck_place_of', 'string', ['string'], [String(name)]));
  };
  Module['lifeCycle'] = function () {
    return JSON.parse(Module.ccall('truck_life_cycle', 'string', [], []));
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    addRunDependency('truck-progress');
    openProgress().then(function (state) {
      page.progress = state;
      removeRunDependency('truck-progress');
    });
  }]);

  // The tilt: gravity along the screen's own x axis (the device's axes turned
  // with the screen), as the accelerometer reports it: held level it is 0,
  // tipped fully to a side it is g.
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  window.addEventListener('devicemotion', function (event) {
    var g = event.accelerationIncludingGravity;
    if (!g || typeof g.x !== 'number' || typeof g.y !== 'number') return;
    var angle = screenAngle() * Math.PI / 180;
    var alongScreen = g.x * Math.cos(angle) - g.y * Math.sin(angle);
    page.tilt = Math.max(-1, Math.min(1, -alongScreen / (kStandardGravity * kFullLockGravityShare)));
  });
  // A hidden tab is the game in the background (WebRuntime.cpp): its sound
  // goes quiet too, as a phone's app does, instead of playing on from a tab
  // nobody looks at, and comes back with the tab. The game's own frames stop
  // with the tab's; the sound device's callback does not, so the page stops
  // the sound device's clock (SDL2's Web Audio context).
  var quieted = null;
  document.addEventListener('visibilitychange', function () {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (document.hidden) {
      if (!audio || audio.state !== 'running') return;
      quieted = audio;
      audio.suspend().catch(function () {});
    } else if (quieted) {
      quieted.resume().catch(function () {});
      quieted = null;
    }
  });

  // The insets as the browser computes them: the padding of an element that
  // nobody sees, measured again whenever the page's size or the screen's
  // orientation changes (a phone turned the other way round has its notch on
  // the other side).
  var insetProbe = document.createElement('div');
  insetProbe.setAttribute('aria-hidden', 'true');
  insetProbe.style.cssText = 'position: fixed; inset: 0; visibility: hidden; pointer-events: none; ' +
      'padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) ' +
      'env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px);';
  function measureSafeArea() {
    if (!insetProbe.isConnected) document.body.appendChild(insetProbe);
    var style = getComputedStyle(insetProbe);
    page.safeArea = {
      left: parseFloat(style.paddingLeft) || 0, right: parseFloat(style.paddingRight) || 0,
      top: parseFloat(style.paddingTop) || 0, bottom: parseFloat(style.paddingBottom) || 0
    };
  }
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);

  // Some browsers give motion readings only once the player allows them, and
  // ask only in answer to a touch: the first touch after the tilt scheme is
  // chosen asks.
  var asked = false;
  window.addEventListener('touchend', function () {
    if (asked || !page.wantTilt || typeof DeviceMotionEvent === 'undefined' ||
        typeof DeviceMotionEvent.requestPermission !== 'function') return;
    asked = true;
    DeviceMotionEvent.requestPermission().catch(function () {});
  });
})();
