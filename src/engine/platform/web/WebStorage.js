// The data directory on IndexedDB (WebStorage.h), in IDBFS's own layout: loaded by IDBFS before
// main runs; copied back by Module.plungePersist() after each preference write, every few seconds
// for the event log, and when the page is hidden or left. A copy puts every file changed since
// the last one in a single transaction, asked at once and committed at once, so the write is on
// its way before the game goes on: a tab killed right after keeps it. (IDBFS's own syncfs would
// first read what the database holds and write only after.) Without IndexedDB, or when the
// browser refuses it, the game plays on a folder in memory and Module.plungeStorage(false) lets
// the page say that progress won't be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/data';
  var batchMilliseconds = 10000;
  var kept = typeof indexedDB !== 'undefined';
  var copiedAt = 0; // Date.now() when the last copy began: files changed since are copied again
  var copied = {}; // path: true, what the database holds

  function warn(what, error) {
    console.warn('plunge: ' + what + ' (' + error + ')');
  }

  // Every file and folder under the data directory, as IDBFS lists them.
  function local() {
    var found = {};
    var folders = [dir];
    while (folders.length) {
      var folder = folders.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = PATH.join2(folder, name);
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) folders.push(path);
        found[path] = stat.mtime.getTime();
      });
    }
    return found;
  }

  function persist() {
    if (!kept) return;
    var since = copiedAt;
    var before = copied;
    copiedAt = Date.now();
    IDBFS.getDB(dir, function (error, db) {
      if (error) return warn('progress could not be saved', error);
      var now = local();
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      Object.keys(now).forEach(function (path) {
        // The same millisecond as the last copy's start may hold a write after it.
        if (before[path] && now[path] < since) return;
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (!error) store.put(entry, path);
        });
      });
      Object.keys(before).forEach(function (path) {
        if (!(path in now)) store.delete(path);
      });
      copied = {};
      Object.keys(now).forEach(function (path) {
        copied[path] = true;
      });
      transaction.onabort = function () {
        warn('progress could not be saved', transaction.error);
        copiedAt = 0; // the next copy takes every file again
        copied = {};
      };
      if (transaction.commit) transaction.commit();
    });
  }

  FS.mkdir(dir);
  if (!kept) {
    if (Module.plungeStorage) Module.plungeStorage(false);
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('plunge-data');
  FS.syncfs(true, function (error) {
    if (error) {
      kept = false;
      warn('no stored progress can be read; this visit will not be kept', error);
    } else {
      copiedAt = Date.now();
      Object.keys(local()).forEach(function (path) {
        copied[path] = true;
      });
    }
    if (Module.plungeStorage) Module.plungeStorage(kept);
    Module.plungePersist = persist;
    setInterval(persist, batchMilliseconds);
    document.addEventListener('visibilitychange', persist);
    window.addEventListener('pagehide', persist);
    removeRunDependency('plunge-data');
  });
});
