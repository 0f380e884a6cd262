// The page's side of the game (src/platform/backend/web/BrowserPage is the game's side), put in
// front of riddlebox.js.
//
// In a browser the data folder lives on IDBFS: it is loaded from IndexedDB before main runs, and
// nothing reaches IndexedDB until a save. The game asks for one after every preference write;
// the page saves too when it is hidden or closed (the last moments a page can count on). A save
// asked for while one runs is queued and runs after it, so no write is lost to a save that had
// already read the files. Each save's outcome goes back to the game: a refused one (IndexedDB
// blocked or full) shows the same toast as a full disk.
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
  var saving = false;
  var again = false;

  function report(saved) {
    if (Module.calledRun && Module._riddlebox_storage_saved) Module._riddlebox_storage_saved(saved ? 1 : 0);
  }

  function save() {
    if (!Module.riddleboxStorage) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('riddlebox: progress not saved: ' + error);
      report(!error);
      if (again) {
        again = false;
        save();
      }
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
