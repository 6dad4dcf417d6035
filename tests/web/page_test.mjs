// The game in Debian's Chromium, played by real mouse clicks as a player would:
//   1. a fresh profile opens on the home screen; its start button leads into level 1, which is
//      won by tapping the lines the board's rules let leave (positions from &layout=1), the
//      level-end screens answered, until level 2 starts;
//   2. after a reload the game is on level 2 (the progress came back from IndexedDB);
//   3. another fresh profile rests on the home screen (no frame drawn) and starts on level 1;
//   4. in play, the settings pop-up opens the privacy policy in a new tab and closes with Escape;
//      &lang=pt-BR is the locale the host reports; a write the browser refuses and a bad
//      level in the address are told in the page;
//   5. by touch: level 1 won by finger taps, sound only from the first tap on, the browser's
//      Back closing a pop-up, the MP3s where Vorbis is missing, a pinch zooming and a drag
//      panning the board, a turned phone refitting the canvas;
//   6. by touch in ja and in hi, side by side: the spin wheel spun, a theme bought with an ad
//      and picked, level 2 won, level 20 lost and revived through the ad stand-in, today's daily
//      challenge played from the home screen, the music playing throughout;
// and no page error shows up. Acts only on the game's markers (&markers=1), never after a
// fixed time. usage: node page_test.mjs URL OUTDIR
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

// The browser driver is one of web/package.json's tools.
const { chromium } = createRequire(new URL("../../web/package.json", import.meta.url))("playwright-core");

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error("usage: node page_test.mjs URL OUTDIR");
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const errors = [];
const WAIT_MS = 60000;
const strings = JSON.parse(fs.readFileSync(new URL("../../assets/Strings/strings.json", import.meta.url), "utf8"));

