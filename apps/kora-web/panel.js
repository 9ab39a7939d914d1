// The front panel's artwork, drawn as SVG: the case, the display bezel, the lamps and the
// 28 keys at the places the instrument's key table gives (read from the program).
"use strict";

const KoraPanel = (() => {
  const ns = "http://www.w3.org/2000/svg";
  const el = (name, attrs, parent) => {
    const e = document.createElementNS(ns, name);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    if (parent) parent.appendChild(e);
    return e;
  };
  const text = (parent, x, y, s, size, attrs) => {
    const t = el("text", Object.assign({ x, y, "font-size": size, "font-weight": "bold", "text-anchor": "middle",
      "font-family": "DejaVu Sans, Verdana, sans-serif" }, attrs || {}), parent);
    t.textContent = s;
    return t;
  };
  // Key colours, in the order of the key table's colour names.
  const bodies = ["#ce2c28", "#eec834", "#46a858", "#56bace", "#a8a8a8"];
  const lampOff = "#000", lampOn = "#00ff00";

  function drawCase(svg) {
    el("rect", { width: 575, height: 370, fill: "#c6c6c2" }, svg);
    el("path", { d: "M1 369V1H574", stroke: "#ececE8", "stroke-width": 2, fill: "none" }, svg);
    el("path", { d: "M574 1V369", stroke: "#8c8c88", "stroke-width": 2 }, svg);
    el("rect", { x: 66, y: 25, width: 348, height: 262, rx: 8, fill: "#5c5e62" }, svg);
    el("rect", { x: 73, y: 31, width: 334, height: 254, rx: 4, fill: "#222428" }, svg);
    el("rect", { x: 422, y: 12, width: 142, height: 322, rx: 8, fill: "#b6b6b2" }, svg);
    el("rect", { x: 82, y: 286, width: 318, height: 44, rx: 6, fill: "#b6b6b2" }, svg);
    const lamps = [[60, "MAINS", true], [110, "CHARGE", true], [184, "MEAS", false], [234, "REMOTE", false]];
    const live = [];
    for (const [y, label, fixed] of lamps) {
      el("rect", { x: 31, y: y - 2, width: 16, height: 10, rx: 2, fill: "#464646" }, svg);
      const lamp = el("rect", { x: 33, y, width: 12, height: 6, fill: fixed ? lampOn : lampOff }, svg);
      if (!fixed) { lamp.id = "lamp-" + label.toLowerCase(); live.push(lamp); }
      text(svg, 39, y + 19, label, 9, { fill: "#1e1e1e" });
    }
    el("rect", { x: 0, y: 338, width: 575, height: 32, fill: "#101012" }, svg);
    text(svg, 60, 358, "xDSL LINE QUALIFIER", 12, { fill: "#dcdcdc", "text-anchor": "start", "letter-spacing": 1.5 });
    text(svg, 560, 360, "KORA+", 18, { fill: "#fad23c", "text-anchor": "end", "font-style": "italic" });
    // Our mark: a twisted pair between two terminals.
    let a = "M18 354", b = "M18 354";
    for (let i = 0; i < 4; ++i) {
      const x = 18 + i * 6;
      a += ` C${x + 1.5} 348 ${x + 4.5} 348 ${x + 6} 354`;
      b += ` C${x + 1.5} 360 ${x + 4.5} 360 ${x + 6} 354`;
    }
    el("path", { d: a + " " + b, stroke: "#fad23c", "stroke-width": 1.6, fill: "none" }, svg);
    el("circle", { cx: 15, cy: 354, r: 3, fill: "#fad23c" }, svg);
    el("circle", { cx: 45, cy: 354, r: 3, fill: "#fad23c" }, svg);
    return live;
  }

  function arrow(g, angle) {
    const s = el("g", { transform: `rotate(${angle} 18 18)`, class: "label" }, g);
    el("path", { d: "M18 8 L26 18 L10 18 Z" }, s);
    el("rect", { x: 15.5, y: 17.5, width: 5, height: 9 }, s);
  }

  function drawLabel(g, label) {
    const ink = { class: "label" };
    switch (label) {
      case "power": {
        const s = el("g", { class: "label" }, g);
        el("path", { d: "M22.5 11.2 A9 9 0 1 1 13.5 11.2", fill: "none", stroke: "currentColor", "stroke-width": 2.6, "stroke-linecap": "round" }, s);
        el("line", { x1: 18, y1: 7, x2: 18, y2: 18, stroke: "currentColor", "stroke-width": 2.6, "stroke-linecap": "round" }, s);
        return;
      }
      case "contrast": {
        const s = el("g", { class: "label" }, g);
        el("circle", { cx: 18, cy: 18, r: 10, fill: "none", stroke: "currentColor", "stroke-width": 2 }, s);
        el("path", { d: "M18 8 A10 10 0 0 0 18 28 Z" }, s);
        return;
      }
      case "light": {
        const s = el("g", { class: "label" }, g);
        el("circle", { cx: 18, cy: 13, r: 6, fill: "none", stroke: "currentColor", "stroke-width": 1.8 }, s);
        el("rect", { x: 14.5, y: 20, width: 7, height: 2.5 }, s);
        el("rect", { x: 14.5, y: 23.5, width: 7, height: 2.5 }, s);
        el("rect", { x: 16, y: 27, width: 4, height: 2 }, s);
        el("path", { d: "M7 13H9M27 13H29M9 6L10.5 7.5M27 6L25.5 7.5", stroke: "currentColor", "stroke-width": 1.4, "stroke-linecap": "round" }, s);
        return;
      }
      case "up": return arrow(g, 0);
      case "right": return arrow(g, 90);
      case "down": return arrow(g, 180);
      case "left": return arrow(g, 270);
      case "-/.":
        el("rect", Object.assign({ x: 12, y: 11, width: 12, height: 2.5 }, ink), g);
        text(g, 18, 29, "/ .", 14, ink);
        return;
    }
    const lines = label.split("\n");
    if (lines.length === 2 && lines[1].length === 1) {
      text(g, 18, 12, lines[0], 8, ink);
      text(g, 18, 30, lines[1], 16, ink);
    } else if (lines.length === 2) {
      text(g, 18, 15, lines[0], 8, ink);
      text(g, 18, 27, lines[1], 8, ink);
    } else {
      const size = label.length === 1 ? 18 : label.length === 2 ? 13 : label.length === 3 ? 9 : 8;
      text(g, 18, 18 + size * 0.36, label, size, ink);
    }
  }

  // keys: [{index, name, left, top, colour, label}]; returns the key groups by index.
  function drawKeys(svg, keys) {
    const groups = [];
    for (const k of keys) {
      const g = el("g", { class: "key", transform: `translate(${k.left} ${k.top})`, "data-key": k.name, role: "button",
        "aria-label": k.name }, svg);
      const cap = el("g", { class: "cap" }, g);
      const body = bodies[k.colour] || bodies[4];
      el("rect", { width: 36, height: 36, rx: 6, fill: "#282828" }, cap);
      el("rect", { x: 1.5, y: 1.5, width: 33, height: 33, rx: 5, fill: body, style: "filter: brightness(0.67)" }, cap);
      el("rect", { x: 1.5, y: 1.5, width: 31, height: 31, rx: 5, fill: body, style: "filter: brightness(1.3)" }, cap);
      el("rect", { x: 3, y: 3, width: 30, height: 30, rx: 4, fill: body }, cap);
      drawLabel(cap, k.label);
      groups[k.index] = g;
    }
    return groups;
  }

  return { drawCase, drawKeys, lampOn, lampOff };
})();
