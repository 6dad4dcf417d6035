// Runs inside the module before main: the saved progress folder is loaded from IndexedDB first.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("clearway-data");
  var loading = true;
  FS.syncfs(true, function (err) {
    loading = false;
    if (err) console.warn("clearway: saved progress could not be read:", err);
    removeRunDependency("clearway-data");
  });
  // Headless Chromium's virtual time (--virtual-time-budget) does not wait for IndexedDB: keep
  // some real work going there until the saved progress has come, or the budget runs out first.
  if (/HeadlessChrome/.test(navigator.userAgent)) {
    (function spin() {
      if (!loading) return;
      for (var k = 0, x = 0; k < 3e6; ++k) x += k;
      setTimeout(spin, 4);
    })();
  }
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
// For web/audio.js: a file of the game's data as an ArrayBuffer of its own, or null.
Module.readAsset = function (path) {
  try {
    var bytes = FS.readFile("/assets/" + path);
    return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  } catch (e) {
    return null;
  }
};