function chromiumPath() {
  for (const p of ["/usr/bin/chromium", "/usr/bin/chromium-browser"]) if (fs.existsSync(p)) return p;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

function fail(message) {
  throw new Error(message);
}

// What answers a screen at rest: a button by its reported name, or "wait" for one that goes by itself.
function answerOf(screen, wantStart) {
  switch (screen) {
    case "RewardNodeForce": return "claimBtn";
    case "RewardNode": return "nextBtn";
    case "ClickMaskNode": return "target";
    case "SpinNode": case "WithDrawGuideNode": case "RateNode": return "closeBtn";
    // Settings are opened and closed by the checks themselves: waiting lets the key they sent
    // reach the game before its close is looked for.
    case "PassLevelNode": case "ShowMoneyNode": case "SettingNode": return "wait";
    case "MainNode": return wantStart ? "startGameBtn" : "wait";
    default: fail("a screen the test does not expect opened: " + screen);
  }
}

class Game {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.cursor = 0;
    this.open = new Set();
    this.ready = [];
    this.started = 0;
    this.board = null; // the last lines_grown report once board_ready came
    this.gone = new Set();
    this.tap = (x, y) => page.mouse.click(x, y); // touch tests tap with a finger instead
    this.answer = answerOf; // a session that walks other screens answers them its own way
    this.seen = new Set(); // every screen opened since the caller last cleared it
  }

  async lines(id) {
    return (await this.page.textContent(id)).split("\n").filter((l) => l.length > 0);
  }

  // The next marker line, waiting for it.
  async next() {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
      const lines = await this.lines("#markers");
      if (lines.length > this.cursor) return lines[this.cursor++];
      if (Date.now() > deadline)
        fail(`${this.name}: no marker for ${WAIT_MS / 1000} s (open: ${[...this.open]}, ready: ${this.ready})`);
      await this.page.waitForTimeout(20);
    }
  }

  async layoutOf(predicate) {
    const lines = (await this.lines("#layout")).map((l) => JSON.parse(l)).filter(predicate);
    return lines[lines.length - 1];
  }

  async handle(line) {
    const space = line.indexOf(" ");
    const kind = space < 0 ? line : line.slice(0, space), name = space < 0 ? "" : line.slice(space + 1);
    if (kind === "level_started") this.started++;
    else if (kind === "board_ready") {
      this.board = await this.layoutOf((l) => l.event === "lines_grown");
      this.gone = new Set();
    } else if (kind === "screen_open") {
      this.open.add(name);
      this.seen.add(name);
    }
    else if (kind === "screen_ready") this.ready.push(name);
    else if (kind === "screen_close") this.ready = this.ready.filter((s) => s !== name);
    else if (kind === "screen_gone") {
      this.open.delete(name);
      this.ready = this.ready.filter((s) => s !== name);
    }
    return kind;
  }

  async press(screen, button) {
    const report = await this.layoutOf((l) => l.screen === screen && l.event === "screen_ready");
    const b = report && report.buttons.find((x) => x.name === button && x.interactable);
    if (!b) fail(`${this.name}: ${screen} has no pressable ${button} in the layout report`);
    await this.tap(b.x, b.y);
  }

  // The lines still on the board, each with whether it may leave: no cell of another line lies
  // ahead of its head.
  linesLeft() {
    const { width: w, height: h, lines } = this.board;
    const owner = new Map();
    for (const l of lines) if (!this.gone.has(l.id)) for (const [x, y] of l.cells) owner.set(x + "," + y, l.id);
    return lines.filter((l) => !this.gone.has(l.id)).map((l) => {
      const head = l.cells[0];
      let x = head[0] + l.dir[0], y = head[1] + l.dir[1], free = true;
      for (; x >= 0 && y >= 0 && x < w && y < h; x += l.dir[0], y += l.dir[1])
        if (owner.has(x + "," + y)) free = false;
      return { line: l, free };
    });
  }

  freeLine() {
    const found = this.linesLeft().find((l) => l.free);
    return found ? found.line : null;
  }

  blockedLines() {
    return this.linesLeft().filter((l) => !l.free).map((l) => l.line);
  }

  // One thing to do now: answer the latest screen at rest, or tap a free line.
  async act(wantStart, shots, play = true) {
    for (const screen of [...this.ready].reverse()) {
      const answer = this.answer(screen, wantStart);
      if (answer === "wait") continue;
      if (shots && shots[screen]) await this.page.screenshot({ path: path.join(out, shots[screen]) });
      await this.press(screen, answer);
      this.ready = this.ready.filter((s) => s !== screen);
      return true;
    }
    if (!play || this.open.size > 0 || !this.board) return false;
    const line = this.freeLine();
    if (!line) {
      if (this.gone.size !== this.board.lines.length) fail(`${this.name}: no line can leave, yet some are left`);
      this.board = null;
      return false;
    }
    await this.tap(line.x, line.y);
    this.gone.add(line.id);
    return true;
  }

  // Takes in the markers that came, waiting for none.
  async drain() {
    const lines = await this.lines("#markers");
    while (this.cursor < lines.length) await this.handle(lines[this.cursor++]);
  }

  // The screens that open until the goal holds, no line tapped meanwhile.
  async watch(goal) {
    this.seen = new Set();
    await this.until(goal, { play: false });
    return this.seen;
  }

  // Plays until the goal holds, acting after each marker and whenever nothing is pending.
  async until(goal, { wantStart = false, shots = null, play = true } = {}) {
    for (;;) {
      const lines = await this.lines("#markers");
      while (this.cursor < lines.length) await this.handle(lines[this.cursor++]);
      if (goal()) return;
      if (!(await this.act(wantStart && this.started === 0, shots, play))) await this.handle(await this.next());
    }
  }
}

