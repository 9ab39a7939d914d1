// Browser tests of the page: Debian's Chromium, headless, driven through puppeteer-core. Each
// test opens the page afresh from a local server and compares what it shows with what
// kora-headless shows for the same keys.
//   node tests/web/run_tests.mjs PAGE_DIR KORA_HEADLESS [name filter]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [pageDir, headless, filter = ""] = process.argv.slice(2);
if (!pageDir || !headless) {
  console.error("usage: run_tests.mjs PAGE_DIR KORA_HEADLESS [name filter]");
  process.exit(2);
}
const clock = "2026-03-01T10:00:00";
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "kora-web-"));

// ---- a local server of the page's files ---------------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
  const file = path.join(pageDir, name);
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser ---------------------------------------------------------------------------
const chromium = process.env.CHROMIUM || ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => fs.existsSync(p));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A fresh page with the instrument loaded and its first frame drawn; every console error and
// page error is kept for the test's end.
async function openPage(query = "") {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
  await page.setViewport({ width: 900, height: 640, hasTouch: true });
  await page.goto(`${origin}/index.html?clock=${clock}${query}`);
  await page.waitForFunction(() => window.Module && Module.page.paints > 0, { timeout: 15000 });
  return { page, errors, context };
}

// The display canvas as RGBA bytes.
const canvasPixels = (page) => page.evaluate(() =>
  Array.from(document.getElementById("display").getContext("2d").getImageData(0, 0, 320, 240).data));

// kora-headless's picture of the same run, decoded by the browser.
async function headlessPixels(page, options) {
  const png = path.join(tmp, `h${Math.random().toString(36).slice(2)}.png`);
  execFileSync(headless, ["--clock", clock, ...options, "--png", png]);
  const data = fs.readFileSync(png).toString("base64");
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = new OffscreenCanvas(320, 240), x = c.getContext("2d");
    x.drawImage(img, 0, 0);
    return Array.from(x.getImageData(0, 0, 320, 240).data);
  }, data);
}

function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return a.length === b.length ? n : Infinity;
}

// Fails unless the display shows, pixel for pixel, what kora-headless shows with the options;
// kora-headless runs first, then the canvas is read.
async function assertPixelsAsHeadless(page, options, what = "") {
  const want = await headlessPixels(page, options);
  const diff = differingPixels(await canvasPixels(page), want);
  assert(diff === 0, `${diff} pixels differ from kora-headless${what}`);
}

// A key as the user gives it: a click on the panel's key or the PC key of the window's table;
// 300 ms between keys, as kora-headless leaves between script words.
const pcKeys = { POWER: "F12", F1: "F1", F2: "F2", F3: "F3", F4: "F4", F5: "F5", F6: "F6", UP: "ArrowUp",
  DOWN: "ArrowDown", LEFT: "ArrowLeft", RIGHT: "ArrowRight", ENTER: "Enter", ESC: "Escape", HELP: "?", START: "s",
  MINUS: "-", 0: "0", 1: "1", 2: "2", 3: "3", 4: "4", 5: "5", 6: "6", 7: "7", 8: "8", 9: "9" };
async function press(page, name, by) {
  if (by === "keyboard") await page.keyboard.press(pcKeys[name]);
  else if (by === "touch") await page.tap(`[data-key="${name}"]`);
  else await page.click(`[data-key="${name}"]`);
  await sleep(300);
}
async function pressAll(page, script, by) {
  for (const word of script.split(" ")) {
    const wait = /^WAIT:(\d+)$/.exec(word);
    if (wait) await sleep(Number(wait[1]));
    else await press(page, word, by);
  }
}

const assert = (ok, message) => { if (!ok) throw new Error(message); };

// ---- the tests -----------------------------------------------------------------------------
const tests = [];
const test = (name, body, query = "") => tests.push({ name, body, query });

// The same keys give the same pixels as kora-headless, by mouse and by keyboard, in each
// configuration and language.
const sameScreens = [
  { query: "", script: "POWER WAIT:4000", by: "mouse" },
  { query: "&config=0&lang=ru", script: "POWER WAIT:4000", by: "keyboard" },
  { query: "&config=1", script: "POWER WAIT:4000 DOWN DOWN ENTER WAIT:1000", by: "keyboard" },
  { query: "&config=2&lang=ru", script: "POWER WAIT:4000 DOWN ENTER WAIT:1000", by: "mouse" },
  { query: "&config=0", script: "POWER WAIT:4000 UP UP ENTER WAIT:1000", by: "touch" },
];
for (const c of sameScreens) {
  test(`pixels as kora-headless: ${c.script} by ${c.by} ${c.query}`, async ({ page }) => {
    await pressAll(page, c.script, c.by);
    const q = new URLSearchParams(c.query);
    await assertPixelsAsHeadless(page, ["--config", q.get("config") || "2", "--lang", q.get("lang") || "en",
      "--keys", c.script]);
  }, c.query);
}

