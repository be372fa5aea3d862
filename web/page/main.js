// The page: the level list, the map with its filters, things, flashing, read-out and zoom, the
// facts, saving, the pack overview, and window.gloomglass for scripts. Every rule is the core's;
// this file only shows what the core gives.
import { addFiles, droppedFiles } from "./intake.js";
import { Texts } from "./texts_access.js";

const PlayerKeys = ["red", "blue", "green", "yellow", "white", "neutral", "purple", "black", "orange"];
const PlayerWords = ["Red", "Blue", "Green", "Yellow", "White", "Neutral", "Purple", "Black", "Orange"];
const ZoomSteps = [1, 2, 3, 4, 6, 8];
const FlashMs = 50; // as the window flashes
const ShownThings = 3;

const $ = (id) => document.getElementById(id);
const texts = new Texts(globalThis.PageTexts, globalThis.PageCatalogues);

const state = {
  core: null,
  levels: [],
  selected: -1,
  shown: null, // {file, width, height, still, frames}
  phase: 0,
  flashTimer: 0,
  readoutThings: [],
  readoutText: "",
  overviewJob: 0,
};

// ---------------------------------------------------------------------------------------------
// Texts and languages

function applyTexts() {
  document.documentElement.lang = texts.language;
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = texts.t(element.dataset.text);
  for (const element of document.querySelectorAll("[data-label]")) element.setAttribute("aria-label", texts.t(element.dataset.label));
  document.title = texts.t("title");
  const player = $("player");
  const chosen = player.value || "-1";
  player.replaceChildren(new Option(texts.t("all"), "-1"), ...PlayerWords.map((w, i) => new Option(texts.shared(w), String(i))));
  player.value = chosen;
  const nameLanguage = $("name-language");
  const language = nameLanguage.value || "-1";
  nameLanguage.replaceChildren(new Option(texts.t("auto"), "-1"), ...state.core.languageCodes().map((c, i) => new Option(c, String(i))));
  nameLanguage.value = language;
  $("interface-language").value = texts.language;
  renderList();
  renderFacts();
  renderNote();
  if (state.said) say(state.said.messages, state.said.kind);
  if (!$("overview").hidden) renderOverview();
}

function setLanguage(language) {
  texts.setLanguage(language);
  try {
    localStorage.setItem("gloomglass.language", texts.language);
  } catch {
    // A page without storage keeps the language for this visit.
  }
  if (state.core) applyTexts();
}

function say(messages, kind = "") {
  // Kept as texts' keys, so that they change language with the page.
  state.said = { messages, kind };
  const box = $("messages");
  box.replaceChildren(...messages.map((m) => {
    const p = document.createElement("p");
    p.className = kind;
    p.textContent = Array.isArray(m) ? texts.t(...m) : m;
    return p;
  }));
}

// ---------------------------------------------------------------------------------------------
// Options

function nameLanguage() {
  return Number($("name-language").value || -1);
}

function playerOf(value) {
  if (value === undefined || value === null || value === "all") return -1;
  if (typeof value === "string" && PlayerKeys.includes(value.toLowerCase())) return PlayerKeys.indexOf(value.toLowerCase());
  const n = Number(value);
  if (!Number.isInteger(n) || n < -1 || n > 8) throw new RangeError("player: all, a colour or -1..8");
  return n;
}

function pictureOptions(options = {}) {
  const scale = options.scale ?? 1;
  const fit = options.fit ?? 0;
  if (!Number.isInteger(scale) || scale < 1 || scale > 16) throw new RangeError("scale: 1..16");
  if (fit && (!Number.isInteger(fit) || fit < 16 || fit > 4096)) throw new RangeError("fit: 16..4096");
  return { player: playerOf(options.player), things: Boolean(options.things), scale, fit };
}

// ---------------------------------------------------------------------------------------------
// The level list

function levelLabel(level) {
  if (level.unknownName) return texts.t("unknownName");
  return level.name || level.file;
}