async function openGame(context, name, query) {
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`${name}: page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`${name}: console error: ${m.text()}`);
  });
  await page.goto(url + "?markers=1&layout=1" + query);
  return new Game(page, name);
}

async function reload(game) {
  await game.page.reload();
  return new Game(game.page, game.name + " after reload");
}

// Starts from the home screen into a level; returns that level's number.
async function startFromHome(game, shots) {
  await game.until(() => game.board !== null && game.started > 0, { wantStart: true, shots });
  return game.board.level;
}

const browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--no-sandbox"] });

// Fingers on the page through the browser's own touch input (CDP), which it turns into pointer
// events as on a phone. Each step waits a little so the game sees the fingers move frame by frame.
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const lerp = (a, b, t) => a + (b - a) * t;
  return {
    tap: async (x, y) => {
      await send("touchStart", [[x, y]]);
      await send("touchEnd", []);
    },
    // Every finger from its start to its end point in steps, then all lifted.
    move: async (from, to, steps = 10) => {
      await send("touchStart", from);
      for (let k = 1; k <= steps; k++) {
        await page.waitForTimeout(40);
        await send("touchMove", from.map(([x, y], i) => [lerp(x, to[i][0], k / steps), lerp(y, to[i][1], k / steps)]));
      }
      await page.waitForTimeout(40);
      await send("touchEnd", []);
    },
  };
}
const camera = (page) =>
  page.evaluate(() => {
    const p = Module._cw_camera();
    return p ? Array.from(Module.HEAPF32.subarray(p >> 2, (p >> 2) + 3)) : null;
  });
const viewport = { width: 540, height: 960 };
const results = [];
function check(ok, what) {
  results.push(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) fail(what);
}
// The screens of the afternoon below and what answers them; a level's end as in answerOf.
function flowAnswer(screen, wantStart) {
  switch (screen) {
    case "GameOverNode": case "SpinNode": case "ThemeNode": case "ClickMaskNode": return "wait"; // pressed by name
    case "AdOverlayNode": return "wait"; // the ad stand-in ends by itself
    default: return answerOf(screen, wantStart);
  }
}

// The canvas's colours around every line's head, as one string: a theme recolours them.
const lineColours = (game) =>
  game.page.evaluate((heads) => {
    const canvas = document.getElementById("game");
    const scale = canvas.width / canvas.clientWidth;
    const g = canvas.getContext("2d");
    return heads.map(([x, y]) => Array.from(g.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data).join(",")).join(" ");
  }, game.board.lines.map((l) => [l.x, l.y]));

// One player's afternoon by touch in a language: the spin wheel spun, a theme picked, a level
// lost and revived by the ad stand-in, then won, and a day of the daily challenge played from
// the home screen, the music playing. Screenshots of play, a pop-up and home go to OUTDIR.
async function flows(lang) {
  const ctx = await browser.newContext({ viewport, hasTouch: true });
  const session = async (name, query) => {
    const g = await openGame(ctx, `${lang} ${name}`, `&lang=${lang}` + query);
    g.tap = (await fingers(g.page)).tap;
    g.answer = flowAnswer;
    return g;
  };
  let game = await session("play", "&level=2");
  const shot = (name) => game.page.screenshot({ path: path.join(out, `web-${lang}-${name}.png`) });
  // Level 2 shows the spin guide over the head bar; its target opens the wheel.
  await game.until(() => game.board !== null && game.ready.includes("ClickMaskNode"), { play: false });
  await shot("play");
  // The bar speaks the page's language (the game calls Indonesian "in").
  const hint = strings.Hint[lang === "id" ? "in" : lang];
  const drawn = await game.page.evaluate(() => {
    const p = Module._cw_frame_strings(), n = Module._cw_frame_strings_size();
    return new TextDecoder().decode(Module.HEAPU8.subarray(p, p + n));
  });
  check(drawn.includes(hint), `${lang}: the bottom bar reads ${JSON.stringify(hint)}`);
  await game.press("ClickMaskNode", "target");
  await game.watch(() => game.ready.includes("SpinNode"));
  await shot("spin");
  // The first spin is free: its pill (reported by its face) is the only one shown. The wheel
  // closes itself once it has stopped and paid, which no tap here asks for.
  const heardBefore = (await game.page.evaluate(() => Module.clearway.audio.state())).started;
  const spinStart = Date.now();
  await game.press("SpinNode", "Face");
  await game.watch(() => !game.open.has("SpinNode"));
  const spinSeconds = (Date.now() - spinStart) / 1000;
  const heardSpin = (await game.page.evaluate(() => Module.clearway.audio.state())).started;
  check(heardSpin >= heardBefore + 3, `${lang}: the wheel turns with its sounds and closes by itself (${heardSpin - heardBefore} clips)`);
  // The wheel turns 4.1 s, then waits 1 s, asleep, before it pays: a sleeping page that woke
  // to a 1/60 s step made that second last a minute.
  check(spinSeconds < 20, `${lang}: the wheel's pause after it stops takes game time, not a step per wake (${spinSeconds.toFixed(1)} s)`);

  // A theme bought with an ad, then worn: the lines change colour.
  const before = await lineColours(game);
  await game.tap(111, 48); // the theme button of the head bar
  await game.watch(() => game.ready.includes("ThemeNode"));
  await game.press("ThemeNode", "theme3");
  const bought = await game.watch(() => game.seen.has("AdOverlayNode") && !game.open.has("AdOverlayNode"));
  await game.press("ThemeNode", "theme3");
  await game.press("ThemeNode", "closeBtn");
  await game.watch(() => !game.open.has("ThemeNode"));
  const after = await lineColours(game);
  check(bought.has("AdOverlayNode") && before !== after,
    `${lang}: a locked theme bought with an ad and picked recolours the lines (${before} -> ${after})`);

  // Level 2 won by taps.
  await game.until(() => game.started > 1 && game.board !== null);
  check(game.board.level === 3, `${lang}: level 2 won by taps leads to level 3 (got ${game.board.level})`);
  await game.page.close();

  // Level 20 lost: blocked lines tapped until the hearts are gone. From level 16 on the continue
  // button plays an ad, then the same board goes on with full hearts.
  game = await session("level 20", "&level=20");
  await game.until(() => game.board !== null, { play: false });
  for (const l of game.blockedLines()) {
    await game.tap(l.x, l.y);
    // The bump plays out before the next tap; the last heart brings the loss screen.
    for (const until = Date.now() + 1500; Date.now() < until && !game.open.has("GameOverNode"); ) {
      await game.drain();
      await game.page.waitForTimeout(50);
    }
    if (game.open.has("GameOverNode")) break;
  }
  await game.watch(() => game.ready.includes("GameOverNode"));
  await shot("lost");
  await game.press("GameOverNode", "continueBtn");
  const revived = await game.watch(() => !game.open.has("GameOverNode"));
  check(revived.has("AdOverlayNode") && game.started === 1 && game.board.level === 20,
    `${lang}: the continue button plays the ad and goes on with the same board (${[...revived]}, ${game.started} started)`);
  await game.page.waitForFunction(() => Module.clearway.saved(), null, { timeout: WAIT_MS });
  await game.page.close();

  // The daily challenge opens at level 20: the home screen's challenge tab, today played.
  game = await session("challenge", "");
  await game.until(() => game.ready.includes("MainNode"));
  await shot("home");
  await game.press("MainNode", "tab0");
  // The page's button is not in the home screen's report (it was hidden when that came): it
  // sits above the tab bar, and today is chosen when the page opens.
  for (let tries = 0; game.started === 0; tries++) {
    if (tries === 20) fail(`${lang}: the challenge page's play button started nothing`);
    await game.tap(270, 802);
    await game.page.waitForTimeout(250);
    await game.drain();
  }
  await shot("challenge");
  await game.until(() => game.board !== null);
  game.seen = new Set();
  await game.until(() => game.board === null && game.ready.includes("PassLevelNode"));
  check(game.started === 1, `${lang}: today's challenge is won by taps and its end screen shows`);
  const heard = await game.page.evaluate(() => Module.clearway.audio.state());
  check(heard.unlocked && heard.context === "running" && heard.music !== null && heard.failed.length === 0,
    `${lang}: the music plays through the afternoon (${JSON.stringify(heard)})`);
  await ctx.close();
}

