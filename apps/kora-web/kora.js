// The page around the instrument: starts the program with the chosen configuration, language
// and clock, draws what it shows, hands it the user's keys and runs the toolbar's commands.
// Nothing here reaches the network: the page works on what it loaded.
"use strict";

(() => {
  const params = new URLSearchParams(location.search);
  const config = ["0", "1", "2"].includes(params.get("config")) ? params.get("config") : "2";
  const lang = params.get("lang") === "ru" ? "ru" : "en";
  const two = (n) => String(n).padStart(2, "0");
  const now = new Date();
  const clock = params.get("clock") || `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}T` +
    `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`;
  const $ = (id) => document.getElementById(id);
  $("config").value = config;
  $("lang").value = lang;
  $("start").addEventListener("submit", (e) => {
    e.preventDefault();
    const next = new URLSearchParams(location.search);
    next.set("config", $("config").value);
    next.set("lang", $("lang").value);
    location.search = next.toString();
  });

  const canvas = $("display"), ctx = canvas.getContext("2d");
  const big = $("display2"), bigCtx = big.getContext("2d");
  const lamps = KoraPanel.drawCase($("art"));
  let keyGroups = [];
  let recording = false, playing = false;

  const status = (s) => { $("status").textContent = s; };
  const download = (blob, name) => {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  };

  // A modal box of the page; resolves with the button chosen.
  const box = (caption, text, buttons) => new Promise((resolve) => {
    const dlg = $("box");
    $("box-caption").textContent = caption;
    $("box-text").textContent = text;
    const menu = $("box-buttons");
    menu.replaceChildren();
    for (const [label, value] of buttons) {
      const b = document.createElement("button");
      b.textContent = label;
      b.value = value;
      menu.appendChild(b);
    }
    dlg.addEventListener("close", () => resolve(dlg.returnValue), { once: true });
    dlg.showModal();
  });

  const page = {
    paints: 0,
    firstPaintMs: 0,
    lastPaintMs: 0,
    showRows(bytes, top, bottom) {
      const rows = bytes.subarray(top * 1280, bottom * 1280);
      ctx.putImageData(new ImageData(new Uint8ClampedArray(rows), 320, bottom - top), 0, top);
      if (!$("magnified").hidden) bigCtx.drawImage(canvas, 0, 0, 640, 480);
      page.lastPaintMs = performance.now();
      if (!page.paints++) page.firstPaintMs = page.lastPaintMs;
    },
    keyShown(i, down) { if (keyGroups[i]) keyGroups[i].classList.toggle("down", down); },
    lamp(i, on) { if (lamps[i]) lamps[i].setAttribute("fill", on ? KoraPanel.lampOn : KoraPanel.lampOff); },
    menu(play, record) {
      $("play").setAttribute("aria-pressed", String(play));
      $("record").setAttribute("aria-pressed", String(record));
      const stopped = recording && !record;
      recording = record;
      playing = play;
      if (stopped) saveRecording();
    },
    message: (caption, text) => box(caption, text, [["OK", "ok"]]),
    ask: async (caption, text) => (await box(caption, text, [["Yes", "yes"], ["No", "no"]])) === "yes",
  };

  // The program's calls are made directly (ccall does not mix with a program that waits).
  function withText(s, call) {
    const n = lengthBytesUTF8(s) + 1, p = Module._malloc(n);
    stringToUTF8(s, p, n);
    try { return call(p); } finally { Module._free(p); }
  }

  function saveRecording() {
    const n = Module._kora_read_movie();
    if (n <= 0) { status("Nothing was recorded."); return; }
    const p = Module._kora_movie_data();
    download(new Blob([HEAPU8.slice(p, p + n)], { type: "application/octet-stream" }), "kormovie.dat");
    status("Movie recorded: kormovie.dat");
  }

  function buildKeys() {
    const keys = [];
    for (let i = 0; i < Module._kora_key_count(); ++i)
      keys.push({ index: i, name: UTF8ToString(Module._kora_key_name(i)), left: Module._kora_key_left(i),
        top: Module._kora_key_top(i), colour: Module._kora_key_colour(i), label: UTF8ToString(Module._kora_key_label(i)) });
    keyGroups = KoraPanel.drawKeys($("keys"), keys);
    keyGroups.forEach((g, i) => {
      let held = false;
      const up = () => { if (held) { held = false; Module._kora_release(i); } };
      g.addEventListener("pointerdown", (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        g.setPointerCapture(e.pointerId);
        held = true;
        Module._kora_press(i);
      });
      g.addEventListener("pointerup", up);
      g.addEventListener("pointercancel", up);
      g.addEventListener("lostpointercapture", up);
      g.addEventListener("contextmenu", (e) => e.preventDefault());
    });
  }

  // The PC keys of the window's key table; Alt, Ctrl and Meta combinations stay the browser's.
  document.addEventListener("keydown", (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey || $("box").open || !window.HEAPU8) return;
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    if (withText(e.key, (p) => Module._kora_pc_key(p)) >= 0) e.preventDefault();
  });

  $("copy").addEventListener("click", () => {
    canvas.toBlob(async (blob) => {
      try {
        await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
        status("Display copied as a picture.");
      } catch {
        download(blob, "kora-display.png");
        status("The browser keeps the clipboard: the display is downloaded as kora-display.png.");
      }
    }, "image/png");
  });
  $("copy-text").addEventListener("click", async () => {
    const text = UTF8ToString(Module._kora_transcript());
    try {
      await navigator.clipboard.writeText(text);
      status("Display texts copied.");
    } catch {
      download(new Blob([text], { type: "text/plain" }), "kora-display.txt");
      status("The browser keeps the clipboard: the texts are downloaded as kora-display.txt.");
    }
  });
  $("magnify").addEventListener("click", () => {
    const m = $("magnified");
    m.hidden = !m.hidden;
    $("magnify").setAttribute("aria-pressed", String(!m.hidden));
    bigCtx.imageSmoothingEnabled = false;
    if (!m.hidden) bigCtx.drawImage(canvas, 0, 0, 640, 480);
  });
  $("magnified").addEventListener("click", () => $("magnify").click());

  $("play").addEventListener("click", () => {
    if (recording) return;
    if (playing) { Module._kora_command(92); return; }
    $("movie-file").value = "";
    $("movie-file").click();
  });
  $("movie-file").addEventListener("change", async () => {
    const file = $("movie-file").files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const p = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, p);
    const problem = UTF8ToString(Module._kora_take_movie(p, bytes.length));
    Module._free(p);
    if (problem) { await page.message("Warning", `${file.name} is no movie file: ${problem}.`); return; }
    Module._kora_command(92);
    status(`Playing ${file.name}`);
  });
  $("record").addEventListener("click", () => {
    if (playing) return;
    if (!recording) Module._kora_forget_movie();
    Module._kora_command(93);
  });
  $("about").addEventListener("click", () => page.message("About KORA+ demo",
    "KORA+ demo\n\nA demonstration: the operating software of the KORA+ xDSL line qualifier " +
    "running in this page, with simulated measurements. Nothing is installed and nothing is sent anywhere."));

  // The panel fills the space under the toolbar, as large as it fits, for a phone held
  // sideways as for a desktop.
  function fit() {
    const stage = $("stage").getBoundingClientRect();
    const s = Math.max(0.2, Math.min(stage.width / 575, stage.height / 370));
    const x = Math.max(0, (stage.width - 575 * s) / 2), y = Math.max(0, (stage.height - 370 * s) / 2);
    $("panel").style.transform = `translate(${x}px, ${y}px) scale(${s})`;
  }
  addEventListener("resize", fit);
  fit();

  window.Module = {
    arguments: ["--config", config, "--lang", lang, "--clock", clock],
    page,
    print: (s) => console.log(s),
    printErr: (s) => console.warn(s),
    onRuntimeInitialized: buildKeys,
  };
})();