test("Copy text puts the transcript of kora-headless --text on the clipboard", async ({ page }) => {
  await pressAll(page, "POWER WAIT:4000", "mouse");
  await page.click("#copy-text");
  await page.waitForFunction(() => /copied/.test(document.getElementById("status").textContent), { timeout: 5000 });
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const want = execFileSync(headless, ["--clock", clock, "--keys", "POWER WAIT:4000", "--text"]).toString();
  assert(copied === want, `copied text differs:\n${copied}\n--- kora-headless:\n${want}`);
});

test("Copy puts the display on the clipboard as a PNG", async ({ page }) => {
  await pressAll(page, "POWER WAIT:4000 DOWN", "mouse");
  await page.click("#copy");
  await page.waitForFunction(() => /copied/.test(document.getElementById("status").textContent), { timeout: 5000 });
  const copied = await page.evaluate(async () => {
    const items = await navigator.clipboard.read();
    const blob = await items[0].getType("image/png");
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height), x = c.getContext("2d");
    x.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, pixels: Array.from(x.getImageData(0, 0, 320, 240).data) };
  });
  assert(copied.width === 320 && copied.height === 240, `copied ${copied.width} x ${copied.height}`);
  const want = await headlessPixels(page, ["--keys", "POWER WAIT:4000 DOWN"]);
  const diff = differingPixels(copied.pixels, want);
  assert(diff === 0, `${diff} pixels of the copied picture differ from kora-headless`);
});

test("the start form restarts the instrument in the chosen configuration and language", async ({ page }) => {
  await page.select("#config", "1");
  await page.select("#lang", "ru");
  await Promise.all([page.waitForNavigation(), page.click("#start button")]);
  const params = new URL(page.url()).searchParams;
  assert(params.get("config") === "1" && params.get("lang") === "ru" && params.get("clock") === clock, page.url());
  await page.waitForFunction(() => window.Module && Module.page.paints > 0, { timeout: 15000 });
  await pressAll(page, "POWER WAIT:4000", "keyboard");
  await assertPixelsAsHeadless(page, ["--config", "1", "--lang", "ru", "--keys", "POWER WAIT:4000"]);
});

function movieFile(name, records) {
  const bytes = Buffer.alloc(records.length * 5);
  records.forEach(([code, tick], i) => { bytes[i * 5] = code; bytes.writeUInt32LE(tick, i * 5 + 1); });
  const file = path.join(tmp, name);
  fs.writeFileSync(file, bytes);
  return file;
}

async function playFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#play")]);
  await chooser.accept([file]);
}

test("a movie picked from a file plays as kora-headless plays it", async ({ page }) => {
  // Power at once, DOWN after 4 s; ESC long after the check, so the loop's power-off comes later.
  const shown = movieFile("shown.dat", [[0, 0], [26, 80]]);
  const played = movieFile("played.dat", [[0, 0], [26, 80], [25, 2000]]);
  await playFile(page, played);
  await page.waitForFunction(() => document.getElementById("play").getAttribute("aria-pressed") === "true");
  await sleep(6500);
  await assertPixelsAsHeadless(page, ["--movie", shown, "--run-ms", "2000"], " --movie");
  // Keys of the PC are ignored while a movie plays.
  const before = await canvasPixels(page);
  await page.keyboard.press("ArrowDown");
  await sleep(400);
  assert(differingPixels(await canvasPixels(page), before) === 0, "a PC key moved the menu during playback");
});

const badMovies = [
  ["empty.dat", Buffer.alloc(0), /empty/],
  ["short.dat", Buffer.from([0, 1, 0, 0, 0, 26, 9]), /whole number/],
  ["code.dat", Buffer.from([200, 0, 0, 0, 0]), /code/],
  ["backwards.dat", Buffer.from([0, 9, 0, 0, 0, 26, 3, 0, 0, 0]), /backwards/],
];
for (const [name, bytes, why] of badMovies) {
  test(`a bad movie file is refused with a message: ${name}`, async ({ page }) => {
    const file = path.join(tmp, name);
    fs.writeFileSync(file, bytes);
    await playFile(page, file);
    await page.waitForSelector("#box[open]", { timeout: 5000 });
    const text = await page.$eval("#box-text", (e) => e.textContent);
    assert(why.test(text) && text.includes(name), `message "${text}"`);
    await page.click("#box-buttons button");
    assert(await page.$eval("#play", (e) => e.getAttribute("aria-pressed")) !== "true", "playback started");
  });
}

