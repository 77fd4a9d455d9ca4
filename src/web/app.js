// The game as an app on the phone, beside the page's loader (shell.html):
//
// - Offline and installable: registers the service worker (sw.js), which
//   keeps this build's files for visits without a network; once the game has
//   started (the page's 'gamestarted' event: every file is loaded), a newer
//   build's worker that waits is told it may take over, so that the next
//   visit plays the new build whole.
// - Awake: while a level is played the game asks to keep the screen on (tilt
//   players do not touch it), through the Screen Wake Lock where the browser
//   has it; the browser lets go of it when the tab is hidden, and it is asked
//   for again when the tab comes back.
// - Vibration: a short buzz for a hit or a failed level, where the device
//   can vibrate.
//
// The game calls window.truckApp.keepAwake(on) and .buzz(ms) (WebRuntime.cpp).
(function () {
  'use strict';

  var app = {
    awake: false,      // a wake lock is held
    wantAwake: false,  // the game asks for one
    buzzes: 0,
    keepAwake: function (on) {
      app.wantAwake = !!on;
      if (app.wantAwake) requestLock();
      else releaseLock();
    },
    buzz: function (ms) {
      if (typeof navigator.vibrate !== 'function') return;
      try {
        if (navigator.vibrate(ms)) app.buzzes++;
      } catch (error) { /* not allowed before a touch: nothing lost */ }
    }
  };
  window.truckApp = app;

  var lock = null, asking = false;
  function requestLock() {
    if (lock || asking || document.hidden || !navigator.wakeLock || !navigator.wakeLock.request) return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (held) {
      asking = false;
      lock = held;
      app.awake = true;
      held.addEventListener('release', function () {
        if (lock === held) { lock = null; app.awake = false; }
      });
      if (!app.wantAwake) releaseLock();  // the level ended while it was asked for
    }).catch(function () { asking = false; });
  }
  function releaseLock() {
    if (!lock) return;
    var held = lock;
    lock = null;
    app.awake = false;
    held.release().catch(function () {});
  }
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && app.wantAwake) requestLock();
  });

  if (!('serviceWorker' in navigator)) return;
  var registration = null, started = false;
  function handOver() {
    if (started && registration && registration.waiting && navigator.serviceWorker.controller)
      registration.waiting.postMessage({ type: 'game started' });
  }
  navigator.serviceWorker.register('sw.js').then(function (found) {
    registration = found;
    found.addEventListener('updatefound', function () {
      var next = found.installing;
      if (next) next.addEventListener('statechange', function () { if (next.state === 'installed') handOver(); });
    });
    handOver();
  }).catch(function (error) {
    console.warn('The game cannot be kept for offline play here (' + (error && error.message || error) + ')');
  });
  window.addEventListener('gamestarted', function () {
    started = true;
    handOver();
  });
})();
