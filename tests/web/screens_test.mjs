// Every screen of the catalogue (the play screen among them) in the nine languages, drawn by the
// page in Debian's Chromium and by the native build headless, frame 30 of each, compared pixel by
// pixel. One browser page shows them all in turn (&screens=1); the native runs go two at a time.
//
// A page pixel differs when no native pixel within one pixel of it is within 10% (26 of 255) on
// every channel. Canvas never equals the software renderer pixel for pixel: glyph and shape
// edges are antialiased another way, and widths the browser measures differ by up to 3.6% (ko,
// ja, hi), moving words by a pixel; the one-pixel reach absorbs both. A screen passes when at
// most 1.25% of its pixels differ: when this was written the screens measured 0.0-0.9% (the
// most, FeedbackNode in de, where a question fits one line on the desktop and wraps in the
// page), while with text off the desktop's baselines and icons off their places 1.2-1.4% of
// MainNode, RewardNode, SettingPage and RateNode differed. Three screens get more room, as
// measured then: the gallery, a sheet of every picture at small size whose edges the two
// rasterisers draw apart (1.3-1.4%; 2.3-2.5% with those faults), and two screens whose pictures
// carry gradients the desktop's picture rasteriser leaves flat or darker while the browser
// draws them as written (the spin wheel's sheen, the trophy's shine; 1.5-2.7%).
// The page also runs `--check-screens`' rules on each screen with its own text widths (texts fit
// their boxes, widgets do not run into each other).
//
// usage: node screens_test.mjs URL NATIVE_CLEARWAY OUTDIR [SCREEN...]
import { execFile, execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const { chromium } = createRequire(new URL("../../web/package.json", import.meta.url))("playwright-core");

const [url, native, out, ...only] = process.argv.slice(2);
if (!url || !native || !out) {
  console.error("usage: node screens_test.mjs URL NATIVE_CLEARWAY OUTDIR [SCREEN...]");
  process.exit(2);
}
const LANGUAGES = ["en", "in", "pt", "ru", "ko", "ja", "de", "hi", "es"];
const FRAMES = 30;
const CHANNEL = 26; // 10% of 255
const MAX_DIFFERING = 0.0125;
const ROOM = new Map([["gallery", 0.02], ["SpinNode", 0.03], ["PassLevelNode", 0.03]]);
const W = 540, H = 960;

const shots = { native: path.join(out, "native"), page: path.join(out, "page") };
for (const dir of Object.values(shots)) fs.mkdirSync(dir, { recursive: true });

const screens = only.length ? only : execFileSync(native, ["--screen", "list"]).toString().split("\n").filter((l) => l);
const cases = screens.flatMap((screen) => LANGUAGES.map((language) => ({ screen, language, scale: 1 })));
// At a device pixel ratio of 2 the canvas has the pixels of a 1080 x 1920 window.
for (const screen of ["MainNode", "PlayScreen", "SettingNode"])
  for (const language of ["en", "ja", "hi"]) if (screens.includes(screen)) cases.push({ screen, language, scale: 2 });
const file = (c) => `${c.screen}-${c.language}${c.scale > 1 ? "@" + c.scale + "x" : ""}.png`;

// The native screenshots, two processes at a time (the page waits on each in turn).
function nativeShot(c) {
  return new Promise((resolve, reject) => {
    const args = ["--headless", "--screen", c.screen, "--language", c.language, "--country", "us",
      "--frames", String(FRAMES), "--width", String(W * c.scale), "--height", String(H * c.scale),
      "--screenshot", path.join(shots.native, file(c))];
    execFile(native, args, { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } },
      (err, _stdout, stderr) => (err ? reject(new Error(`native ${c.screen} ${c.language}: ${err.message} ${stderr}`)) : resolve()));
  });
}
const nativeDone = new Map();
{
  const jobs = cases.map((c) => {
    const job = { c };
    job.done = new Promise((resolve, reject) => Object.assign(job, { resolve, reject }));
    job.done.catch(() => {}); // reported where it is awaited
    nativeDone.set(file(c), job.done);
    return job;
  });
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) {
      const job = jobs[next++];
      await nativeShot(job.c).then(job.resolve, job.reject);
    }
  };
  worker();
  worker();
}

const chromiumPath = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => fs.existsSync(p)) ||
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox"] });
const errors = [];
const failures = [];
const rows = [];
// The page as a page: its title and icon, a loading bar that fills, and a message instead of a
// blank canvas where WebAssembly or storage is unavailable.
async function pageChecks() {
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  await page.goto(url + "?screens=1");
  await page.waitForFunction(() => window.ClearwayScreens, null, { timeout: 60000 });
  const seen = await page.evaluate(async () => {
    const icon = document.querySelector('link[rel="icon"]');
    const r = await fetch(icon.href);
    return { title: document.title, icon: r.ok && (r.headers.get("Content-Type") || "").includes("svg"),
      bar: document.querySelector("#progress > div").style.width };
  });
  if (seen.title !== "Clearway") failures.push(`the page's title is "${seen.title}"`);
  if (!seen.icon) failures.push("the page's icon does not load");
  if (!(parseFloat(seen.bar) >= 99.9)) failures.push(`the loading bar stopped at ${seen.bar || "nothing"}`);
  await context.close();
  const without = [
    ["WebAssembly", () => { delete window.WebAssembly; }, "WebAssembly"],
    ["storage", () => {
      Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("denied", "SecurityError"); } });
    }, "storage"],
  ];
  for (const [what, disable, word] of without) {
    const ctx = await browser.newContext({ viewport: { width: W, height: H } });
    await ctx.addInitScript(disable);
    const p = await ctx.newPage();
    await p.goto(url);
    try {
      await p.waitForFunction((word) => {
        const status = document.getElementById("status");
        return !status.hidden && status.textContent.includes(word) && document.getElementById("game").hidden;
      }, word, { timeout: 20000 });
    } catch {
      failures.push(`without ${what} the page shows no message (it shows "${await p.textContent("#status")}")`);
    }
    await ctx.close();
  }
}

