// What the node tests share: the built core (scripts/web writes it; GG_WEB_CORE names it) and
// small level files written here.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const corePath = process.env.GG_WEB_CORE || path.join(here, "..", "..", "build", "web", "gloomglass-core.js");

export async function loadCore() {
  return createRequire(import.meta.url)(corePath)();
}

// A level of width x height slabs of `kind` owned by `owner`: .slb, .own and an empty .tng, with
// a .lof naming it and giving its size.
export function level(stem, width, height, { kind = 10, owner = 5, name = "" } = {}) {
  const slb = new Uint8Array(2 * width * height);
  for (let i = 0; i < width * height; i++) slb[2 * i] = typeof kind === "function" ? kind(i % width, Math.floor(i / width)) : kind;
  const own = new Uint8Array((3 * width + 1) * (3 * height + 1)).fill(owner);
  const lof = `MAPSIZE = ${width} ${height}\n` + (name ? `NAME_TEXT = ${name}\n` : "");
  return [
    { name: stem + ".slb", data: slb },
    { name: stem + ".own", data: own },
    { name: stem + ".tng", data: new Uint8Array(2) },
    { name: stem + ".lof", data: new TextEncoder().encode(lof) },
  ];
}

export function addAll(core, folder, files) {
  core.clearFolder(folder);
  const refused = files.map((f) => core.addFile(folder, f.name, f.data)).filter(Boolean);
  core.finishFolder(folder);
  return refused;
}
