#!/usr/bin/python3
"""Assembles the one-file page: the styles, the page's texts with their translations from the
interface catalogues, the core's script (WebAssembly inside) and the page's bundled script, all
inlined into one HTML file, which is then held to its size budget.

Usage: make_page.py TEMPLATE STYLES TEXTS_JS CORE_JS BUNDLE_JS CATALOGUE... --out PAGE
"""
import argparse
import gzip
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

MAX_BYTES = 2 * 1024 * 1024
MAX_GZIPPED = 600 * 1024


def page_sources(texts_js):
    """The English texts the page marks for translation, in file order."""
    with open(texts_js, encoding="utf-8") as f:
        text = f.read()
    found = re.findall(r'QT_TRANSLATE_NOOP\("WebPage",\s*"((?:[^"\\]|\\.)*)"\)', text)
    return [json.loads('"' + s + '"') for s in found]


def read_catalogue(path):
    """{context: {source: translation}} of a .ts file, finished and unfinished entries alike."""
    contexts = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        entries = contexts.setdefault(name, {})
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None or translation.get("type") in ("obsolete", "vanished"):
                continue
            if translation.text:
                entries[source] = translation.text
    return contexts


def language_of(path):
    match = re.search(r"_([a-z]{2})\.ts$", path)
    if not match:
        sys.exit("%s: no language in the catalogue's name" % path)
    return match.group(1)


def inline_script(code):
    # Nothing in a script may end the element that holds it.
    return code.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("template")
    parser.add_argument("styles")
    parser.add_argument("texts")
    parser.add_argument("core")
    parser.add_argument("bundle")
    parser.add_argument("catalogues", nargs="+")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    sources = page_sources(args.texts)
    catalogues = {}
    missing = []
    for path in args.catalogues:
        language = language_of(path)
        contexts = read_catalogue(path)
        page = contexts.get("WebPage", {})
        missing += ["%s: %s" % (language, s) for s in sources if s not in page]
        # Words shared with the window (players, slab kinds, things) are found in any context,
        # whatever the window's contexts are called.
        shared = {}
        for name, entries in contexts.items():
            if name != "WebPage":
                for source, translation in entries.items():
                    shared.setdefault(source, translation)
        catalogues[language] = {"page": {s: page[s] for s in sources if s in page}, "shared": shared}
    if missing:
        sys.exit("texts of the page without a translation:\n  " + "\n  ".join(missing))

    def read(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    texts = ("function QT_TRANSLATE_NOOP(context, text) { return text; }\n" + read(args.texts) +
             "\nvar PageCatalogues = " + json.dumps(catalogues, ensure_ascii=False, sort_keys=True) + ";\n")
    page = read(args.template)
    parts = {
        "/*STYLES*/": read(args.styles),
        "/*TEXTS*/": inline_script(texts),
        "/*CORE*/": inline_script(read(args.core)),
        "/*PAGE*/": inline_script(read(args.bundle)),
    }
    for marker in parts:
        if page.count(marker) != 1:
            sys.exit("%s: the template needs %s once" % (args.template, marker))
    # One pass, so that no inlined part is searched for the markers of the others.
    page = re.sub("|".join(re.escape(m) for m in parts), lambda m: parts[m.group(0)], page)
    data = page.encode("utf-8")
    gzipped = len(gzip.compress(data, 9))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    temporary = args.out + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, args.out)
    print("%s: %d bytes, %d gzipped" % (args.out, len(data), gzipped))
    if len(data) > MAX_BYTES or gzipped > MAX_GZIPPED:
        sys.exit("the page is over its budget of %d bytes, %d gzipped" % (MAX_BYTES, MAX_GZIPPED))


if __name__ == "__main__":
    main()
