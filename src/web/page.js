// What the game does in the page's JavaScript, before it starts and beside it
// (this file runs at the top of game.js):
//
// - Progress: store.js, beside this file.
// - Tilt: the device's motion sensor, where the browser has one, read as the
//   tilt scheme's steering.
// - Sound: quiet while the tab is hidden.
// - The safe area: the page covers the whole screen (viewport-fit=cover); a
//   notch, rounded corners and the system's bars leave the insets that the
//   browser gives as env(safe-area-inset-*), which the game keeps its UI
//   inside (Letterbox.h).
//
// The game reads the tilt through Module.truckPage. The page's tests ask the
// running game read-only questions through Module.probe, Module.buttonRect,
// Module.rectOf, Module.placeOf and Module.lifeCycle (WebProbe.h).
(function () {
  'use strict';

  var kStandardGravity = 9.80665;
  var kFullLockGravityShare = 0.57;  // about 35 degrees of tilt is full lock

  var page = {
    // The tilt now, -1 (full left) to 1 (full right); null before any reading.
    tilt: null,
    wantTilt: false,
    // The safe area's insets, CSS pixels from each edge of the page.
    safeArea: { left: 0, right: 0, top: 0, bottom: 0 }
  };
  Module['truckPage'] = page;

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