function renderList() {
  const list = $("level-list");
  list.replaceChildren(...state.levels.map((level, i) => {
    const item = document.createElement("li");
    item.id = "level-" + i;
    item.setAttribute("role", "option");
    item.setAttribute("aria-selected", String(i === state.selected));
    item.dataset.file = level.file;
    if (level.compressed || level.error) item.classList.add("bad");
    const name = document.createElement("span");
    name.className = "name";
    name.textContent = levelLabel(level);
    const file = document.createElement("span");
    file.className = "file";
    file.textContent = level.file.split("/").pop();
    item.title = level.file;
    item.append(name, file);
    item.addEventListener("click", () => select(i));
    return item;
  }));
  if (state.selected >= 0) list.setAttribute("aria-activedescendant", "level-" + state.selected);
  $("drop-hint").hidden = state.levels.length > 0;
}

function refreshLevels() {
  const file = state.levels[state.selected]?.file;
  state.levels = state.core.levels(nameLanguage(), $("order").value === "game");
  state.selected = state.levels.findIndex((l) => l.file === file);
  renderList();
  if (!$("overview").hidden) renderOverview();
}

function select(index) {
  if (index < 0 || index >= state.levels.length) return;
  state.selected = index;
  for (const item of $("level-list").children) item.setAttribute("aria-selected", String(item.id === "level-" + index));
  $("level-list").setAttribute("aria-activedescendant", "level-" + index);
  $("level-" + index)?.scrollIntoView({ block: "nearest" });
  showSelected();
}

// ---------------------------------------------------------------------------------------------
// The map

function drawFrame(pixels) {
  const { width, height } = state.shown;
  const canvas = $("map");
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const rgba = image.data;
  for (let i = 0, j = 0; i < pixels.length; i += 3, j += 4) {
    rgba[j] = pixels[i];
    rgba[j + 1] = pixels[i + 1];
    rgba[j + 2] = pixels[i + 2];
    rgba[j + 3] = 255;
  }
  context.putImageData(image, 0, 0);
}

function zoomFactor() {
  const zoom = $("zoom").value;
  if (zoom !== "fit" || !state.shown) return Number(zoom) || 1;
  const box = $("map-box");
  return Math.max(0.1, Math.min(box.clientWidth / state.shown.width, box.clientHeight / state.shown.height));
}

function applyZoom() {
  if (!state.shown) return;
  const canvas = $("map");
  const factor = zoomFactor();
  canvas.style.width = state.shown.width * factor + "px";
  canvas.style.height = state.shown.height * factor + "px";
}

function stopFlashing() {
  clearInterval(state.flashTimer);
  state.flashTimer = 0;
}

function startFlashing() {
  stopFlashing();
  if (!state.shown || !$("flash").checked || state.shown.frames.length < 2) {
    if (state.shown) drawFrame(state.shown.still);
    return;
  }
  state.flashTimer = setInterval(() => {
    drawFrame(state.shown.frames[state.phase % state.shown.frames.length]);
    state.phase = (state.phase + 1) >>> 0;
  }, FlashMs);
}

function renderNote(text) {
  const note = $("map-note");
  if (text !== undefined) note.dataset.message = JSON.stringify(text);
  const message = note.dataset.message ? JSON.parse(note.dataset.message) : null;
  note.textContent = message ? (Array.isArray(message) ? texts.t(...message) : message) : "";
}

function showSelected() {
  stopFlashing();
  const level = state.levels[state.selected];
  state.shown = null;
  $("readout").textContent = "";
  $("map").hidden = true;
  $("save-png").disabled = true;
  renderNote(null);
  if (!level) {
    renderFacts();
    return;
  }
  const result = state.core.show(level.file, Number($("player").value), $("things").checked);
  if (result.error) {
    renderNote(["error", result.error]);
  } else if (result.compressed) {
    renderNote(["compressedLevel"]);
  } else {
    state.shown = { file: level.file, width: result.width, height: result.height, still: result.still, frames: result.frames };
    const canvas = $("map");
    canvas.width = result.width;
    canvas.height = result.height;
    canvas.hidden = false;
    $("save-png").disabled = false;
    applyZoom();
    drawFrame(result.still);
    performance.mark("gg-first-map");
    startFlashing();
  }
  renderFacts();
}

