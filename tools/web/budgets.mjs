// The page's budgets in Debian's Chromium, printed as JSON: what loads before the first frame
// (each file gzipped at level 9, as a server would send it), the time from navigation to the first
// frame drawn (fresh profiles, so nothing is cached), and the frame times of the largest board
// with every line growing at 1080 x 1920 (&bench=grow; with &flush=1 the canvas's drawing too).
// usage: node tools/web/budgets.mjs URL [RUNS]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import zlib from "node:zlib";

const { chromium } = createRequire(new URL("../../web/package.json", import.meta.url))("playwright-core");
const [url, runsText] = process.argv.slice(2);
if (!url) {
  console.error("usage: node tools/web/budgets.mjs URL [RUNS]");
  process.exit(2);
}
const runs = Number(runsText) || 3;

function chromiumPath() {
  for (const p of ["/usr/bin/chromium", "/usr/bin/chromium-browser"]) if (fs.existsSync(p)) return p;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
const round = (x, digits = 2) => Number(x.toFixed(digits));

const browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--no-sandbox"] });
const out = { files: {}, firstFrameMs: [], frames: {} };
const errors = [];
try {
  for (let run = 0; run < runs; run++) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(e.message));
    const bodies = [];
    page.on("response", (r) => bodies.push(r));
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.clearway && Module.clearway.counts().drawn > 0, null,
      { timeout: 60000, polling: 5 });
    const before = bodies.slice(); // what the page had asked for by its first frame
    out.firstFrameMs.push(round(await page.evaluate(() => Module.clearway.counts().firstFrameMs), 1));
    if (run === 0) {
      for (const r of before) {
        const body = await r.body().catch(() => null);
        if (!body) continue;
        const name = new URL(r.url()).pathname;
        out.files[name] = { bytes: body.length, gzipped: zlib.gzipSync(body, { level: 9 }).length };
      }
    }
    await context.close();
  }
  for (const flush of [false, true]) {
    const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url + "?bench=grow&frames=300" + (flush ? "&flush=1" : ""));
    await page.waitForFunction(() => window.clearwayBench, null, { timeout: 120000 });
    const result = await page.evaluate(() => window.clearwayBench);
    const ms = result.ms.slice().sort((a, b) => a - b);
    out.frames[flush ? "drawn" : "issued"] = {
      canvas: `${result.width}x${result.height}`,
      frames: ms.length,
      p50: round(quantile(ms, 0.5)),
      p95: round(quantile(ms, 0.95)),
      worst: round(ms[ms.length - 1]),
    };
    await context.close();
  }
} finally {
  await browser.close();
}
const files = Object.values(out.files);
out.wasmGzipped = Object.entries(out.files).filter(([n]) => n.endsWith(".wasm")).reduce((s, [, f]) => s + f.gzipped, 0);
out.beforeFirstFrameGzipped = files.reduce((s, f) => s + f.gzipped, 0);
out.errors = errors;
console.log(JSON.stringify(out, null, 2));
process.exit(errors.length ? 1 : 0);
