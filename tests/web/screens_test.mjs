// Every screen of the catalogue (the play screen among them) in the nine languages, drawn by the
// page in Debian's Chromium and by the native build headless, frame 30 of each, compared pixel by
// pixel. One browser page shows them all in turn (&screens=1); the native runs go two at a time.
//
// A pixel differs when a channel is off by more than 10% (26 of 255). Canvas never equals the
// software renderer pixel for pixel: glyph edges are antialiased differently and widths measured
// by the browser differ by up to 3.6% (ko, ja, hi), which moves whole words by a pixel or two, so
// a screen passes when at most MAX_DIFFERING of its pixels differ. Above it lies what a wrong draw
// command shows (an icon out of place, a missing shadow, a gradient turned): those cover well
// over that share of a screen.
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
const MAX_DIFFERING = 0.03;
const W = 540, H = 960;

const shots = { native: path.join(out, "native"), page: path.join(out, "page") };
for (const dir of Object.values(shots)) fs.mkdirSync(dir, { recursive: true });

const screens = only.length ? only : execFileSync(native, ["--screen", "list"]).toString().split("\n").filter((l) => l);
const cases = screens.flatMap((screen) => LANGUAGES.map((language) => ({ screen, language })));
const file = (c) => `${c.screen}-${c.language}.png`;

// The native screenshots, two processes at a time (the page waits on each in turn).
function nativeShot(c) {
  return new Promise((resolve, reject) => {
    const args = ["--headless", "--screen", c.screen, "--language", c.language, "--country", "us",
      "--frames", String(FRAMES), "--width", String(W), "--height", String(H),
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
try {
  const page = await browser.newPage({ viewport: { width: W, height: H } });
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console error: ${m.text()}`);
  });
  await page.goto(url + "?screens=1");
  await page.waitForFunction(() => window.ClearwayScreens, null, { timeout: 60000 });
  // The share of pixels differing from the native picture (given as PNG bytes), and the page's
  // picture as PNG bytes to keep.
  const compare = async (pngBase64) =>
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
      let differing = 0;
      for (let k = 0; k < a.length; k += 4)
        if (Math.abs(a[k] - b[k]) > CHANNEL || Math.abs(a[k + 1] - b[k + 1]) > CHANNEL || Math.abs(a[k + 2] - b[k + 2]) > CHANNEL)
          ++differing;
      return { share: differing / (a.length / 4), png: canvas.toDataURL("image/png").split(",")[1] };
    }, { pngBase64, CHANNEL });

  for (const c of cases) {
    const err = await page.evaluate(({ screen, language, frames }) => window.ClearwayScreens.show(screen, language, frames),
      { ...c, frames: FRAMES });
    if (err) {
      failures.push(`${c.screen} [${c.language}]: ${err}`);
      continue;
    }
    await nativeDone.get(file(c));
    const result = await compare(fs.readFileSync(path.join(shots.native, file(c))).toString("base64"));
    if (result.error) {
      failures.push(`${c.screen} [${c.language}]: ${result.error}`);
      continue;
    }
    fs.writeFileSync(path.join(shots.page, file(c)), Buffer.from(result.png, "base64"));
    rows.push({ ...c, share: result.share });
    if (result.share > MAX_DIFFERING)
      failures.push(`${c.screen} [${c.language}]: ${(100 * result.share).toFixed(2)}% of pixels differ from the native picture`);
    const problems = await page.evaluate(() => window.ClearwayScreens.check());
    for (const p of problems) failures.push(`${c.screen} [${c.language}] ${p.path}: ${p.what}`);
  }
} catch (e) {
  failures.push(e.message);
} finally {
  await browser.close();
}
rows.sort((a, b) => b.share - a.share);
fs.writeFileSync(path.join(out, "screens.txt"),
  rows.map((r) => `${(100 * r.share).toFixed(2)}% ${r.screen} ${r.language}`).join("\n") + "\n");
const worst = rows[0];
console.log(`${rows.length} of ${cases.length} screens compared` +
  (worst ? `; most differing: ${worst.screen} [${worst.language}] ${(100 * worst.share).toFixed(2)}%` : ""));
for (const f of [...failures, ...errors]) console.error("FAIL " + f);
process.exit(failures.length || errors.length ? 1 : 0);