try {
  await pageChecks();
  const pages = new Map();
  for (const scale of [1, 2]) {
    const page = await browser.newPage({ viewport: { width: W, height: H }, deviceScaleFactor: scale });
    page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(`console error: ${m.text()}`);
    });
    await page.goto(url + "?screens=1");
    await page.waitForFunction(() => window.ClearwayScreens, null, { timeout: 60000 });
    pages.set(scale, page);
  }
  // The share of pixels differing from the native picture (given as PNG bytes), and the page's
  // picture as PNG bytes to keep.
  const compare = async (page, pngBase64) =>
    page.evaluate(async ({ pngBase64, CHANNEL }) => {
      const canvas = document.getElementById("game");
      const bytes = Uint8Array.from(atob(pngBase64), (ch) => ch.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      if (bitmap.width !== canvas.width || bitmap.height !== canvas.height)
        return { error: `sizes differ: native ${bitmap.width}x${bitmap.height}, page ${canvas.width}x${canvas.height}` };
      const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      scratch.drawImage(bitmap, 0, 0);
      const a = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const b = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const w = bitmap.width, h = bitmap.height;
      const close = (i, j) =>
        Math.abs(a[i] - b[j]) <= CHANNEL && Math.abs(a[i + 1] - b[j + 1]) <= CHANNEL && Math.abs(a[i + 2] - b[j + 2]) <= CHANNEL;
      // A page pixel differs when no native pixel within one pixel of it is close: an edge
      // antialiased another way or moved by a pixel is not a fault.
      let differing = 0, plain = 0;
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) {
          const j = (y * w + x) * 4;
          if (close(j, j)) continue;
          ++plain;
          let near = false;
          for (let dy = -1; dy <= 1 && !near; ++dy)
            for (let dx = -1; dx <= 1 && !near; ++dx) {
              const xx = x + dx, yy = y + dy;
              if (xx >= 0 && yy >= 0 && xx < w && yy < h && close((yy * w + xx) * 4, j)) near = true;
            }
          if (!near) ++differing;
        }
      const n = w * h;
      return { share: differing / n, plain: plain / n, png: canvas.toDataURL("image/png").split(",")[1] };
    }, { pngBase64, CHANNEL });

  for (const c of cases) {
    const page = pages.get(c.scale);
    const err = await page.evaluate(({ screen, language, frames }) => window.ClearwayScreens.show(screen, language, frames),
      { ...c, frames: FRAMES });
    if (err) {
      failures.push(`${c.screen} [${c.language}${c.scale > 1 ? " x" + c.scale : ""}]: ${err}`);
      continue;
    }
    await nativeDone.get(file(c));
    const result = await compare(page, fs.readFileSync(path.join(shots.native, file(c))).toString("base64"));
    if (result.error) {
      failures.push(`${c.screen} [${c.language}${c.scale > 1 ? " x" + c.scale : ""}]: ${result.error}`);
      continue;
    }
    fs.writeFileSync(path.join(shots.page, file(c)), Buffer.from(result.png, "base64"));
    rows.push({ ...c, share: result.share, plain: result.plain });
    if (result.share > (ROOM.get(c.screen) ?? MAX_DIFFERING))
      failures.push(`${c.screen} [${c.language}${c.scale > 1 ? " x" + c.scale : ""}]: ${(100 * result.share).toFixed(2)}% of pixels differ from the native picture`);
    const problems = await page.evaluate(() => window.ClearwayScreens.check());
    for (const p of problems) failures.push(`${c.screen} [${c.language}${c.scale > 1 ? " x" + c.scale : ""}] ${p.path}: ${p.what}`);
  }
} catch (e) {
  failures.push(e.message);
} finally {
  await browser.close();
}
rows.sort((a, b) => b.share - a.share);
fs.writeFileSync(path.join(out, "screens.txt"),
  rows.map((r) => `${(100 * r.share).toFixed(2)}% ${r.screen} ${r.language}${r.scale > 1 ? " x" + r.scale : ""} (${(100 * r.plain).toFixed(2)}% pixel for pixel)`).join("\n") + "\n");
const worst = rows[0];
console.log(`${rows.length} of ${cases.length} screens compared` +
  (worst ? `; most differing: ${worst.screen} [${worst.language}${worst.scale > 1 ? " x" + worst.scale : ""}] ${(100 * worst.share).toFixed(2)}%` : ""));
for (const f of [...failures, ...errors]) console.error("FAIL " + f);
process.exit(failures.length || errors.length ? 1 : 0);
