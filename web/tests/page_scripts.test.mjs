// The page's own scripts: the zip reader, the intake of files into the core and the texts.
import assert from "node:assert/strict";
import { test } from "node:test";
import { zipSync, strToU8 } from "fflate";
import { addFiles } from "../page/intake.js";
import { Texts } from "../page/texts_access.js";
import { ZipError, crc32, inflateEntry, readDirectory } from "../page/zip.js";
import { level, loadCore } from "./helpers.mjs";

const core = await loadCore();

function zip(entries, level = 6) {
  return zipSync(Object.fromEntries(entries.map(({ name, data }) => [name, [data, { level }]])));
}

test("zip directory and entries, stored and deflated", () => {
  for (const compression of [0, 6]) {
    const archive = zip([{ name: "pack/a.txt", data: strToU8("hello hello hello") }, { name: "b.bin", data: new Uint8Array(1000).fill(7) }], compression);
    const entries = readDirectory(archive);
    assert.deepEqual(entries.map((e) => [e.name, e.size, e.method]), [["pack/a.txt", 17, compression ? 8 : 0], ["b.bin", 1000, compression ? 8 : 0]]);
    assert.equal(new TextDecoder().decode(inflateEntry(archive, entries[0])), "hello hello hello");
    assert.deepEqual(inflateEntry(archive, entries[1]), new Uint8Array(1000).fill(7));
  }
  assert.equal(crc32(strToU8("123456789")), 0xcbf43926);
});

test("damaged archives are refused with the reason", () => {
  const archive = zip([{ name: "a.txt", data: new Uint8Array(5000).fill(1) }]);
  const cases = [
    ["no end record", archive.subarray(0, archive.length - 30), "notZip"],
    ["empty", new Uint8Array(0), "notZip"],
    ["directory past the end", (() => { const a = archive.slice(); new DataView(a.buffer).setUint32(a.length - 6, a.length + 100, true); return a; })(), "notZip"],
  ];
  for (const [title, bytes, key] of cases) assert.throws(() => readDirectory(bytes), (e) => e instanceof ZipError && e.key === key, title);
  const [entry] = readDirectory(archive);
  // An entry that inflates past its size, or short of it, or fails its CRC.
  for (const change of [{ size: 10 }, { size: 6000 }, { crc: entry.crc ^ 1 }, { method: 12 }, { local: 3 }])
    assert.throws(() => inflateEntry(archive, { ...entry, ...change }), ZipError, JSON.stringify(change));
});

test("the zip reader is total: damaged archives throw ZipError or read, nothing else", () => {
  const files = level("map00001", 12, 9, { name: "Fuzzed" });
  const seeds = [zip(files), zip(files, 0), zip([{ name: "a", data: new Uint8Array(0) }])];
  // A fixed generator, so that a failure repeats.
  let state = 1;
  const next = (n) => {
    state = (state * 1103515245 + 12345) >>> 0;
    return (state >>> 8) % n;
  };
  let read = 0;
  for (let round = 0; round < 3000; round++) {
    const bytes = seeds[round % seeds.length].slice();
    for (let k = 1 + next(8); k > 0; k--) {
      const at = next(bytes.length);
      bytes[at] = next(4) === 0 ? 0xff : next(256);
    }
    const cut = next(5) === 0 ? bytes.subarray(0, next(bytes.length)) : bytes;
    try {
      for (const entry of readDirectory(cut)) {
        try {
          inflateEntry(cut, entry);
          read++;
        } catch (e) {
          if (!(e instanceof ZipError)) throw e;
        }
      }
    } catch (e) {
      if (!(e instanceof ZipError)) throw new Error(`round ${round}: ${e.stack}`);
    }
  }
  assert.ok(read > 0);
});

test("intake: archives unpack into the folder, names that are not plain are left out", async () => {
  const files = level("map00001", 10, 10, { name: "Zipped" });
  const archive = zip([...files.map((f) => ({ name: "pack/" + f.name, data: f.data })), { name: "../up.slb", data: new Uint8Array(2) }, { name: "pack/empty/", data: new Uint8Array(0) }]);
  const result = await addFiles(core, "levels", [{ name: "pack.zip", data: archive }]);
  assert.equal(result.files, 4);
  assert.deepEqual(result.messages, [["climbing", "pack.zip", "../up.slb"]]);
  assert.deepEqual(core.levels(0, false).map((l) => [l.file, l.name]), [["pack/map00001.slb", "Zipped"]]);

  const refused = await addFiles(core, "levels", [{ name: "broken.zip", data: archive.subarray(0, 100) }, ...files]);
  assert.deepEqual(refused.messages, [["notZip", "broken.zip"]]);
  assert.equal(refused.files, 4);
  assert.deepEqual(core.levels(0, false).map((l) => l.file), ["map00001.slb"]);
});

test("intake: an archive that would unpack past the limit is refused before unpacking", async () => {
  const archive = zip([{ name: "big.slb", data: new Uint8Array(2 ** 20) }]);
  // The directory claims 600 MiB.
  const lying = archive.slice();
  const view = new DataView(lying.buffer);
  for (let p = lying.length - 22; p >= 0; p--)
    if (view.getUint32(p, true) === 0x02014b50) {
      view.setUint32(p + 24, 600 * 2 ** 20, true);
      break;
    }
  const result = await addFiles(core, "levels", [{ name: "big.zip", data: lying }]);
  assert.deepEqual(result.messages, [["tooLarge", "big.zip"]]);
  assert.equal(result.files, 0);
});

test("texts: the page's and the shared words in the chosen language, English otherwise", () => {
  const texts = new Texts({ open: "Open", size: "Size: %1 x %2" }, { ja: { page: { Open: "開く", "Size: %1 x %2": "大きさ: %1 x %2" }, shared: { Red: "赤" } } });
  assert.equal(texts.t("open"), "Open");
  assert.equal(texts.shared("Red"), "Red");
  texts.setLanguage("ja");
  assert.equal(texts.t("open"), "開く");
  assert.equal(texts.t("size", 3, 4), "大きさ: 3 x 4");
  assert.equal(texts.shared("Red"), "赤");
  assert.equal(texts.shared("Blue"), "Blue");
  texts.setLanguage("xx");
  assert.equal(texts.language, "en");
  assert.equal(texts.browserLanguage(["de-DE", "ja-JP", "en"]), "ja");
  assert.equal(texts.browserLanguage(["de"]), "en");
  assert.equal(texts.browserLanguage(["EN-gb", "ja"]), "en");
});