test("Record downloads the keys as a movie file", async ({ page, context }) => {
  const dir = fs.mkdtempSync(path.join(tmp, "dl-"));
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, browserContextId: context.id });
  await page.click("#record");
  await pressAll(page, "POWER WAIT:2000 DOWN", "mouse");
  await page.click("#record");
  const file = path.join(dir, "kormovie.dat");
  for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await sleep(100);
  const bytes = fs.readFileSync(file);
  assert(bytes.length === 10 && bytes[0] === 0 && bytes[5] === 26, `recorded ${bytes.toString("hex")}`);
  const ticks = [bytes.readUInt32LE(1), bytes.readUInt32LE(6)];
  assert(ticks[1] - ticks[0] >= 44 && ticks[1] - ticks[0] <= 70, `ticks ${ticks}`);
});

// The service menu's KEYBOARD & LED screen switches the lamps with F1 and F2.
const ledScreen = "POWER WAIT:8000 F6 F6 0 0 7 3 1 0 WAIT:500 DOWN DOWN DOWN ENTER";
for (const keys of ["", " F2", " F1 F2", " F2 F2"]) {
  test(`the lamps show what the instrument's lamps show: KEYBOARD & LED${keys}`, async ({ page }) => {
    await pressAll(page, ledScreen + keys, "mouse");
    const lit = await page.evaluate(() => ["lamp-meas", "lamp-remote"].map((id) =>
      `${id.slice(5).toUpperCase()} ${document.getElementById(id).getAttribute("fill") === KoraPanel.lampOn ? "on" : "off"}`));
    const want = execFileSync(headless, ["--clock", clock, "--keys", ledScreen + keys, "--lamps"]).toString().trim().split("\n");
    assert(lit.join() === want.join(), `page shows ${lit}, kora-headless ${want}`);
  });
}

test("a held arrow key repeats as the window's key does", async ({ page }) => {
  await pressAll(page, "POWER WAIT:4000", "mouse");
  const key = await page.$('[data-key="DOWN"]');
  const box = await key.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await sleep(1150);
  await page.mouse.up();
  await sleep(500);
  await assertPixelsAsHeadless(page, ["--keys", "POWER WAIT:4000 HOLD:DOWN:1150"], " after a hold");
});

const measured = {};
test("an idle page uses little CPU", async ({ page }) => {
  await pressAll(page, "POWER WAIT:4000", "mouse");
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = await taskSeconds(), w0 = Date.now();
  await sleep(10000);
  const share = (await taskSeconds() - t0) / ((Date.now() - w0) / 1000);
  measured.idle_cpu_percent = +(share * 100).toFixed(2);
  assert(share < 0.05, `idle page uses ${(share * 100).toFixed(1)} % of a core`);
});

test("key press to painted canvas (measured)", async ({ page }) => {
  await pressAll(page, "POWER WAIT:4000", "mouse");
  const times = [];
  for (const key of ["ArrowDown", "ArrowUp", "ArrowDown", "ArrowUp", "ArrowDown", "ArrowUp"]) {
    times.push(await page.evaluate((k) => new Promise((resolve) => {
      const before = Module.page.paints, t0 = performance.now();
      document.dispatchEvent(new KeyboardEvent("keydown", { key: k }));
      const check = () => Module.page.paints > before ? requestAnimationFrame(() => resolve(performance.now() - t0)) : setTimeout(check, 0);
      check();
    }), key));
    await sleep(300);
  }
  times.sort((a, b) => a - b);
  measured.key_to_paint_ms_median = +times[times.length >> 1].toFixed(1);
  measured.key_to_paint_ms_max = +times[times.length - 1].toFixed(1);
  measured.start_to_first_frame_ms = +(await page.evaluate(() => Module.page.firstPaintMs)).toFixed(0);
});

// ---- running them --------------------------------------------------------------------------
let failed = 0;
for (const t of tests.filter((t) => t.name.includes(filter))) {
  let opened;
  try {
    opened = await openPage(t.query);
    await t.body(opened);
    assert(opened.errors.length === 0, `console errors: ${opened.errors.join(" | ")}`);
    console.log(`ok - ${t.name}`);
  } catch (e) {
    ++failed;
    console.log(`not ok - ${t.name}\n  ${String(e.message || e).replace(/\n/g, "\n  ")}`);
  } finally {
    if (opened) await opened.context.close();
  }
}
if (Object.keys(measured).length) console.log(`# measured ${JSON.stringify(measured)}`);
await browser.close();
server.close();
fs.rmSync(tmp, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
