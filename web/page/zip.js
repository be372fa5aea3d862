// Reading a .zip archive of a pack in the page. An archive is never trusted: its directory is read
// first, so that the page can refuse names and archives that would unpack to too much before
// anything is inflated, and no entry may inflate to more than its directory says.
import { Inflate } from "fflate";

export class ZipError extends Error {
  constructor(key, ...args) {
    super(key);
    this.key = key; // a text of PageTexts
    this.args = args;
  }
}

const utf8 = new TextDecoder("utf-8");
const MaxEntryBytes = 512 * 2 ** 20;

function crcTable() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}
let table;

export function crc32(bytes, crc = 0) {
  table ??= crcTable();
  crc = ~crc >>> 0;
  for (let i = 0; i < bytes.length; i++) crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return ~crc >>> 0;
}

function findEnd(view) {
  // The end record is 22 bytes plus a comment of at most 65535.
  const last = view.byteLength - 22;
  for (let i = last; i >= 0 && i >= last - 65535; i--)
    if (view.getUint32(i, true) === 0x06054b50) return i;
  return -1;
}

function safeNumber(low, high) {
  const n = high * 2 ** 32 + low;
  if (!Number.isSafeInteger(n)) throw new ZipError("notZip");
  return n;
}

// The directory: per entry its name, flags, method, sizes, CRC and where its local header lies.
export function readDirectory(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const end = findEnd(view);
  if (end < 0) throw new ZipError("notZip");
  let count = view.getUint16(end + 10, true);
  let offset = view.getUint32(end + 16, true);
  if (count === 0xffff || offset === 0xffffffff) {
    // ZIP64: the locator just before the end record gives the ZIP64 end record.
    const locator = end - 20;
    if (locator < 0 || view.getUint32(locator, true) !== 0x07064b50) throw new ZipError("notZip");
    const record = safeNumber(view.getUint32(locator + 8, true), view.getUint32(locator + 12, true));
    if (record + 56 > bytes.length || view.getUint32(record, true) !== 0x06064b50) throw new ZipError("notZip");
    count = safeNumber(view.getUint32(record + 32, true), view.getUint32(record + 36, true));
    offset = safeNumber(view.getUint32(record + 48, true), view.getUint32(record + 52, true));
  }
  const entries = [];
  let p = offset;
  for (let i = 0; i < count; i++) {
    if (p + 46 > bytes.length || view.getUint32(p, true) !== 0x02014b50) throw new ZipError("notZip");
    const nameLength = view.getUint16(p + 28, true);
    const extraLength = view.getUint16(p + 30, true);
    const commentLength = view.getUint16(p + 32, true);
    if (p + 46 + nameLength + extraLength + commentLength > bytes.length) throw new ZipError("notZip");
    const entry = {
      name: utf8.decode(bytes.subarray(p + 46, p + 46 + nameLength)),
      flags: view.getUint16(p + 8, true),
      method: view.getUint16(p + 10, true),
      crc: view.getUint32(p + 16, true),
      compressedSize: view.getUint32(p + 20, true),
      size: view.getUint32(p + 24, true),
      local: view.getUint32(p + 42, true),
    };
    // Sizes and offsets too large for 32 bits are in the ZIP64 extra field, in this order.
    let e = p + 46 + nameLength;
    const extraEnd = e + extraLength;
    while (e + 4 <= extraEnd) {
      const id = view.getUint16(e, true);
      const length = view.getUint16(e + 2, true);
      if (id === 0x0001) {
        let q = e + 4;
        for (const field of ["size", "compressedSize", "local"]) {
          if (entry[field] !== 0xffffffff) continue;
          if (q + 8 > e + 4 + length) throw new ZipError("notZip");
          entry[field] = safeNumber(view.getUint32(q, true), view.getUint32(q + 4, true));
          q += 8;
        }
      }
      e += 4 + length;
    }
    entries.push(entry);
    p += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

export function isFolderEntry(entry) {
  return entry.name.endsWith("/") || entry.name.endsWith("\\");
}

// The bytes of one entry, never more than its directory size.
export function inflateEntry(bytes, entry) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = entry.local;
  if (at + 30 > bytes.length || view.getUint32(at, true) !== 0x04034b50) throw new ZipError("damagedEntry", entry.name);
  const start = at + 30 + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
  const end = start + entry.compressedSize;
  if (end > bytes.length) throw new ZipError("damagedEntry", entry.name);
  const compressed = bytes.subarray(start, end);
  // No entry is larger than a whole folder may be.
  if (entry.size > MaxEntryBytes) throw new ZipError("tooLarge", entry.name);
  let data;
  if (entry.method === 0) {
    if (entry.compressedSize !== entry.size) throw new ZipError("damagedEntry", entry.name);
    data = compressed.slice();
  } else if (entry.method === 8) {
    data = new Uint8Array(entry.size);
    let filled = 0;
    let finished = false;
    const inflater = new Inflate((chunk, final) => {
      if (filled + chunk.length > data.length) throw new ZipError("damagedEntry", entry.name);
      data.set(chunk, filled);
      filled += chunk.length;
      if (final) finished = true;
    });
    try {
      // Small pieces: a piece of a bomb inflates to a thousand times its size before the check.
      const step = 1 << 14;
      for (let i = 0; i < compressed.length && !finished; i += step)
        inflater.push(compressed.subarray(i, i + step), i + step >= compressed.length);
      if (compressed.length === 0) inflater.push(compressed, true);
    } catch (e) {
      if (e instanceof ZipError) throw e;
      throw new ZipError("damagedEntry", entry.name);
    }
    if (!finished || filled !== data.length) throw new ZipError("damagedEntry", entry.name);
  } else {
    throw new ZipError("unsupported", entry.name);
  }
  if (crc32(data) !== entry.crc) throw new ZipError("damagedEntry", entry.name);
  return data;
}
