// Runs inside the module before main: the saved progress folder is loaded from IndexedDB first.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("clearway-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("clearway: saved progress could not be read:", err);
    removeRunDependency("clearway-data");
  });
});
// For web/main.js: the mirror written back to IndexedDB.
Module.syncData = function (done) {
  FS.syncfs(false, done);
};
Module.dataStamp = function () {
  var stamp = 0;
  ["prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-journal"].forEach(function (name) {
    try {
      var st = FS.stat("/data/" + name);
      stamp += st.mtime.getTime() + st.size;
    } catch (e) {}
  });
  return stamp;
};