function readoutAt(event) {
  if (!state.shown) return;
  const canvas = $("map");
  const rect = canvas.getBoundingClientRect();
  const px = Math.floor(((event.clientX - rect.left) * state.shown.width) / rect.width);
  const py = Math.floor(((event.clientY - rect.top) * state.shown.height) / rect.height);
  const r = state.core.readout(px, py, texts.sharedWords());
  if (!r) {
    $("readout").textContent = "";
    state.readoutThings = [];
    return;
  }
  const kind = r.kindName ? texts.shared(r.kindName) : r.kindCustom || texts.shared("Unknown (kind %1)", r.kind);
  let text = `${r.subtileX}, ${r.subtileY} (${r.slabX}, ${r.slabY}): ${kind}, ${texts.shared(r.owner)}`;
  state.readoutText = text;
  state.readoutThings = r.things;
  if (r.things.length) {
    text += "; " + r.things.slice(0, ShownThings).join(", ");
    if (r.things.length > ShownThings) text += " " + texts.t("andMore", r.things.length - ShownThings);
  }
  $("readout").textContent = text;
}

function showThingsOnSlab() {
  if (!$("readout").textContent) return;
  $("things-text").textContent = state.readoutText + (state.readoutThings.length ? "\n\n" + state.readoutThings.join("\n") : "");
  $("things-dialog").showModal();
}

// ---------------------------------------------------------------------------------------------
// Facts

function renderFacts() {
  const level = state.levels[state.selected];
  $("level-title").textContent = level ? levelLabel(level) : "";
  if (!level) {
    $("facts").textContent = "";
    return;
  }
  const info = state.core.info(level.file, nameLanguage());
  if (info.error) {
    $("facts").textContent = texts.t("error", info.error);
    return;
  }
  const player = (n) => texts.shared(PlayerWords[n] ?? "Unknown");
  const lines = [texts.t("size", info.width, info.height)];
  if (info.compressed) {
    lines.push(texts.t("compressed"));
  } else {
    lines.push(texts.t("keepers", info.keepers.length ? info.keepers.map(player).join(", ") : texts.t("none")));
    lines.push(texts.t("heroGates", info.facts.heroGates));
    const creatures = Object.entries(info.facts.creatures).map(([owner, count]) => `${count} ${player(Number(owner))}`);
    lines.push(texts.t("creatures", creatures.length ? creatures.join(", ") : texts.t("none")));
    lines.push(texts.t("specialBoxes", info.facts.specialBoxes));
    lines.push(texts.t("goldGems", info.facts.goldSlabs, info.facts.gemSlabs));
  }
  for (const [key, value] of [["author", info.author], ["description", info.description], ["date", info.date], ["kind", info.kind]])
    if (value) lines.push(texts.t(key, value));
  for (const warning of info.warnings) lines.push(texts.t("warning", warning));
  $("facts").textContent = lines.join("\n");
}

// ---------------------------------------------------------------------------------------------
// Saving

function pictureBlob(file, options) {
  const o = pictureOptions(options);
  const result = state.core.picture(file, o.player, o.things, o.scale, o.fit);
  if (!(result instanceof Uint8Array)) throw new Error(result.error);
  return new Blob([result], { type: "image/png" });
}

function pictureName(file, options) {
  return file.split("/").pop().replace(/\.[^.]*$/, "") + (options.scale > 1 ? `-x${options.scale}` : "") + ".png";
}

function savePicture() {
  if (!state.shown) return;
  const zoom = $("zoom").value;
  const options = { player: Number($("player").value), things: $("things").checked, scale: zoom === "fit" ? 1 : Number(zoom) };
  try {
    const url = URL.createObjectURL(pictureBlob(state.shown.file, options));
    const link = document.createElement("a");
    link.href = url;
    link.download = pictureName(state.shown.file, options);
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  } catch (e) {
    say([["error", e.message]], "error");
  }
}

