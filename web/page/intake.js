// Files chosen, dropped or unpacked, handed to the core's folders ("levels" or "game"). Messages
// come back as [key, ...args] of PageTexts, for the page to show in its language.
import { ZipError, inflateEntry, isFolderEntry, readDirectory } from "./zip.js";

// Unpacking gives the page back to the browser this often, so that it keeps painting.
const SliceMs = 30;
let sliceStart = 0;
async function breathe() {
  const now = performance.now();
  if (now - sliceStart < SliceMs) return;
  await new Promise((resolve) => setTimeout(resolve, 0));
  sliceStart = performance.now();
}

function isZip(name) {
  return /\.zip$/i.test(name);
}

async function bytesOf(file) {
  if (file.data) return file.data instanceof Uint8Array ? file.data : new Uint8Array(file.data);
  return new Uint8Array(await file.arrayBuffer());
}

// The name a file goes by in its folder: its path inside what was chosen, or its bare name. A
// chosen game folder is the game folder itself, so its own name is dropped.
export function nameOf(file, folder = "levels") {
  const path = file.path || file.webkitRelativePath || file.name;
  return folder === "game" && (file.path || file.webkitRelativePath) ? path.replace(/^[^/]*\//, "") : path;
}

async function addZip(core, folder, label, bytes, result) {
  let entries;
  try {
    entries = readDirectory(bytes);
  } catch (e) {
    if (!(e instanceof ZipError)) throw e;
    result.messages.push(["notZip", label]);
    return;
  }
  const files = [];
  let total = 0;
  for (const entry of entries) {
    if (isFolderEntry(entry)) continue;
    // The core's rule for names from outside, asked before anything is unpacked.
    if (!core.plainName(entry.name)) {
      result.messages.push(["climbing", label, entry.name]);
      continue;
    }
    if (entry.flags & 1) {
      result.messages.push(["encrypted", label, entry.name]);
      continue;
    }
    files.push(entry);
    total += entry.size;
  }
  if (!core.fits(folder, total)) {
    result.messages.push(["tooLarge", label]);
    return;
  }
  for (const entry of files) {
    await breathe();
    let data;
    try {
      data = inflateEntry(bytes, entry);
    } catch (e) {
      if (!(e instanceof ZipError)) throw e;
      result.messages.push([e.key, label, ...e.args]);
      if (e.key === "damagedEntry") return;
      continue;
    }
    const refused = core.addFile(folder, entry.name, data);
    if (refused) result.messages.push(["error", refused]);
    else result.files++;
  }
}

// Adds the files (File objects or {name, data}) to the folder, after emptying it. Archives are
// unpacked in place of themselves.
export async function addFiles(core, folder, files) {
  core.clearFolder(folder);
  const result = { files: 0, messages: [] };
  sliceStart = performance.now();
  try {
    await addEach(core, folder, files, result);
  } finally {
    core.finishFolder(folder);
  }
  return result;
}

async function addEach(core, folder, files, result) {
  for (const file of files) {
    await breathe();
    const name = nameOf(file, folder);
    if (isZip(name)) {
      await addZip(core, folder, name, await bytesOf(file), result);
      continue;
    }
    const size = file.data ? file.data.byteLength : file.size;
    if (!core.fits(folder, size)) {
      result.messages.push(["tooLarge", name]);
      break;
    }
    const refused = core.addFile(folder, name, await bytesOf(file));
    if (refused) result.messages.push(["error", refused]);
    else result.files++;
  }
}

// The files of a drop: dropped folders are walked, each file keeping its path in the drop.
export async function droppedFiles(dataTransfer) {
  const entries = [];
  for (const item of dataTransfer.items || []) {
    const entry = item.webkitGetAsEntry && item.webkitGetAsEntry();
    if (entry) entries.push(entry);
  }
  if (entries.length === 0) return Array.from(dataTransfer.files || []);
  const files = [];
  const walk = async (entry) => {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      files.push({ name: file.name, path: entry.fullPath.replace(/^\/+/, ""), size: file.size, arrayBuffer: () => file.arrayBuffer() });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      // A folder's entries come in batches until an empty one.
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) break;
        for (const child of batch) await walk(child);
      }
    }
  };
  for (const entry of entries) await walk(entry);
  return files;
}
