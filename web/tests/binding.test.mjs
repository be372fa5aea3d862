// The binding layer against the built WebAssembly: folders, the level list, pictures, read-out
// and decoding, each through the functions the page calls.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import { inflateSync } from "node:zlib";
import { addAll, level, loadCore } from "./helpers.mjs";

const core = await loadCore();

// Width, height and RGB pixels of the 8-bit indexed or RGB PNGs the page writes.
function decodePng(png) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  let at = 8, width = 0, height = 0, colour = 0, palette = null;
  const idat = [];
  while (at < png.length) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") [width, height, colour] = [view.getUint32(at + 8), view.getUint32(at + 12), png[at + 17]];
    if (type === "PLTE") palette = body;
    if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const bpp = colour === 3 ? 1 : 3;
  const stride = width * bpp;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)).slice();
    assert.ok(filter === 0 || filter === 2, "the writer uses none and up");
    if (filter === 2) for (let i = 0; i < stride; i++) row[i] = (row[i] + previous[i]) & 255;
    for (let x = 0; x < width; x++) {
      const source = colour === 3 ? palette.subarray(3 * row[x], 3 * row[x] + 3) : row.subarray(3 * x, 3 * x + 3);
      rgb.set(source, 3 * (y * width + x));
    }
    previous = row;
  }
  return { width, height, rgb };
}

test("names from outside: plain names are taken, others refused with a message", () => {
  core.clearFolder("levels");
  for (const name of ["map00001.slb", "pack/map00002.slb", "./pack//map00003.slb"]) assert.equal(core.addFile("levels", name, new Uint8Array(4)), "", name);
  for (const name of ["../map.slb", "pack/../../map.slb", "/etc/passwd", "C:\\map.slb", "pack\\map.slb", "", "a\0b"]) {
    assert.ok(!core.plainName(name), name);
    assert.match(core.addFile("levels", name, new Uint8Array(4)), /not a plain name/, name);
  }
  core.finishFolder("levels");
  assert.deepEqual(core.levels(0, false).map((l) => l.file), ["map00001.slb", "pack/map00002.slb", "pack/map00003.slb"]);
});

test("a folder holds at most 512 MiB", () => {
  core.clearFolder("levels");
  assert.ok(core.fits("levels", 512 * 2 ** 20));
  assert.ok(!core.fits("levels", 512 * 2 ** 20 + 1));
  core.addFile("levels", "a.slb", new Uint8Array(10));
  assert.ok(core.fits("levels", 512 * 2 ** 20 - 10));
  assert.ok(!core.fits("levels", 512 * 2 ** 20 - 9));
  assert.ok(!core.fits("levels", -1));
  core.finishFolder("levels");
});

test("the level list: names, sizes, compressed and unreadable levels", () => {
  const rnc = new Uint8Array([0x52, 0x4e, 0x43, 0x01, 0, 0, 0, 0]);
  addAll(core, "levels", [
    ...level("map00002", 30, 20, { name: "Second" }),
    ...level("map00001", 85, 85, { name: "First" }),
    { name: "map00003.slb", data: rnc },
    { name: "map00004.slb", data: new Uint8Array(3) },
  ]);
  const levels = core.levels(0, false);
  assert.deepEqual(levels.map((l) => [l.file, l.name, l.width, l.height, l.compressed]), [
    ["map00001.slb", "First", 85, 85, false],
    ["map00002.slb", "Second", 30, 20, false],
    ["map00003.slb", "Unknown name", 0, 0, true],
    ["map00004.slb", "Unknown name", undefined, undefined, false],
  ]);
  assert.ok(levels[2].unknownName);
  // A level without its owner file lists with the reason, and shows it.
  assert.match(levels[3].error, /Missing owner file "map00004.own"/);
  assert.match(core.show("map00004.slb", -1, false).error, /Missing owner file/);
  assert.equal(core.show("map00003.slb", -1, false).compressed, true);
  assert.match(core.picture("map00003.slb", -1, false, 1, 0).error, /compressed/);
});

test("pictures: the still picture the map shows, scaled and fitted, as PNG", () => {
  addAll(core, "levels", level("map00001", 20, 10, { kind: (x, y) => (x + y) % 3 === 0 ? 14 : 10, owner: 0 }));
  const shown = core.show("map00001.slb", -1, false);
  assert.equal(shown.width, 60);
  assert.equal(shown.height, 30);
  const one = decodePng(core.picture("map00001.slb", -1, false, 1, 0));
  assert.deepEqual([one.width, one.height], [60, 30]);
  assert.deepEqual(one.rgb, shown.still);
  const three = decodePng(core.picture("map00001.slb", -1, false, 3, 0));
  assert.deepEqual([three.width, three.height], [180, 90]);
  for (const [x, y] of [[0, 0], [7, 4], [59, 29]])
    for (const [dx, dy] of [[0, 0], [2, 2]]) {
      const at = 3 * ((3 * y + dy) * 180 + 3 * x + dx);
      assert.deepEqual(three.rgb.subarray(at, at + 3), shown.still.subarray(3 * (y * 60 + x), 3 * (y * 60 + x) + 3));
    }
  const fitted = decodePng(core.picture("map00001.slb", -1, false, 1, 64));
  assert.deepEqual([fitted.width, fitted.height], [64, 64]);
  const thumbnail = core.thumbnail("map00001.slb", -1, false, 64);
  assert.deepEqual(fitted.rgb, thumbnail.pixels);
  assert.match(core.picture("missing.slb", -1, false, 1, 0).error, /missing/);
});

test("flashing: four frames with neutral rooms, one without", () => {
  addAll(core, "levels", [...level("map00001", 10, 10, { kind: 14, owner: 5 }), ...level("map00002", 10, 10, { kind: 14, owner: 0 })]);
  const flashing = core.show("map00001.slb", -1, false);
  assert.equal(flashing.frames.length, 4);
  assert.notDeepEqual(flashing.frames[0], flashing.frames[1]);
  // At rest the rooms are white: none of the frames.
  assert.ok(flashing.frames.every((frame) => !frame.every((v, i) => v === flashing.still[i])));
  assert.equal(core.show("map00002.slb", -1, false).frames.length, 1);
});

test("read-out: the slab under a pixel in English words, nothing outside the map", () => {
  addAll(core, "levels", level("map00001", 10, 10, { kind: 10, owner: 0 }));
  core.show("map00001.slb", -1, false);
  const r = core.readout(4, 7, {});
  assert.deepEqual([r.subtileX, r.subtileY, r.slabX, r.slabY, r.owner], [4, 7, 1, 2, "Red"]);
  assert.equal(typeof r.kindName, "string");
  assert.deepEqual(r.things, []);
  assert.equal(core.readout(30, 0, {}), null);
  assert.equal(core.readout(-1, 0, {}), null);
});

test("the single-byte languages decode as the desktop does, every byte", () => {
  const file = process.env.GG_WEB_DECODINGS;
  if (!file) return;
  const desktop = JSON.parse(fs.readFileSync(file, "utf8")).units;
  // The double-byte pages go through TextDecoder, whose tables in node's ICU differ from the
  // browser's: those are held to the desktop's in the browser test.
  for (const language of ["0", "5", "6", "11"])
    for (let b = 0; b < 256; b++) assert.equal(core.decodeName(new Uint8Array([b]), Number(language)), desktop[language][b], `${language} ${b}`);
});