// ---------------------------------------------------------------------------------------------
// The pack overview: thumbnails drawn one at a time between frames, so the page stays live.

function renderOverview() {
  const job = ++state.overviewJob;
  const size = Number($("overview-size").value);
  const filter = $("overview-filter").value.toLowerCase();
  const grid = $("overview-grid");
  const items = [];
  state.levels.forEach((level, i) => {
    const label = levelLabel(level);
    if (filter && !label.toLowerCase().includes(filter) && !level.file.toLowerCase().includes(filter)) return;
    const item = document.createElement("li");
    item.setAttribute("role", "option");
    item.id = "cell-" + i;
    item.dataset.index = String(i);
    item.setAttribute("aria-selected", String(i === state.selected));
    const picture = document.createElement("div");
    picture.className = "empty";
    picture.style.width = picture.style.height = size + "px";
    const caption = document.createElement("span");
    caption.textContent = label;
    item.append(picture, caption);
    item.addEventListener("click", () => selectCell(i));
    item.addEventListener("dblclick", () => openFromOverview(i));
    items.push(item);
  });
  grid.replaceChildren(...items);
  // A filter that hides the chosen level chooses the first one it keeps.
  if (items.length && !items.some((item) => Number(item.dataset.index) === state.selected)) selectCell(Number(items[0].dataset.index));
  const draw = (k) => {
    if (job !== state.overviewJob || k >= items.length) return;
    const item = items[k];
    const level = state.levels[Number(item.dataset.index)];
    const result = state.core.thumbnail(level.file, Number($("player").value), $("things").checked, size);
    const picture = item.firstChild;
    if (result.pixels) {
      const canvas = document.createElement("canvas");
      canvas.width = result.width;
      canvas.height = result.height;
      const context = canvas.getContext("2d");
      const image = context.createImageData(result.width, result.height);
      for (let i = 0, j = 0; i < result.pixels.length; i += 3, j += 4) {
        image.data[j] = result.pixels[i];
        image.data[j + 1] = result.pixels[i + 1];
        image.data[j + 2] = result.pixels[i + 2];
        image.data[j + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      picture.replaceWith(canvas);
    } else {
      picture.textContent = texts.t(result.compressed ? "compressed" : "unreadable");
      if (result.error) picture.title = result.error;
    }
    setTimeout(() => draw(k + 1), 0);
  };
  setTimeout(() => draw(0), 0);
}

function selectCell(i) {
  state.selected = i;
  for (const cell of $("overview-grid").children) cell.setAttribute("aria-selected", String(cell.id === "cell-" + i));
  $("overview-grid").setAttribute("aria-activedescendant", "cell-" + i);
  $("cell-" + i)?.scrollIntoView({ block: "nearest" });
}

function showOverview(show) {
  $("overview").hidden = !show;
  $("viewer").hidden = show;
  $("overview-toggle").setAttribute("aria-pressed", String(show));
  if (show) {
    stopFlashing();
    renderOverview();
    $("overview-grid").focus();
  } else {
    state.overviewJob++;
    renderList();
    showSelected();
  }
}

function openFromOverview(i) {
  state.selected = i;
  showOverview(false);
  $("level-list").focus();
}

// ---------------------------------------------------------------------------------------------
// Opening files

async function open(files, folder = "levels") {
  files = Array.from(files);
  // Scripts and tests can tell when what was chosen has been read.
  document.body.dataset.state = "opening";
  performance.mark("gg-open-start");
  try {
    say([["reading", files.length === 1 ? files[0].name : files.length]]);
    const result = await addFiles(state.core, folder, files);
    const problems = result.messages.length > 0;
    refreshLevels();
    if (folder === "levels") {
      state.selected = state.levels.length ? 0 : -1;
      renderList();
      if (!state.levels.length) result.messages.push(["noLevels"]);
    }
    if (!$("overview").hidden) renderOverview();
    else showSelected();
    const summary = folder === "game" ? ["gameOpened", result.files] : ["opened", result.files];
    say(result.messages.length ? result.messages : [summary], problems || (folder === "levels" && !state.levels.length) ? "error" : "");
    return result;
  } finally {
    document.body.dataset.opened = String(Number(document.body.dataset.opened || 0) + 1);
    document.body.dataset.state = "ready";
  }
}

function wire() {
  const pick = (button, input, folder) => {
    $(button).addEventListener("click", () => $(input).click());
    $(input).addEventListener("change", async (event) => {
      const files = Array.from(event.target.files);
      event.target.value = "";
      if (files.length) await open(files, folder);
    });
  };
  pick("open-files", "files-input", "levels");
  pick("open-folder", "folder-input", "levels");
  pick("game-folder", "game-folder-input", "game");
  pick("game-zip", "game-zip-input", "game");
  $("name-language").addEventListener("change", () => {
    refreshLevels();
    renderFacts();
  });
  $("order").addEventListener("change", refreshLevels);
  $("interface-language").addEventListener("change", (e) => setLanguage(e.target.value));
  $("player").addEventListener("change", () => ($("overview").hidden ? showSelected() : renderOverview()));
  $("things").addEventListener("change", () => ($("overview").hidden ? showSelected() : renderOverview()));
  $("flash").addEventListener("change", startFlashing);
  $("zoom").addEventListener("change", applyZoom);
  window.addEventListener("resize", applyZoom);
  $("save-png").addEventListener("click", savePicture);
  $("overview-toggle").addEventListener("click", () => showOverview($("overview").hidden));
  $("overview-back").addEventListener("click", () => showOverview(false));
  $("overview-filter").addEventListener("input", renderOverview);
  $("overview-size").addEventListener("change", renderOverview);
  const map = $("map");
  map.addEventListener("mousemove", readoutAt);
  map.addEventListener("mouseleave", () => {
    $("readout").textContent = "";
    state.readoutThings = [];
  });
  map.addEventListener("click", showThingsOnSlab);

  // Ctrl+wheel and pinches (which browsers report as Ctrl+wheel) zoom around the pointer.
  $("map-box").addEventListener("wheel", (event) => {
    if (!event.ctrlKey || !state.shown) return;
    event.preventDefault();
    zoomBy(event.deltaY < 0 ? 1 : -1, event);
  }, { passive: false });

  // Two fingers on a touch screen: spreading or pinching by a quarter zooms a step.
  const touches = new Map();
  let pinchStart = 0;
  const spread = () => {
    const [a, b] = [...touches.values()];
    return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  };
  $("map-box").addEventListener("pointerdown", (event) => {
    if (event.pointerType !== "touch") return;
    touches.set(event.pointerId, event);
    if (touches.size === 2) pinchStart = spread();
  });
  $("map-box").addEventListener("pointermove", (event) => {
    if (!touches.has(event.pointerId)) return;
    touches.set(event.pointerId, event);
    if (touches.size !== 2 || !pinchStart) return;
    const ratio = spread() / pinchStart;
    if (ratio > 1.25 || ratio < 0.8) {
      const [a, b] = [...touches.values()];
      zoomBy(ratio > 1 ? 1 : -1, { clientX: (a.clientX + b.clientX) / 2, clientY: (a.clientY + b.clientY) / 2 });
      pinchStart = spread();
    }
  });
  for (const end of ["pointerup", "pointercancel"])
    $("map-box").addEventListener(end, (event) => {
      touches.delete(event.pointerId);
      pinchStart = 0;
    });

  $("level-list").addEventListener("keydown", (event) => {
    const page = Math.max(1, Math.floor($("level-list").clientHeight / 24));
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -Infinity, End: Infinity };
    if (event.key in moves) {
      event.preventDefault();
      const n = state.levels.length;
      if (!n) return;
      const target = Math.min(n - 1, Math.max(0, (state.selected < 0 ? 0 : state.selected) + moves[event.key]));
      select(target);
    }
  });
  $("overview-grid").addEventListener("keydown", (event) => {
    const cells = Array.from($("overview-grid").children).map((c) => Number(c.dataset.index));
    if (!cells.length) return;
    const at = Math.max(0, cells.indexOf(state.selected));
    const moves = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
    if (event.key in moves) {
      event.preventDefault();
      selectCell(cells[Math.min(cells.length - 1, Math.max(0, at + moves[event.key]))]);
    } else if (event.key === "Enter" && state.selected >= 0) {
      event.preventDefault();
      openFromOverview(state.selected);
    }
  });
  document.addEventListener("keydown", (event) => {
    if (event.target.matches("input, select, textarea") || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === "+" || event.key === "=") zoomBy(1);
    else if (event.key === "-") zoomBy(-1);
    else if (event.key === "0") setZoom(1);
    else if (event.key === "t" || event.key === "T") {
      $("things").checked = !$("things").checked;
      $("things").dispatchEvent(new Event("change"));
    } else return;
    event.preventDefault();
  });

  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    const files = await droppedFiles(event.dataTransfer);
    if (files.length) await open(files, "levels");
  });
}

