// The page's loop: starts the game once the saved progress is loaded, steps it with
// requestAnimationFrame while something moves, sleeps until its next wake when nothing does,
// stops while the tab is hidden, and writes the saved progress back to IndexedDB.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("game");
  const status = document.getElementById("status");
  const markersOut = params.get("markers") === "1" ? document.getElementById("markers") : null;
  const layoutOut = params.get("layout") === "1" ? document.getElementById("layout") : null;
  const eventsOut = document.getElementById("events");
  // &screens=1: the catalogue's screens on demand (window.ClearwayScreens), for tests.
  const screens = params.get("screens") === "1";
  const { CanvasRenderer, TextMeasure } = window.ClearwayCanvas;
  const metrics = new TextMeasure();
  const renderer = new CanvasRenderer(canvas, "assets/", metrics);
  const audio = new window.ClearwayAudio.PageAudio("assets/", (clip, seconds) => {
    if (!M) return;
    const p = cstr(clip);
    M._cw_clip_length(p, seconds);
    M._free(p);
  }, (clip) => (M ? M.readAsset(clip + ".ogg") : null));

  // Keys the game knows (engine/input/InputEvents.h, Key).
  const Keys = { Escape: 1, Enter: 3, Backspace: 4, ArrowLeft: 5, ArrowRight: 6, ArrowUp: 7, ArrowDown: 8, Tab: 9, " ": 10,
    F1: 13, F2: 14, F3: 15 };
  const BACK = 2, LETTER = 11, DIGIT = 12;

  let M = null; // the module once it runs
  let started = false, hidden = document.hidden;
  let scheduled = 0, fallback = 0, timer = 0, last = 0, slept = false;
  let syncing = false, syncAgain = false, syncedStamp = -1;
  const counts = { steps: 0, drawn: 0, firstFrameMs: 0 }; // for tests: an idle page neither steps nor draws
  const frameMs = []; // the last frames' step and draw times, for the budgets page

  const message = document.getElementById("message");
  const progress = document.getElementById("progress");

  function fail(text) {
    message.textContent = text;
    progress.hidden = true;
    status.hidden = false;
    canvas.hidden = true;
  }

  // The loading bar: the wasm's bytes (fetched by the page) and the data's (reported by the glue).
  const loading = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = loading.wasm[0] + loading.data[0], total = loading.wasm[1] + loading.data[1];
    if (total > 0) progress.firstElementChild.style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
  }

  // The wasm's bytes, counted as they come where the server says how many there are.
  // The module with the catalogue's sample screens only for &screens=1.
  const moduleName = screens ? "clearway_screens" : "clearway";
  async function fetchWasm() {
    const r = await fetch(moduleName + ".wasm");
    if (!r.ok) throw new Error(moduleName + ".wasm: HTTP " + r.status);
    const total = Number(r.headers.get("Content-Length")) || 0;
    if (!r.body || !total) return r.arrayBuffer();
    loading.wasm = [0, total];
    const bytes = new Uint8Array(total);
    const reader = r.body.getReader();
    for (let at = 0; ; ) {
      const { done, value } = await reader.read();
      if (done) return bytes.buffer.slice(0, at);
      if (at + value.length > bytes.length) throw new Error(moduleName + ".wasm: more bytes than announced");
      bytes.set(value, at);
      at += value.length;
      loading.wasm[0] = at;
      showProgress();
    }
  }

  window.Module = {
    canvas,
    print: (t) => console.log(t),
    printErr: (t) => console.log(t),
    onAbort: (what) => fail("The game stopped: " + what),
    clearway: {
      measure: (text, size, bold, language) => metrics.measure(text, size, bold, language),
      lineHeight: (size) => metrics.lineHeight(size),
      marker: (line) => {
        if (markersOut) markersOut.textContent += line + "\n";
      },
      layout: (text) => {
        if (layoutOut) layoutOut.textContent += text;
      },
      open: (url) => window.open(url, "_blank", "noopener"),
      event: (method, json) => {
        console.log("analytics", json);
        const li = document.createElement("li");
        li.textContent = json;
        eventsOut.appendChild(li);
        while (eventsOut.childElementCount > 200) eventsOut.firstElementChild.remove();
      },
      vibrate: (ms) => navigator.vibrate && navigator.vibrate(ms),
      // For tests: every write so far has reached IndexedDB.
      saved: () => !syncing && !syncAgain && syncedStamp === M.dataStamp(),
      counts: () => Object.assign({}, counts),
      frameTimes: () => frameMs.slice(),
      audio,
    },
    // Compiled at once from bytes fetched by the page: a compile running in the background would
    // let headless Chromium's virtual time run out before the game starts (--dump-dom).
    // The glue's word on the data package: "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m) {
        loading.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    instantiateWasm: (imports, done) => {
      fetchWasm()
        .then((bytes) => {
          const module = new WebAssembly.Module(bytes);
          done(new WebAssembly.Instance(module, imports), module);
        })
        .catch((e) => fail("The game could not load: " + e.message));
      return {};
    },
    onRuntimeInitialized: () => {
      M = window.Module;
      // The faces the first frame's texts need, so widths are measured with them.
      const lang = screens ? "all" : (params.get("lang") || navigator.language || "en").slice(0, 2).toLowerCase();
      const faces = ['32px "Material Icons"', '32px "Noto Sans"', 'bold 32px "Noto Sans"'];
      if (lang === "hi" || lang === "all") faces.push('32px "Noto Sans Devanagari"', 'bold 32px "Noto Sans Devanagari"');
      if (lang === "ja" || lang === "all") faces.push('32px "Noto Sans CJK JP"', 'bold 32px "Noto Sans CJK JP"');
      if (lang === "ko" || lang === "all") faces.push('32px "Noto Sans CJK KR"', 'bold 32px "Noto Sans CJK KR"');
      Promise.allSettled(faces.map((f) => document.fonts.load(f))).finally(params.get("bench") === "grow" ? bench : start);
    },
  };

  // Where the game cannot run, the page says why instead of showing a blank canvas. A probe
  // that never answers (some browsers' storage can hang, and headless virtual time runs past it)
  // must not hold the game back: after a second and a half the game starts, and a write that
  // fails later still shows the save-failed tip.
  function storageMissing() {
    const probe = new Promise((resolve) => {
      let req;
      try {
        req = window.indexedDB && indexedDB.open("clearway-probe");
      } catch (e) {
        resolve(true);
        return;
      }
      if (!req) {
        resolve(true);
        return;
      }
      req.onsuccess = () => {
        req.result.close();
        resolve(false);
      };
      req.onerror = () => resolve(true);
      req.onblocked = () => resolve(false);
    });
    return Promise.race([probe, new Promise((resolve) => setTimeout(() => resolve(false), 1500))]);
  }
  (async () => {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.Module !== "function") {
      fail("This browser cannot run the game: WebAssembly is turned off or not supported. " +
        "Turn it on, or open the game in a current browser.");
      return;
    }
    if (await storageMissing()) {
      fail("This browser does not let the game keep your progress: site storage is turned off " +
        "(for example in a private window). Allow storage for this site and reload.");
      return;
    }
    const glue = document.createElement("script");
    glue.src = moduleName + ".js";
    glue.onerror = () => fail("The game could not load: " + moduleName + ".js did not arrive.");
    document.body.appendChild(glue);
  })();

  function cstr(s) {
    const n = M.lengthBytesUTF8(s) + 1, p = M._malloc(n);
    M.stringToUTF8(s, p, n);
    return p;
  }

  // Shows a catalogue screen after `frames` steps of 1/60 s, as `--screen NAME --frames N` does,
  // drawn once its pictures have come. Resolves to null or the game's message.
  async function showScreen(name, language, frames) {
    const n = cstr(name), l = cstr(language);
    const err = M._cw_screen(n, l);
    M._free(n);
    M._free(l);
    if (err) return M.UTF8ToString(err);
    let ptr = 0;
    for (let k = 0; k < frames; ++k) ptr = M._cw_frame(1 / 60) || ptr;
    const draw = () => {
      const floats = M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + M._cw_frame_floats());
      const sp = M._cw_frame_strings();
      renderer.draw(floats, M.HEAPU8.subarray(sp, sp + M._cw_frame_strings_size()));
    };
    draw();
    await renderer.picturesLoaded();
    draw();
    return null;
  }

  function checkScreen() {
    return M.UTF8ToString(M._cw_check_screen()).split("\n").filter((l) => l).map((l) => JSON.parse(l));
  }

  function start() {
    if (screens) {
      resize();
      status.hidden = true;
      window.ClearwayScreens = { show: showScreen, check: checkScreen };
      return;
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    resize();
    const level = cstr(params.has("level") ? params.get("level") : "");
    const lang = cstr(params.get("lang") || navigator.language || "en");
    const err = M._cw_start(level, lang, markersOut ? 1 : 0, layoutOut ? 1 : 0);
    M._free(level);
    M._free(lang);
    if (err) {
      fail(M.UTF8ToString(err));
      return;
    }
    started = true;
    status.hidden = true;
    renderer.onImageLoaded = () => {
      M._cw_resize(canvas.clientWidth, canvas.clientHeight, window.devicePixelRatio || 1); // redraw with it
      wake();
    };
    wake();
  }

  // The frame benchmark (tools/web/budgets.sh): the largest board with every line growing, drawn
  // frame after frame instead of the game; &flush=1 reads a pixel back so the canvas's drawing is
  // counted too. The milliseconds of each frame end up in window.clearwayBench.
  function bench() {
    status.hidden = true;
    const flush = params.get("flush") === "1", count = Number(params.get("frames")) || 300;
    const ctx = canvas.getContext("2d");
    const ms = [];
    let n = 0;
    const step = () => {
      const began = performance.now();
      const ptr = M._cw_bench_frame((n % 90) / 90);
      const floats = M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + M._cw_frame_floats());
      const sp = M._cw_frame_strings();
      renderer.draw(floats, M.HEAPU8.subarray(sp, sp + M._cw_frame_strings_size()));
      if (flush) ctx.getImageData(0, 0, 1, 1);
      ms.push(performance.now() - began);
      if (++n < count) requestAnimationFrame(step);
      else window.clearwayBench = { ms: ms.slice(1), width: canvas.width, height: canvas.height }; // the first fills caches
    };
    requestAnimationFrame(step);
  }

  function resize() {
    if (!M) return;
    M._cw_resize(canvas.clientWidth, canvas.clientHeight, window.devicePixelRatio || 1);
    wake();
  }

  // Saved progress back to IndexedDB: at most one write at a time, again if more came meanwhile.
  function sync(force) {
    if (!M) return;
    const stamp = M.dataStamp();
    if (!force && stamp === syncedStamp) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    M.syncData((err) => {
      syncing = false;
      if (err) {
        console.warn("clearway: saving to the browser failed:", err);
        M._cw_save_failed();
        wake();
      } else {
        syncedStamp = stamp;
      }
      if (syncAgain) {
        syncAgain = false;
        sync(false);
      }
    });
  }

  // The next frame: the display's, or a timer's where no display frames come (headless Chromium
  // under virtual time), whichever is first.
  function schedule() {
    scheduled = requestAnimationFrame(frame);
    fallback = setTimeout(() => frame(performance.now()), 100);
  }

  function frame(now) {
    cancelAnimationFrame(scheduled);
    clearTimeout(fallback);
    scheduled = 0;
    if (!started || hidden) return;
    // A stall is clamped; a planned sleep is not, so a timer due after it is due when it ends.
    const elapsed = Math.max(0, (now - last) / 1000);
    const dt = !last ? 1 / 60 : slept ? elapsed : Math.min(0.1, elapsed);
    last = now;
    slept = false;
    const began = performance.now();
    const ptr = M._cw_frame(dt);
    counts.steps++;
    if (ptr) {
      counts.drawn++;
      const floats = M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + M._cw_frame_floats());
      const sp = M._cw_frame_strings();
      const strings = M.HEAPU8.subarray(sp, sp + M._cw_frame_strings_size());
      renderer.draw(floats, strings);
      frameMs.push(performance.now() - began);
      if (frameMs.length > 600) frameMs.shift();
      if (counts.drawn === 1) {
        counts.firstFrameMs = performance.now();
        audio.preload(); // after the first frame: sound must not hold the game back
      }
    }
    sync(false);
    // Busy while the picture changes (a component moving things in its Update) or a wake is due.
    const next = M._cw_next_wake();
    if (ptr || next <= 1 / 60) {
      schedule();
    } else {
      // Idle: nothing moves until then, unless the player does something.
      clearTimeout(timer);
      timer = setTimeout(wake, Math.min(next, 3600) * 1000);
      slept = true;
    }
  }

  function wake() {
    clearTimeout(timer);
    if (!scheduled && started && !hidden) schedule();
  }

  // The first gesture, and each after the browser's Back was used: the page may sound, and an
  // entry in the history lets the next Back reach the game (browsers skip entries a page added
  // without a gesture).
  let backArmed = false;
  function gesture() {
    audio.unlock();
    if (!backArmed && started) {
      history.pushState({ clearwayBack: true }, "");
      backArmed = true;
    }
  }
  // The browser's Back is the game's back key: it closes the top pop-up. A second Back with no
  // gesture between leaves the page.
  window.addEventListener("popstate", () => {
    if (!backArmed || !started) return;
    backArmed = false;
    M._cw_key(BACK, 0, 1, 0, 0);
    M._cw_key(BACK, 0, 0, 0, 0);
    wake();
  });

  function point(e) {
    const r = canvas.getBoundingClientRect(), k = window.devicePixelRatio || 1;
    return [(e.clientX - r.left) * k, (e.clientY - r.top) * k];
  }
  // The mouse is pointer 0; fingers and pens take the lowest free number from 1, as the desktop
  // numbers touch fingers, so two fingers are 1 and 2 whatever ids the browser gives them.
  const slots = []; // slot - 1 -> pointerId, or undefined when free
  function slotOf(e, create) {
    if (e.pointerType === "mouse") return 0;
    const at = slots.indexOf(e.pointerId);
    if (at >= 0) return at + 1;
    if (!create) return -1;
    let free = slots.findIndex((id) => id === undefined);
    if (free < 0) free = slots.length;
    slots[free] = e.pointerId;
    return free + 1;
  }
  const phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  for (const type of Object.keys(phases)) {
    canvas.addEventListener(type, (e) => {
      if (!started) return;
      if (type === "pointermove" && e.buttons === 0 && e.pointerType === "mouse") return;
      // A touch counts as a gesture only once lifted: unlock on both.
      if (type === "pointerdown" || type === "pointerup") gesture();
      if (type === "pointerdown") canvas.setPointerCapture(e.pointerId);
      const id = slotOf(e, type === "pointerdown");
      if (id < 0) return; // a finger that went down before the game started
      if (phases[type] >= 2 && id > 0) slots[id - 1] = undefined;
      const [x, y] = point(e);
      M._cw_pointer(id, phases[type], x, y);
      e.preventDefault();
      wake();
    });
  }
  canvas.addEventListener(
    "wheel",
    (e) => {
      if (!started) return;
      const [x, y] = point(e);
      M._cw_wheel(x, y, -Math.sign(e.deltaY));
      e.preventDefault();
      wake();
    },
    { passive: false },
  );
  function key(e, down) {
    if (!started) return;
    if (down) gesture();
    let code = Keys[e.key] || 0, ch = 0;
    if (!code && e.key.length === 1) {
      const c = e.key.toLowerCase();
      if (c >= "a" && c <= "z") (code = LETTER), (ch = c.charCodeAt(0));
      else if (c >= "0" && c <= "9") (code = DIGIT), (ch = c.charCodeAt(0));
    }
    if (code) {
      M._cw_key(code, ch, down ? 1 : 0, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0);
      if (code === Keys.Escape || code === Keys.Tab || code === Keys[" "]) e.preventDefault();
    }
    if (down && e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
      const p = cstr(e.key);
      M._cw_text(p);
      M._free(p);
    }
    wake();
  }
  window.addEventListener("keydown", (e) => key(e, true));
  window.addEventListener("keyup", (e) => key(e, false));
  // A turned phone or a resized window refits the game as the desktop's window does.
  window.addEventListener("resize", resize);
  if (window.screen && screen.orientation) screen.orientation.addEventListener("change", resize);
  else window.addEventListener("orientationchange", resize);
  document.addEventListener("visibilitychange", () => {
    hidden = document.hidden;
    if (M && started) M._cw_visibility(hidden ? 0 : 1);
    audio.visible(!hidden);
    if (hidden) sync(true);
    last = 0;
    wake();
  });
  window.addEventListener("pagehide", () => sync(true));
})();