let failed = false;
try {
  const first = await browser.newContext({ viewport });
  let game = await openGame(first, "fresh profile", "");
  const level = await startFromHome(game, { MainNode: "web-home.png" });
  check(level === 1, `a fresh profile starts on level 1 (got ${level})`);
  await game.page.screenshot({ path: path.join(out, "web-play.png") });
  await game.until(() => game.started >= 2, { shots: { RewardNode: "web-level-end.png", RewardNodeForce: "web-level-end-force.png" } });
  await game.until(() => game.board !== null);
  check(game.board.level === 2, `winning level 1 by clicks leads to level 2 (got ${game.board.level})`);
  await game.page.waitForFunction(() => Module.clearway.saved(), null, { timeout: WAIT_MS });

  game = await reload(game);
  check((await startFromHome(game)) === 2, "after a reload the game is on level 2");
  // The browser refuses the next write back (a full quota): the player is told.
  await game.page.evaluate(() => {
    Module.syncData = (done) => setTimeout(() => done(new Error("QuotaExceededError")), 0);
    window.dispatchEvent(new Event("pagehide"));
  });
  await game.page.waitForFunction(() => {
    const p = Module._cw_frame_strings(), n = Module._cw_frame_strings_size();
    return new TextDecoder().decode(Module.HEAPU8.subarray(p, p + n)).includes("Progress could not be saved");
  }, null, { timeout: WAIT_MS });
  check(true, "a write the browser refuses shows the save-failed tip");
  await first.close();

  const second = await browser.newContext({ viewport });
  game = await openGame(second, "another fresh profile", "");
  // The home screen, once its opening has played: the page sleeps until the game's next timer
  // and draws nothing new. Something on it moves for a second now and then, so the
  // five seconds start once the page sleeps towards a wake more than five seconds away.
  await game.until(() => game.ready.includes("MainNode"));
  const counts = () => game.page.evaluate(() => Module.clearway.counts());
  let before = await counts();
  for (let settle = Date.now() + 30000; Date.now() < settle; ) {
    await game.page.waitForTimeout(500);
    const now = await counts();
    if (now.drawn === before.drawn && (await game.page.evaluate(() => Module._cw_next_wake())) > 5.5) break;
    before = now;
  }
  before = await counts();
  await game.page.waitForTimeout(5000);
  const after = await counts();
  check(after.drawn === before.drawn && after.steps - before.steps <= 6,
    `an idle home screen neither draws nor steps every frame (${after.steps - before.steps} steps, ` +
    `${after.drawn - before.drawn} drawn in 5 s)`);
  check((await startFromHome(game)) === 1, "another fresh profile starts on level 1 again");
  await second.close();

  const third = await browser.newContext({ viewport });
  game = await openGame(third, "escape", "&level=5");
  await game.until(() => game.board !== null);
  await game.page.mouse.click(50, 42); // the settings button of the head bar
  await game.until(() => game.ready.includes("SettingNode"));
  const [legal] = await Promise.all([third.waitForEvent("page", { timeout: WAIT_MS }), game.press("SettingNode", "privacyBtn")]);
  await legal.waitForLoadState();
  check(legal.url().endsWith("/assets/Legal/PrivacyPolicy.html") && (await legal.title()).length > 0,
    `the privacy policy opens in a new tab (${legal.url()})`);
  await legal.close();
  await game.page.bringToFront();
  await game.page.keyboard.press("Escape");
  await game.until(() => !game.open.has("SettingNode"));
  check(true, "Escape closes the settings pop-up");

  // The address's locale is the one the host reports: a Brazilian player's money is in reais.
  const pt = await openGame(third, "Portuguese", "&level=5&lang=pt-BR");
  await pt.until(() => pt.board !== null);
  const drawn = await pt.page.evaluate(() => {
    const p = Module._cw_frame_strings(), n = Module._cw_frame_strings_size();
    return new TextDecoder().decode(Module.HEAPU8.subarray(p, p + n));
  });
  check(drawn.includes("R$0.00"), "&lang=pt-BR reports Brazil: the money shows in reais" +
    (drawn.includes("R$0.00") ? "" : " (drawn: " + drawn.slice(0, 200) + ")"));

  const bad = await openGame(third, "bad level", "&level=abc");
  await bad.page.waitForFunction(() => !document.getElementById("status").hidden &&
    document.getElementById("status").textContent.includes("abc"), null, { timeout: WAIT_MS });
  check(true, "a bad level in the address shows a message in the page");
  await third.close();

  // As on a phone: level 1 won by finger taps, sound from the first tap on, the browser's Back
  // closing a pop-up, and a pinch and a drag moving the camera.
  const phone = await browser.newContext({ viewport, hasTouch: true });
  game = await openGame(phone, "touch", "&level=1");
  const finger = await fingers(game.page);
  game.tap = finger.tap;
  const sound = () => game.page.evaluate(() => Module.clearway.audio.state());
  await game.until(() => game.board !== null);
  await game.page.waitForFunction(() => Module.clearway.audio.state().decoded > 0, null, { timeout: WAIT_MS });
  let heard = await sound();
  // Headless Chromium lets any page sound; the page itself waits for the player's first tap.
  check(!heard.unlocked && heard.started === 0 && heard.music === null,
    `no sound before the first gesture (${JSON.stringify(heard)})`);
  await game.until(() => game.started >= 2 && game.board !== null);
  check(game.board.level === 2, `level 1 won by touch taps leads to level 2 (got ${game.board.level})`);
  await game.page.waitForFunction(() => {
    const s = Module.clearway.audio.state();
    return s.context === "running" && s.music !== null && s.started > 1;
  }, null, { timeout: WAIT_MS }).catch(() => {});
  heard = await sound();
  check(heard.unlocked && heard.context === "running" && heard.music === "Audio/BGM" && heard.started > 1 &&
    heard.failed.length === 0, `after the first tap the music plays and effects start (${JSON.stringify(heard)})`);


  // A browser without Vorbis (older Safari) gets the MP3s.
  await phone.addInitScript(() => {
    const can = HTMLMediaElement.prototype.canPlayType;
    HTMLMediaElement.prototype.canPlayType = function (type) {
      return /ogg/.test(type) ? "" : can.call(this, type);
    };
  });
  const big = await openGame(phone, "pinch", "&level=40");
  const hand = await fingers(big.page);
  big.tap = hand.tap;
  await big.until(() => big.board !== null);
  await hand.tap(50, 42); // the settings button of the head bar
  await big.until(() => big.ready.includes("SettingNode"));
  const at = big.page.url();
  await big.page.goBack();
  await big.until(() => !big.open.has("SettingNode"));
  check(big.page.url() === at, "the browser's Back closes the settings pop-up and stays in the game");
  await big.page.waitForFunction(() => {
    const s = Module.clearway.audio.state();
    return s.decoded + s.failed.length === 12 && s.music !== null;
  }, null, { timeout: WAIT_MS }).catch(() => {});
  heard = await big.page.evaluate(() => Module.clearway.audio.state());
  check(heard.format === "mp3" && heard.decoded === 12 && heard.failed.length === 0 && heard.music === "Audio/BGM",
    `without Vorbis the MP3s decode and the music plays (${JSON.stringify(heard)})`);
  const c0 = await camera(big.page);
  const [cx, cy] = [viewport.width / 2, viewport.height / 2];
  await hand.move([[cx - 40, cy - 40], [cx + 40, cy + 40]], [[cx - 200, cy - 200], [cx + 200, cy + 200]]);
  const c1 = await camera(big.page);
  check(c0 && c1 && c1[0] < c0[0] - 1, `two fingers apart zoom in (camera size ${c0 && c0[0]} -> ${c1 && c1[0]})`);
  await hand.move([[cx, cy]], [[cx + 120, cy + 160]]);
  const c2 = await camera(big.page);
  const panned = Math.hypot(c2[1] - c1[1], c2[2] - c1[2]);
  check(Math.abs(c2[0] - c1[0]) < 1e-3 && panned > 40,
    `a one-finger drag pans the zoomed board (${panned.toFixed(0)} px, size ${c1[0]} -> ${c2[0]})`);
  // A turned phone: the canvas refits to the new size and the game draws it.
  await big.page.setViewportSize({ width: viewport.height, height: viewport.width });
  await big.page.waitForFunction((w) => document.getElementById("game").width === w, viewport.height,
    { timeout: WAIT_MS });
  check(true, "a turned phone refits the canvas");
  await phone.close();
  // Every language the game speaks, by the browser's codes, three side by side, each its own
  // profile.
  const flowsStart = Date.now();
  const languages = ["ja", "hi", "ko", "en", "id", "pt", "ru", "de", "es"];
  for (let i = 0; i < languages.length; i += 3) await Promise.all(languages.slice(i, i + 3).map(flows));
  console.log(`the afternoon in ${languages.length} languages took ${((Date.now() - flowsStart) / 1000).toFixed(1)} s`);
  check(errors.length === 0, "no page error" + (errors.length ? ": " + errors.join("; ") : ""));
} catch (e) {
  failed = true;
  console.error("page test: " + e.message);
  for (const err of errors) console.error(err);
} finally {
  await browser.close();
}
console.log(results.join("\n"));
process.exit(failed ? 1 : 0);
