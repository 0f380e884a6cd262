// The page's side of the game (src/platform/backend/web/BrowserPage is the game's side), put in
// front of riddlebox.js.
//
// In a browser the data folder lives on IDBFS: it is loaded from IndexedDB before main runs, and
// nothing reaches IndexedDB until a save. The game asks for one after every preference write;
// the page saves too when it is hidden or closed (the last moments a page can count on). A save
// is one IndexedDB transaction holding every file changed since the last save that got through,
// issued at once (the database stays open from the load), so a page closed a frame later has
// already handed it over; saves asked for while one runs are transactions of their own, which
// IndexedDB applies in order, so no write is lost to a save already under way. Each save's
// outcome goes back to the game: a refused one (IndexedDB blocked or full) shows the same toast
// as a full disk.
//
// Under node (the headless scenario runs) the folders named on the command line and the current
// folder are the host's own (NODEFS), so a run's data folder outlives it as on a desktop.
var Module = typeof Module !== 'undefined' ? Module : {};

// riddlebox.data sits beside riddlebox.js, wherever node is started.
if (typeof process === 'object' && typeof require === 'function' && !Module.locateFile) {
  Module.locateFile = function (name) {
    return require('path').join(__dirname, name);
  };
}

(function () {
  var dataFolder = '/home/web_user/.local/share/riddlebox';
  var saved = null;  // path -> modification time (ms) of what IndexedDB holds

  function report(ok) {
    if (Module.calledRun && Module._riddlebox_storage_saved) Module._riddlebox_storage_saved(ok ? 1 : 0);
  }

  function times(entries) {
    var out = {};
    Object.keys(entries).forEach(function (path) { out[path] = entries[path].timestamp.getTime(); });
    return out;
  }

  function save() {
    if (!Module.riddleboxStorage) return;
    var mount = FS.lookupPath(dataFolder).node.mount;
    IDBFS.getLocalSet(mount, function (error, local) {
      if (error) return report(false);
      var now = times(local.entries);
      var known = saved || {};
      var put = Object.keys(now).filter(function (p) { return known[p] !== now[p]; }).sort();
      var gone = Object.keys(known).filter(function (p) { return !(p in now); });
      if (!put.length && !gone.length) return;
      IDBFS.getDB(mount.mountpoint, function (error, db) {
        var transaction;
        try {
          if (error) throw error;
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          put.forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (error, entry) {
              if (error) throw error;
              store.put(entry, path);
            });
          });
          gone.forEach(function (path) { store.delete(path); });
        } catch (e) {
          console.warn('riddlebox: progress not saved: ' + e);
          if (transaction) transaction.abort();
          return report(false);
        }
        transaction.oncomplete = function () {
          saved = Object.assign(saved || {}, now);
          gone.forEach(function (path) { delete saved[path]; });
          report(true);
        };
        transaction.onabort = function () {
          console.warn('riddlebox: progress not saved: ' + transaction.error);
          report(false);
        };
      });
    });
  }
  Module.riddleboxSave = save;

  function mountHostFolders() {
    var path = require('path');
    var fs = require('fs');
    var mounted = {};
    function mount(folder) {
      if (!folder || folder === '/' || mounted[folder]) return;
      mounted[folder] = true;
      FS.mkdirTree(folder);
      FS.mount(NODEFS, { root: folder }, folder);
    }
    // The nearest folder of `p` that exists on the host (a data folder may not exist yet).
    function existing(p) {
      var folder = p;
      while (folder !== '/' && !fs.existsSync(folder)) folder = path.dirname(folder);
      return folder;
    }
    var cwd = process.cwd();
    mount(cwd);
    process.argv.slice(2).forEach(function (argument) {
      if (!path.isAbsolute(argument)) return;
      var folder = existing(argument);
      if (folder !== argument || !fs.statSync(folder).isDirectory()) folder = existing(path.dirname(argument));
      mount(folder);
    });
    FS.chdir(cwd);
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    if (ENVIRONMENT_IS_NODE) {
      mountHostFolders();
      return;
    }
    FS.mkdirTree(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    Module.riddleboxStorage = true;
    addRunDependency('riddlebox-data-folder');
    FS.syncfs(true, function (error) {
      // Blocked storage (a private window, a refused permission): the game plays, in memory,
      // and its first save says so.
      if (error) console.warn('riddlebox: saved progress not loaded: ' + error);
      else IDBFS.getLocalSet(FS.lookupPath(dataFolder).node.mount, function (e, local) { if (!e) saved = times(local.entries); });
      removeRunDependency('riddlebox-data-folder');
    });
  });

  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') save();
    });
    window.addEventListener('pagehide', save);
  }
})();
