// SPDX-License-Identifier: MIT
// The program's side of the page, built into vorpel.js ahead of Emscripten's runtime: the
// browser's storage under /vorpel, the queue of the page's events that the program's polls take
// (src/platform/web/web_input.cpp), and the ways the program gives the thread back to the
// browser. The page (page.js) makes Module.vorpel with the canvas's procedures before this runs.

Module.vorpel = Module.vorpel || {};

(function (vorpel) {
  // The storage: /vorpel/pictures is the working folder, /vorpel/state the program's state
  // between visits (its recovery files). Both live in the browser's IndexedDB.
  const storage = '/vorpel';
  const pictures = storage + '/pictures';

  vorpel.events = vorpel.events || [];
  vorpel.uploads = vorpel.uploads || [];
  vorpel.storageFailed = false;
  vorpel.firstVisit = false;

  // --- Waking the program

  let wake = null;  // ends the program's sleep, while it sleeps
  vorpel.sleeping = false;

  vorpel.wakeProgram = function () {
    if (wake) wake();
  };

  vorpel.sleep = function (milliseconds) {
    return new Promise(function (resolve) {
      vorpel.sleeping = true;
      const timer = setTimeout(done, milliseconds);
      function done() {
        clearTimeout(timer);
        wake = null;
        vorpel.sleeping = false;
        resolve();
      }
      wake = done;
      // An event that came while the program ran: it is taken at once.
      if (vorpel.events.length > 0 || vorpel.uploads.length > 0) done();
    });
  };

  // A task of its own that runs as soon as the browser has run what waits before it; a timer
  // would wait at least 4 ms once nested.
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = function () {
    const resolve = yielded.shift();
    if (resolve) resolve();
  };
  vorpel.yieldOnce = function () {
    return new Promise(function (resolve) {
      yielded.push(resolve);
      channel.port2.postMessage(0);
    });
  };

  // --- The storage

  // One sync at a time: two that overlap could each take the other's files for gone.
  let syncs = Promise.resolve();
  let syncWanted = false;

  function serialise(original) {
    return function (mount, populate, callback) {
      syncs = syncs.then(function () {
        return new Promise(function (resolve) {
          original.call(IDBFS, mount, populate, function (error) {
            if (error) {
              vorpel.storageFailed = true;
              if (vorpel.storageFailure) vorpel.storageFailure(error);
            }
            callback(error);
            resolve();
          });
        });
      });
    };
  }

  // The program syncs what it saves (fsync reaches the storage); a deletion or a rename, which
  // it does not sync, is carried over a moment later.
  function syncSoon() {
    if (syncWanted) return;
    syncWanted = true;
    setTimeout(function () {
      syncWanted = false;
      FS.syncfs(false, function () {});
    }, 0);
  }

  function watchChanges() {
    for (const name of ['unlink', 'rename', 'rmdir', 'mkdir']) {
      const original = FS[name];
      FS[name] = function (path) {
        const result = original.apply(FS, arguments);
        if (String(path).startsWith(storage)) syncSoon();
        return result;
      };
    }
  }

  function mountStorage() {
    IDBFS.syncfs = serialise(IDBFS.syncfs);
    FS.mkdir(storage);
    FS.mount(IDBFS, {}, storage);
    addRunDependency('vorpel-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        vorpel.storageFailed = true;
        if (vorpel.storageFailure) vorpel.storageFailure(error);
      }
      watchChanges();
      removeRunDependency('vorpel-storage');
    });
  }

  // On the first visit the working folder is made, with the sample pictures in it.
  function seedPictures() {
    if (FS.analyzePath(pictures).exists) return;
    vorpel.firstVisit = true;
    FS.mkdir(pictures);
    for (const name of FS.readdir('/data/samples')) {
      const path = '/data/samples/' + name;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      FS.writeFile(pictures + '/' + name, FS.readFile(path));
    }
    // The new folder's sync, set off by its mkdir, carries the pictures too.
  }

  // --- The working folder for the page's buttons

  vorpel.files = {
    // The names of the folder's files, sorted; the program's own temporary files left out.
    list: function () {
      if (!FS.analyzePath(pictures).exists) return [];
      return FS.readdir(pictures)
        .filter(function (name) {
          if (name.startsWith('.')) return false;
          return FS.isFile(FS.stat(pictures + '/' + name).mode);
        })
        .sort();
    },
    exists: function (name) {
      return FS.analyzePath(pictures + '/' + name).exists;
    },
    read: function (name) {
      return FS.readFile(pictures + '/' + name);
    },
  };

  vorpel.upload = function (name, bytes, replace) {
    vorpel.uploads.push({ name: name, bytes: bytes, replace: replace });
    vorpel.wakeProgram();
  };

  Module.preRun = (Module.preRun || []).concat([mountStorage]);
  const initialised = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    seedPictures();
    if (initialised) initialised();
  };
  Module.arguments = [pictures];
})(Module.vorpel);