function setZoom(zoom, anchor) {
  const box = $("map-box");
  const before = zoomFactor();
  $("zoom").value = String(zoom);
  applyZoom();
  if (anchor && state.shown) {
    // The map point under the pointer stays under it.
    const rect = box.getBoundingClientRect();
    const x = anchor.clientX - rect.left + box.scrollLeft;
    const y = anchor.clientY - rect.top + box.scrollTop;
    const ratio = zoomFactor() / before;
    box.scrollLeft = x * ratio - (anchor.clientX - rect.left);
    box.scrollTop = y * ratio - (anchor.clientY - rect.top);
  }
}

function zoomBy(step, anchor) {
  const current = zoomFactor();
  const next = step > 0 ? ZoomSteps.find((z) => z > current + 1e-9) : [...ZoomSteps].reverse().find((z) => z < current - 1e-9);
  if (next) setZoom(next, anchor);
}

// ---------------------------------------------------------------------------------------------
// window.gloomglass

function api(ready) {
  const need = () => {
    if (!state.core) throw new Error("gloomglass is not ready yet: await gloomglass.ready");
    return state.core;
  };
  const known = (file) => {
    need();
    if (!state.levels.some((l) => l.file === file)) throw new Error(file + ": no such level; see gloomglass.levels()");
    return file;
  };
  return {
    ready,
    // Opens level files, folders' files or .zip archives (File objects, a FileList, or {name, data}).
    open: async (files, options = {}) => {
      await ready;
      const result = await open(files, options.game ? "game" : "levels");
      return { files: result.files, messages: result.messages.map((m) => texts.t(...m)) };
    },
    levels: () => {
      need();
      return state.levels.map((l) => ({ file: l.file, name: l.unknownName ? "" : l.name, width: l.width, height: l.height, compressed: l.compressed, ...(l.error ? { error: l.error } : {}) }));
    },
    show: async (file, options = {}) => {
      const index = state.levels.findIndex((l) => l.file === known(file));
      if ("player" in options) $("player").value = String(playerOf(options.player));
      if ("things" in options) $("things").checked = Boolean(options.things);
      if ("zoom" in options) $("zoom").value = String(options.zoom);
      if ($("overview").hidden) {
        select(index);
      } else {
        state.selected = index;
        showOverview(false);
      }
    },
    picture: async (file, options = {}) => pictureBlob(known(file), options),
    info: (file) => {
      const info = need().info(known(file), nameLanguage());
      delete info.facts;
      return info;
    },
    setLanguage: (language) => setLanguage(language),
  };
}

async function start() {
  let resolveReady;
  const ready = new Promise((resolve) => (resolveReady = resolve));
  window.gloomglass = api(ready);
  let stored = null;
  try {
    stored = localStorage.getItem("gloomglass.language");
  } catch {
    stored = null;
  }
  texts.setLanguage(stored || texts.browserLanguage(navigator.languages || [navigator.language]));
  state.core = await globalThis.GloomglassCore();
  wire();
  applyTexts();
  resolveReady();
}

start().catch((e) => say([["error", e.message || String(e)]], "error"));
