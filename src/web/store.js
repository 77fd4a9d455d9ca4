// The progress store's side of the page (this file runs at the top of
// game.js, with Emscripten's FS at hand). The store is the game's SQLite file
// on the page's memory file system; this keeps it in the browser:
//
// - Before the game starts, one tab takes the progress lock (a Web Lock,
//   held as long as the page lives); a second tab of the game finds it taken
//   and plays from memory, so that it never overwrites what the first saves.
// - The folder's files are read from IndexedDB into the memory file system,
//   entry by entry. An entry that cannot be a file of the folder (not an
//   object, a time that is not a date, a folder's mode, no contents, a path
//   outside the folder, a store file left empty) is moved, as it was, into a
//   database of its own (kKeptAside) instead of being loaded or written
//   over: nothing stored is ever wiped. With the store file go its
//   companions, which belong to it.
// - Every write of the game goes into a journal in the browser's synchronous
//   storage (localStorage) before SetInt returns, so that a tab closed at
//   any moment after it, in the same frame even, keeps it; the next start
//   plays the journal over the store. A save of the folder into IndexedDB
//   (after the frames that wrote) takes the journal's writes up to its start
//   out of it once it is done.
// - A save that fails (the quota exceeded, the storage refused) keeps every
//   write in the journal and is tried again; the game hears of each failure
//   and success, to tell the player once (StoreNotices.h).
// - Where the browser keeps the page's storage only for the session (a
//   private window), the player is told; the page asks the browser to keep
//   its storage where it can (navigator.storage.persist()).
//
// The game reads it through Module.truckStore (BrowserProgress.cpp).
(function () {
  'use strict';

  var kFolder = '/progress';
  var kLockName = 'truckgame-progress';
  // The folder's database, as earlier builds of the game kept it (Emscripten's
  // IDBFS): one entry per file, its path the key.
  var kDatabase = kFolder;
  var kDatabaseVersion = 21;
  var kFiles = 'FILE_DATA';
  var kKeptAside = 'truckgame-kept-aside';
  var kJournal = 'truckgame-progress-journal';
  // The store file and its companions (SQLite's and the store's own), which
  // go aside with it.
  var kStoreFile = 'progress.db';
  var kCompanions = ['-wal', '-shm', '-journal', '-writes'];
  // A browser that keeps less than this for a page keeps it in memory, for
  // the session (a private window).
  var kSessionQuota = 200 * 1024 * 1024;
  var kFileMode = 33206;  // a regular file, read and write (0100666)

  var store = {
    // Where the store lives: kFolder when this tab keeps the progress, null
    // when it plays from memory.
    folder: null,
    // What the player is to be told, by the names of StoreNotices.h.
    notices: [],
    // Why the progress is not kept, for the log; empty when it is.
    note: '',
    saved: 0,        // saves that reached IndexedDB
    failedSaves: 0,  // saves that did not
    lastFailure: '',
    keptAside: [],   // the entries kept aside at this start: { key, reason }
    persisted: null, // the browser's answer to navigator.storage.persist()
    journaled: 0,    // writes that went into the journal
    // The game wrote: into the journal at once.
    wrote: function (key, value) { journalWrite(key, value); },
    // The journal's writes, in order, as JSON: [[key, value], ...].
    journalWrites: function () {
      return JSON.stringify(journal.writes.map(function (w) { return [w[1], w[2]]; }));
    },
    // Saves the folder into IndexedDB; done(true) once it is there.
    save: function (done) { saveFolder(done); }
  };
  Module['truckStore'] = store;

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.name && error.message) return error.name + ': ' + error.message;
    if (error.message) return error.message;
    if (typeof error.errno === 'number') return 'file system error ' + error.errno;
    return String(error);
  }

  function tell(notice) {
    if (store.notices.indexOf(notice) < 0) store.notices.push(notice);
  }

  // --- the journal ---------------------------------------------------------

  // { next: the number of the next write, writes: [[number, key, value], ...] },
  // at most one write per key (the latest): played in order over the store,
  // it leaves each key at its last value.
  var journal = { next: 1, writes: [] };
  var journalUsable = true;

  function isJournal(value) {
    if (!value || typeof value !== 'object' || !Number.isSafeInteger(value.next) || value.next < 1 ||
        !Array.isArray(value.writes))
      return false;
    var last = 0;
    return value.writes.every(function (w) {
      var ok = Array.isArray(w) && w.length === 3 && Number.isSafeInteger(w[0]) && w[0] > last && w[0] < value.next &&
               typeof w[1] === 'string' && Number.isInteger(w[2]) && w[2] === (w[2] | 0);
      last = ok ? w[0] : last;
      return ok;
    });
  }

  function readJournal() {
    var text = null;
    try {
      text = localStorage.getItem(kJournal);
    } catch (error) {
      journalUsable = false;
      return;
    }
    if (text === null) return;
    var parsed = null;
    try {
      parsed = JSON.parse(text);
    } catch (error) {
      parsed = null;
    }
    if (isJournal(parsed)) {
      journal = parsed;
      return;
    }
    // Kept as it was, under a name of its own; the journal starts afresh.
    try {
      for (var n = 1; ; ++n) {
        var aside = kJournal + '.broken-' + n;
        if (localStorage.getItem(aside) !== null) continue;
        localStorage.setItem(aside, text);
        localStorage.removeItem(kJournal);
        store.keptAside.push({ key: aside, reason: 'a journal that cannot be read' });
        break;
      }
    } catch (error) {
      journalUsable = false;
      console.warn('The progress journal cannot be read and cannot be kept aside: ' + describe(error));
      return;
    }
    tell('KeptAside');
  }

  function writeJournal() {
    if (!journalUsable) return false;
    try {
      localStorage.setItem(kJournal, JSON.stringify(journal));
      return true;
    } catch (error) {
      console.warn('A write could not go into the progress journal: ' + describe(error));
      return false;
    }
  }

  function journalWrite(key, value) {
    journal.writes = journal.writes.filter(function (w) { return w[1] !== key; });
    journal.writes.push([journal.next++, String(key), value | 0]);
    if (writeJournal()) store.journaled++;
  }

  // The writes numbered up to `last` are in IndexedDB now.
  function journalSavedUpTo(last) {
    var before = journal.writes.length;
    journal.writes = journal.writes.filter(function (w) { return w[0] > last; });
    if (journal.writes.length !== before) writeJournal();
  }

  // --- IndexedDB -----------------------------------------------------------

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function (event) {
        event.preventDefault();
        reject(r.error);
      };
    });
  }

  // A transaction's end: its own error when it aborts (a full quota aborts it).
  function finished(transaction) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onabort = function () { reject(transaction.error || new Error('the save was aborted')); };
      transaction.onerror = function (event) { event.preventDefault(); };
    });
  }

  function openDatabase(name, version, upgrade) {
    var open = indexedDB.open(name, version);
    open.onupgradeneeded = function () { upgrade(open.result, open.transaction); };
    return request(open).then(function (db) {
      // Another page that needs a newer version: this one lets go.
      db.onversionchange = function () { db.close(); };
      return db;
    });
  }

  function openFiles() {
    return openDatabase(kDatabase, kDatabaseVersion, function (db, upgrade) {
      var files = db.objectStoreNames.contains(kFiles) ? upgrade.objectStore(kFiles) : db.createObjectStore(kFiles);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    });
  }

  var database = null;  // the folder's, open from the load on

  // --- loading -------------------------------------------------------------

  // Why an entry cannot be a file of the folder; null when it can.
  function unreadable(key, value) {
    if (typeof key !== 'string' || key.indexOf(kFolder + '/') !== 0) return 'a path outside the progress folder';
    var name = key.slice(kFolder.length + 1);
    if (!name || name === '.' || name === '..' || /[\/\0]/.test(name)) return 'a path outside the progress folder';
    if (value === null || typeof value !== 'object') return 'an entry that is ' + (value === null ? 'null' : 'a ' + typeof value);
    if (!(value.timestamp instanceof Date) || !isFinite(value.timestamp.getTime())) return 'a time that is not a date';
    if (typeof value.mode !== 'number') return 'no mode';
    if (FS.isDir(value.mode)) return 'a folder\'s mode';
    if (!FS.isFile(value.mode)) return 'a mode that is not a file\'s';
    if (!(value.contents instanceof Uint8Array)) return 'no contents';
    return null;
  }

  function nameOf(key) { return key.slice(kFolder.length + 1); }

  // Which entries go aside, and why: the unreadable ones, a store file left
  // empty with nothing beside it to fill it, and the companions of a store
  // file that goes.
  function sortEntries(keys, values) {
    var good = {}, aside = [];
    keys.forEach(function (key, i) {
      var why = unreadable(key, values[i]);
      if (why) aside.push({ key: key, value: values[i], reason: why });
      else good[nameOf(key)] = { key: key, value: values[i] };
    });
    var main = good[kStoreFile], wal = good[kStoreFile + '-wal'];
    if (main && main.value.contents.length === 0 && !(wal && wal.value.contents.length > 0)) {
      aside.push({ key: main.key, value: main.value, reason: 'an empty store file' });
      delete good[kStoreFile];
    }
    var storeGone = aside.some(function (a) { return a.key === kFolder + '/' + kStoreFile; });
    if (storeGone) {
      kCompanions.forEach(function (suffix) {
        var companion = good[kStoreFile + suffix];
        if (!companion) return;
        aside.push({ key: companion.key, value: companion.value, reason: 'it goes with its store file' });
        delete good[kStoreFile + suffix];
      });
    }
    return { good: good, aside: aside, storeGone: storeGone };
  }

  // Into the database of kept entries, then out of the folder's, in that
  // order: a failure leaves the entry where it was (and it is not loaded).
  function keepAside(aside) {
    if (!aside.length) return Promise.resolve(true);
    return openDatabase(kKeptAside, 1, function (db) {
      if (!db.objectStoreNames.contains('entries')) db.createObjectStore('entries', { autoIncrement: true });
    }).then(function (kept) {
      var t = kept.transaction('entries', 'readwrite');
      var keptAt = new Date();
      aside.forEach(function (a) {
        t.objectStore('entries').add({ key: a.key, entry: a.value, reason: a.reason, keptAt: keptAt });
      });
      return finished(t).then(function () {
        kept.close();
        var out = database.transaction(kFiles, 'readwrite');
        aside.forEach(function (a) { out.objectStore(kFiles).delete(a.key); });
        return finished(out);
      });
    }).then(function () {
      aside.forEach(function (a) { store.keptAside.push({ key: a.key, reason: a.reason }); });
      return true;
    }, function (error) {
      console.warn('Stored progress that cannot be read could not be kept aside (' + describe(error) +
                   '): it stays as it is, and is not loaded');
      aside.forEach(function (a) { held[a.key] = true; });
      return false;
    });
  }

  // What the folder held at the last save, by file name: a save writes only
  // what changed since, and takes out what went.
  var savedFiles = {};
  // Keys of entries that could not be kept aside: never written over.
  var held = {};

  function loadFolder() {
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      return Promise.resolve('this browser keeps no data for pages (no IndexedDB)');
    }
    return openFiles().then(function (db) {
      database = db;
      var t = db.transaction(kFiles, 'readonly');
      var files = t.objectStore(kFiles);
      return Promise.all([request(files.getAllKeys()), request(files.getAll())]);
    }).then(function (found) {
      var sorted = sortEntries(found[0], found[1]);
      return keepAside(sorted.aside).then(function () {
        // Without its store file the game starts afresh; without anything
        // else, it has the rest.
        if (sorted.storeGone) tell('StartedAfresh');
        else if (sorted.aside.length) tell('KeptAside');
        FS.mkdir(kFolder);
        Object.keys(sorted.good).forEach(function (name) {
          var value = sorted.good[name].value;
          FS.writeFile(kFolder + '/' + name, value.contents);
          var time = value.timestamp.getTime();
          FS.utime(kFolder + '/' + name, time, time);
          savedFiles[name] = value.contents;
        });
        return null;
      });
    }).catch(function (error) {
      return describe(error);
    });
  }

  // --- saving --------------------------------------------------------------

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  var saving = null;  // the save in flight, if any

  function saveFolder(done) {
    var upTo = journal.next - 1;
    var now = {}, changed = [], gone = [];
    try {
      FS.readdir(kFolder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = kFolder + '/' + name;
        if (!FS.isFile(FS.stat(path).mode)) return;
        now[name] = FS.readFile(path);
        if (!sameBytes(now[name], savedFiles[name])) changed.push(name);
      });
      Object.keys(savedFiles).forEach(function (name) { if (!(name in now)) gone.push(name); });
    } catch (error) {
      return failed(done, error);
    }
    (database ? Promise.resolve(database) : openFiles()).then(function (db) {
      database = db;
      var t = db.transaction(kFiles, 'readwrite');
      var files = t.objectStore(kFiles);
      var time = new Date();
      changed.forEach(function (name) {
        if (held[kFolder + '/' + name]) return;
        files.put({ timestamp: time, mode: kFileMode, contents: now[name] }, kFolder + '/' + name);
      });
      gone.forEach(function (name) { if (!held[kFolder + '/' + name]) files.delete(kFolder + '/' + name); });
      return finished(t);
    }).then(function () {
      savedFiles = now;
      journalSavedUpTo(upTo);
      store.saved++;
      done(true);
    }, function (error) {
      // The browser may have closed the database (its storage cleared): open
      // it again at the next try.
      database = null;
      failed(done, error);
    });
  }

  function failed(done, error) {
    store.failedSaves++;
    store.lastFailure = describe(error);
    console.warn('Progress could not be saved in this browser just now (' + store.lastFailure +
                 '); it is kept and saved at the next try');
    done(false);
  }

  // --- the session, the lock, the start ------------------------------------

  // Whether the browser keeps the page's storage beyond the session; asks it
  // to keep it where it can.
  function askToKeep() {
    var storage = navigator.storage;
    if (!storage) return Promise.resolve();
    var asked = typeof storage.persist === 'function'
        ? storage.persist().then(function (kept) { store.persisted = kept; }, function () {})
        : Promise.resolve();
    return asked.then(function () {
      if (store.persisted || typeof storage.estimate !== 'function') return;
      return storage.estimate().then(function (e) {
        if (typeof e.quota === 'number' && e.quota < kSessionQuota) tell('SessionOnly');
      }, function () {});
    });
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

  function openProgress() {
    return takeProgressLock().then(function (kept) {
      if (!kept) {
        tell('OpenElsewhere');
        store.note = 'the game is open in another tab, which keeps the progress: this tab plays from memory';
        return;
      }
      return askToKeep().then(loadFolder).then(function (failure) {
        if (failure) {
          tell('CannotSave');
          store.note = 'progress cannot be kept in this browser (' + failure + '): it lasts until the page closes';
          return;
        }
        readJournal();
        store.folder = kFolder;
      });
    }).catch(function (error) {
      tell('CannotSave');
      store.note = 'progress cannot be kept in this browser (' + describe(error) + '): it lasts until the page closes';
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    addRunDependency('truck-progress');
    openProgress().then(function () { removeRunDependency('truck-progress'); });
  }]);
})();
