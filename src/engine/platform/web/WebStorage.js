// The data directory on IndexedDB (WebStorage.h): loaded before main runs, copied back on each
// Module.plungePersist(), every few seconds for the event log, and when the page is hidden or
// left. Without IndexedDB, or when the browser refuses it, the game plays on a folder in memory
// and Module.plungeStorage(false) lets the page say that progress won't be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/data';
  var batchMilliseconds = 10000;
  var kept = typeof indexedDB !== 'undefined';
  var copying = false;
  var again = false;
  function report() {
    if (Module.plungeStorage) Module.plungeStorage(kept);
  }
  function persist() {
    if (!kept) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('plunge: progress could not be saved (' + error + ')');
      if (again) {
        again = false;
        persist();
      }
    });
  }
  FS.mkdir(dir);
  if (!kept) {
    report();
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('plunge-data');
  FS.syncfs(true, function (error) {
    if (error) {
      kept = false;
      console.warn('plunge: no stored progress can be read (' + error + '); this visit will not be kept');
    }
    report();
    Module.plungePersist = persist;
    setInterval(persist, batchMilliseconds);
    document.addEventListener('visibilitychange', persist);
    window.addEventListener('pagehide', persist);
    removeRunDependency('plunge-data');
  });
});
