#!/usr/bin/python3
"""The one-file page in a real browser: Debian's chromium, headless, driven through chromedriver.

Usage: page_test.py PAGE EXPORTER DEMO_GAME_FOLDER DESKTOP_DECODINGS [CATALOGUE...]
Opens the page from file:// with no network, opens the demo pack through the file inputs (as
files, as a folder and as a zip), and holds what it lists, draws and reads out to what
gloomglass-export gives; then hostile archives and level files, languages and the decoding seam.
"""
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

PAGE = EXPORTER = DEMO = DECODINGS = None
CATALOGUES = []
PLAYERS = {"all": -1, "red": 0, "blue": 1, "green": 2, "yellow": 3, "white": 4, "neutral": 5, "purple": 6,
           "black": 7, "orange": 8}


def decode_png(data):
    """(width, height, RGB bytes) of an 8-bit RGB or 1/2/4/8-bit indexed PNG, the kinds the
    exporter and the page write."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            raise AssertionError("bad chunk CRC")
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert interlace == 0 and colour in (2, 3), (colour, interlace)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    channels = 3 if colour == 2 else 1
    bpp = max(1, channels * depth // 8)
    stride = (width * channels * depth + 7) // 8
    rows, previous, at = [], bytearray(stride), 0
    low, high = int.from_bytes(b"\x7f" * stride, "big"), int.from_bytes(b"\x80" * stride, "big")
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 2:
            # Bytewise sums without carries between bytes, all at once.
            a, b = int.from_bytes(line, "big"), int.from_bytes(previous, "big")
            line = bytearray((((a & low) + (b & low)) ^ ((a ^ b) & high)).to_bytes(stride, "big"))
            kind = 0
        for i in range(stride if kind else 0):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    if colour == 2:
        return width, height, b"".join(rows)
    if depth == 8:
        # Each channel through a table, then interleaved.
        pixels = b"".join(rows)
        out = bytearray(3 * len(pixels))
        for channel in range(3):
            table = bytes(palette[3 * i + channel] if 3 * i + channel < len(palette) else 0 for i in range(256))
            out[channel::3] = pixels.translate(table)
        return width, height, bytes(out)
    out = bytearray()
    per_byte = 8 // depth
    for row in rows:
        for x in range(width):
            index = (row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
            out += palette[3 * index:3 * index + 3]
    return width, height, bytes(out)


def export(*args):
    run = subprocess.run([EXPORTER, "-q", *args], capture_output=True, text=True, timeout=300)
    return run


def demo_files():
    return sorted(os.path.join(root, name) for root, _, names in os.walk(DEMO) for name in names)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_zip(path, entries, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name), data, compress_type=compression)
    return path


def shared_word(language, english):
    """The window's translation of a word the page shares (players, slab kinds), from any context."""
    for path in CATALOGUES:
        if path.endswith("_%s.ts" % language):
            for message in ET.parse(path).getroot().iter("message"):
                if message.findtext("source") == english and message.findtext("translation"):
                    return message.findtext("translation")
    raise AssertionError("no translation of %r in %s" % (english, language))


def catalogue(language):
    """{source: translation} of the page's own texts in a catalogue."""
    for path in CATALOGUES:
        if path.endswith("_%s.ts" % language):
            for context in ET.parse(path).getroot().iter("context"):
                if context.findtext("name") == "WebPage":
                    return {m.findtext("source"): m.findtext("translation") for m in context.iter("message")}
    raise AssertionError("no catalogue for " + language)


class Browser:
    def __init__(self, language="en-US"):
        self.profile = tempfile.mkdtemp(prefix="page-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--window-size=1400,900", "--lang=" + language,
                 "--accept-lang=" + language]
        # Chromium's sandbox cannot start as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(300)
        self.requests = []

    def load(self):
        self.driver.get("file://" + urllib.parse.quote(os.path.abspath(PAGE)))
        self.driver.execute_async_script("gloomglass.ready.then(arguments[0])")

    def collect_requests(self):
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])
        return self.requests

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


BROWSER = None


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.mkdtemp(prefix="page-test-")
        BROWSER.load()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temp, ignore_errors=True)

    @property
    def driver(self):
        return BROWSER.driver

    def choose(self, input_id, paths):
        """Chooses files (or one folder) in a file input and waits until the page has read them."""
        before = self.driver.execute_script("return Number(document.body.dataset.opened || 0)")
        self.driver.find_element(By.ID, input_id).send_keys("\n".join(paths))
        deadline = time.time() + 120
        while self.driver.execute_script("return Number(document.body.dataset.opened || 0)") == before:
            self.assertLess(time.time(), deadline, "the page did not finish reading " + input_id)
            time.sleep(0.05)
        return self.driver.find_element(By.ID, "messages").text

    def open_demo(self):
        """The demo pack as a folder, with the demo's game folder, shown for all players without
        things whatever an earlier test chose."""
        self.choose("game-folder-input", [DEMO])
        message = self.choose("folder-input", [DEMO])
        self.driver.execute_script("gloomglass.show(gloomglass.levels()[0].file, {player: 'all', things: false})")
        return message

    def levels(self):
        return self.driver.execute_script("return gloomglass.levels()")

    def picture(self, file, **options):
        encoded = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "gloomglass.picture(arguments[0], arguments[1])"
            ".then(b => b.arrayBuffer()).then(a => {"
            "  let s = ''; const u = new Uint8Array(a);"
            "  for (let i = 0; i < u.length; i += 32768) s += String.fromCharCode.apply(null, u.subarray(i, i + 32768));"
            "  done({type: 'ok', data: btoa(s)}); }, e => done({type: 'error', data: String(e)}))",
            file, options)
        self.assertEqual(encoded["type"], "ok", encoded["data"])
        import base64
        return base64.b64decode(encoded["data"])

    def test_demo_folder_lists_as_the_exporter_lists(self):
        self.open_demo()
        listed = export("--list", "--game-dir", DEMO, os.path.join(DEMO, "demo-pack"))
        expected = []
        for line in listed.stdout.splitlines():
            path, size, name = line.split("\t")
            expected.append((os.path.basename(path), name, size == "compressed"))
        got = [(l["file"].split("/")[-1], l["name"], l["compressed"]) for l in self.levels()]
        self.assertEqual(got, expected)
        self.assertTrue(all(l["file"].startswith("demo/demo-pack/") for l in self.levels()))
        shown = [e.text for e in self.driver.find_elements(By.CSS_SELECTOR, "#level-list li .name")]
        self.assertEqual(shown, [name for _, name, _ in expected])
        # Game order is the pack's order, as the exporter's.
        Select(self.driver.find_element(By.ID, "order")).select_by_value("game")
        ordered = export("--list", "--order", "game", "--game-dir", DEMO, os.path.join(DEMO, "demo-pack"))
        self.assertEqual([l["file"].split("/")[-1] for l in self.levels()],
                         [os.path.basename(line.split("\t")[0]) for line in ordered.stdout.splitlines()])
        Select(self.driver.find_element(By.ID, "order")).select_by_value("name")

    def test_pictures_equal_the_exporters(self):
        self.open_demo()
        levels = [l for l in self.levels() if not l["compressed"]]
        self.assertGreaterEqual(len(levels), 4)
        compared = 0
        for player, number in PLAYERS.items():
            for things in (False, True):
                for shape in (("--scale", "1"), ("--scale", "3"), ("--fit", "128")):
                    out = os.path.join(self.temp, "export-%s-%d-%s" % (player, things, shape[1]))
                    args = ["-o", out, "-p", player, "--game-dir", DEMO, *shape]
                    if things:
                        args.append("--things")
                    run = export(*args, os.path.join(DEMO, "demo-pack"))
                    self.assertIn(run.returncode, (0, 1), run.stderr)
                    options = {"player": number, "things": things}
                    options["scale" if shape[0] == "--scale" else "fit"] = int(shape[1])
                    for level in levels:
                        stem = level["file"].split("/")[-1][:-4]
                        with open(os.path.join(out, stem + ".png"), "rb") as f:
                            expected = decode_png(f.read())
                        got = decode_png(self.picture(level["file"], **options))
                        self.assertEqual(got[:2], expected[:2], (stem, options))
                        self.assertTrue(got[2] == expected[2], "pixels differ: %s %s" % (stem, options))
                        compared += 1
        self.assertEqual(compared, len(levels) * len(PLAYERS) * 2 * 3)
        # The player given by name draws as by number.
        self.assertEqual(decode_png(self.picture(levels[0]["file"], player="red")),
                         decode_png(self.picture(levels[0]["file"], player=0)))

    def test_zip_of_the_pack_lists_and_draws_as_the_folder(self):
        self.open_demo()
        from_folder = [(l["file"], l["name"]) for l in self.levels()]
        first = self.picture(from_folder[0][0], things=True, scale=2)
        archive = write_zip(os.path.join(self.temp, "demo.zip"),
                            [("demo/" + os.path.relpath(p, DEMO), read(p)) for p in demo_files()])
        message = self.choose("files-input", [archive])
        self.assertEqual([(l["file"], l["name"]) for l in self.levels()], from_folder, message)
        self.assertEqual(decode_png(self.picture(from_folder[0][0], things=True, scale=2)), decode_png(first))
        # The same files chosen one by one lie side by side: the levels keep their names.
        self.choose("files-input", [p for p in demo_files() if "/demo-pack/" in p])
        self.assertEqual([l["name"] for l in self.levels()], [name for _, name in from_folder])

    def test_readout_names_the_slab_and_its_things(self):
        self.open_demo()
        level = next(l for l in self.levels() if not l["compressed"])
        info = self.driver.execute_script("return gloomglass.info(arguments[0])", level["file"])
        thing = next(t for t in info["things"] if not t["outside"] and t["class"] == 5)  # a creature
        self.driver.execute_script("gloomglass.show(arguments[0], {things: true, zoom: 2})", level["file"])
        canvas = self.driver.find_element(By.ID, "map")
        sx, sy = thing["subtile"]
        # Subtile (sx, sy) is pixel (sx, sy) of the picture, drawn at twice its size.
        offset_x = 2 * sx + 1 - canvas.size["width"] / 2
        offset_y = 2 * sy + 1 - canvas.size["height"] / 2
        ActionChains(self.driver).move_to_element_with_offset(canvas, offset_x, offset_y).perform()
        text = self.driver.find_element(By.ID, "readout").text
        on_slab = [t for t in info["things"] if t["subtile"][0] // 3 == sx // 3 and t["subtile"][1] // 3 == sy // 3]
        slab = re.match(r"^%d, %d \(%d, %d\): [^,;]+, \w+" % (sx, sy, sx // 3, sy // 3), text)
        self.assertTrue(slab, text)
        # A click lists them all, one a line; the read-out shows the first three.
        ActionChains(self.driver).click().perform()
        listed = self.driver.find_element(By.ID, "things-text").text.split("\n\n", 1)
        self.driver.execute_script("document.getElementById('things-dialog').close()")
        self.assertEqual(listed[0], slab.group(0))
        lines = listed[1].split("\n")
        self.assertEqual(len(lines), len(on_slab))
        expected = slab.group(0) + "; " + ", ".join(lines[:3])
        if len(lines) > 3:
            expected += " and %d more" % (len(lines) - 3)
        self.assertEqual(text, expected)
        self.assertIn("Imp, level", text)

    def test_info_is_what_the_exporter_prints(self):
        self.open_demo()
        run = export("--info", "--game-dir", DEMO, os.path.join(DEMO, "demo-pack"))
        for line, level in zip(run.stdout.splitlines(), self.levels()):
            expected = json.loads(line)
            got = self.driver.execute_script("return gloomglass.info(arguments[0])", level["file"])
            self.assertEqual(got.pop("path"), level["file"])
            expected.pop("path")
            self.assertEqual(got, expected)

    def test_languages_follow_the_selector(self):
        self.open_demo()
        select = Select(self.driver.find_element(By.ID, "interface-language"))
        for language in ("ja", "fr"):
            select.select_by_value(language)
            texts = catalogue(language)
            self.assertEqual(self.driver.find_element(By.ID, "open-files").text, texts["Open Levels…"])
            self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), language)
            facts = self.driver.find_element(By.ID, "facts").text
            self.assertTrue(facts.startswith(texts["Size: %1 x %2"].split("%1")[0]), facts)
            # The words shared with the window come from its catalogues: the first demo level's keepers.
            self.assertIn(shared_word(language, "Red"), facts)
            # What was said before the switch is said again in the new language.
            self.assertEqual(self.driver.find_element(By.ID, "messages").text,
                             texts["%1 files opened."].replace("%1", str(len(demo_files()))))
        select.select_by_value("en")
        self.assertEqual(self.driver.find_element(By.ID, "open-files").text, "Open Levels…")

    def test_keyboard_moves_through_levels_and_zooms(self):
        self.open_demo()
        listbox = self.driver.find_element(By.ID, "level-list")
        self.assertEqual(listbox.get_attribute("aria-label"), "Levels")
        self.assertEqual(self.driver.find_element(By.ID, "map-box").get_attribute("aria-label"), "Map")
        listbox.click()
        listbox.send_keys(Keys.HOME)
        listbox.send_keys(Keys.ARROW_DOWN)
        selected = self.driver.find_element(By.CSS_SELECTOR, "#level-list li[aria-selected=true]")
        self.assertEqual(selected.get_attribute("data-file"), self.levels()[1]["file"])
        Select(self.driver.find_element(By.ID, "zoom")).select_by_value("1")
        listbox.send_keys("+")
        self.assertEqual(self.driver.find_element(By.ID, "zoom").get_attribute("value"), "2")
        listbox.send_keys("0")
        self.assertEqual(self.driver.find_element(By.ID, "zoom").get_attribute("value"), "1")
        things = self.driver.find_element(By.ID, "things")
        before = things.is_selected()
        listbox.send_keys("t")
        self.assertNotEqual(things.is_selected(), before)
        # Ctrl+wheel (and a touchpad's pinch, which browsers report as one) zooms a step.
        zoom = self.driver.execute_script(
            "const box = document.getElementById('map-box'), r = box.getBoundingClientRect();"
            "box.dispatchEvent(new WheelEvent('wheel', {deltaY: -100, ctrlKey: true, clientX: r.left + 20,"
            "  clientY: r.top + 20, bubbles: true, cancelable: true}));"
            "return document.getElementById('zoom').value")
        self.assertEqual(zoom, "2")

    def test_overview_draws_thumbnails_as_the_exporter_fits(self):
        self.open_demo()
        self.driver.find_element(By.ID, "overview-toggle").click()
        self.assertFalse(self.driver.find_element(By.ID, "viewer").is_displayed())
        deadline = time.time() + 60
        while len(self.driver.find_elements(By.CSS_SELECTOR, "#overview-grid canvas")) < 4:
            self.assertLess(time.time(), deadline, "thumbnails were not drawn")
            time.sleep(0.05)
        out = os.path.join(self.temp, "fit")
        export("-o", out, "--fit", "128", "--game-dir", DEMO, os.path.join(DEMO, "demo-pack"))
        cells = self.driver.find_elements(By.CSS_SELECTOR, "#overview-grid li")
        for cell, level in zip(cells, self.levels()):
            if level["compressed"]:
                self.assertEqual(cell.text.split("\n")[0], "Compressed")
                continue
            pixels = self.driver.execute_script(
                "const c = arguments[0].querySelector('canvas'); const d = c.getContext('2d')"
                ".getImageData(0, 0, c.width, c.height).data; const out = [];"
                "for (let i = 0; i < d.length; i += 4) out.push(d[i], d[i + 1], d[i + 2]); return out;", cell)
            with open(os.path.join(out, level["file"].split("/")[-1][:-4] + ".png"), "rb") as f:
                expected = decode_png(f.read())
            self.assertTrue(bytes(pixels) == expected[2], level["file"])
        # The filter box keeps the levels whose names hold its text; Enter opens the chosen one.
        box = self.driver.find_element(By.ID, "overview-filter")
        box.send_keys(self.levels()[2]["name"][:6])
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#overview-grid li")), 1)
        grid = self.driver.find_element(By.ID, "overview-grid")
        grid.click()
        grid.send_keys(Keys.ENTER)
        self.assertFalse(self.driver.find_element(By.ID, "viewer").get_attribute("hidden"))
        selected = self.driver.find_element(By.CSS_SELECTOR, "#level-list li[aria-selected=true]")
        self.assertEqual(selected.get_attribute("data-file"), self.levels()[2]["file"])
        box_value = self.driver.execute_script("const b = document.getElementById('overview-filter'); b.value = ''; return b.value")
        self.assertEqual(box_value, "")

    def watch_long_tasks(self):
        self.driver.execute_script(
            "window.longTasks = []; new PerformanceObserver(l => window.longTasks.push("
            "...l.getEntries().map(e => e.duration))).observe({type: 'longtask'});")

    def longest_task(self):
        time.sleep(0.2)
        return max(self.driver.execute_script("return window.longTasks"), default=0)

    def assert_still_working(self):
        self.open_demo()
        self.assertEqual(len(self.levels()), 5)
        self.assertTrue(self.picture(self.levels()[0]["file"]).startswith(b"\x89PNG"))

    def test_hostile_archives_give_messages(self):
        climbing = write_zip(os.path.join(self.temp, "climbing.zip"), [
            ("../evil.slb", b"x"), ("/absolute.slb", b"x"), ("C:\\drive.slb", b"x"), ("pack/..\\..\\up.slb", b"x"),
            ("pack/map00001.slb", read(os.path.join(DEMO, "demo-pack", "map00001.slb")))])
        message = self.choose("files-input", [climbing])
        for name in ("../evil.slb", "/absolute.slb", "C:\\drive.slb", "pack/..\\..\\up.slb"):
            self.assertIn('"%s" was left out' % name, message)
        self.assertEqual([l["file"] for l in self.levels()], ["pack/map00001.slb"])

        # A gigabyte of zeros: the archive says so, and it is refused before anything is unpacked.
        bomb = os.path.join(self.temp, "bomb.zip")
        with zipfile.ZipFile(bomb, "w", zipfile.ZIP_DEFLATED) as archive:
            info = zipfile.ZipInfo("pack/map00001.slb")
            info.compress_type = zipfile.ZIP_DEFLATED
            with archive.open(info, "w", force_zip64=False) as entry:
                zeros = bytes(1 << 24)
                for _ in range(64):
                    entry.write(zeros)
        self.watch_long_tasks()
        started = time.time()
        message = self.choose("files-input", [bomb])
        self.assertIn("more than 512 MiB", message)
        self.assertLess(time.time() - started, 10)
        self.assertLess(self.longest_task(), 1000)
        self.assert_still_working()

        # The same bomb with its directory claiming a small size: unpacking stops at that size.
        with open(bomb, "rb") as f:
            data = bytearray(f.read())
        directory = data.rfind(b"PK\x01\x02")
        struct.pack_into("<I", data, directory + 24, 1000)
        liar = os.path.join(self.temp, "liar.zip")
        with open(liar, "wb") as f:
            f.write(data)
        self.watch_long_tasks()
        message = self.choose("files-input", [liar])
        self.assertIn("damaged", message)
        self.assertLess(self.longest_task(), 1000)
        self.assert_still_working()

        truncated = os.path.join(self.temp, "truncated.zip")
        whole = write_zip(os.path.join(self.temp, "whole.zip"),
                          [(os.path.relpath(p, DEMO), read(p)) for p in demo_files()])
        with open(whole, "rb") as f:
            data = f.read()
        with open(truncated, "wb") as f:
            f.write(data[:len(data) // 2])
        message = self.choose("files-input", [truncated])
        self.assertIn("not a zip archive, or a damaged one", message)
        self.assertIn("No level files", message)
        self.assert_still_working()

        empty = os.path.join(self.temp, "empty-files.zip")
        write_zip(empty, [("many/file%05d.txt" % i, b"") for i in range(20000)], zipfile.ZIP_STORED)
        self.watch_long_tasks()
        message = self.choose("files-input", [empty])
        self.assertIn("No level files", message)
        self.assertLess(self.longest_task(), 1000)
        self.assert_still_working()

    def test_hostile_level_files_give_messages(self):
        # The fuzz inputs of the level readers, each as every file of a level.
        inputs = os.path.join(os.path.dirname(__file__), "..", "..", "fuzz", "regressions", "level_files")
        folder = os.path.join(self.temp, "hostile")
        os.makedirs(folder, exist_ok=True)
        names = sorted(os.listdir(inputs))[:40]
        for i, name in enumerate(names):
            with open(os.path.join(inputs, name), "rb") as f:
                data = f.read()
            for extension in (".slb", ".own", ".tng", ".lof", ".tngfx"):
                with open(os.path.join(folder, "map%05d%s" % (i + 1, extension)), "wb") as f:
                    f.write(data)
        self.choose("folder-input", [folder])
        levels = self.levels()
        self.assertEqual(len(levels), len(names))
        for level in levels:
            self.driver.execute_script("gloomglass.show(arguments[0])", level["file"])
            note = self.driver.find_element(By.ID, "map-note").text
            drawn = self.driver.find_element(By.ID, "map").is_displayed()
            # A map, or the reason there is none.
            self.assertNotEqual(drawn, bool(note), level["file"])
            listed = export("--list", os.path.join(folder, level["file"].split("/")[-1]))
            expected_size = listed.stdout.split("\t")[1] if listed.stdout else "error"
            if expected_size == "error":
                self.assertIn("error", level)
            elif expected_size == "compressed":
                self.assertTrue(level["compressed"])
            else:
                self.assertEqual("%d x %d" % (level["width"], level["height"]), expected_size)
        self.assert_still_working()

    def test_decoding_equals_the_desktops(self):
        with open(DECODINGS, encoding="utf-8") as f:
            desktop = json.load(f)
        languages = list(desktop["units"])
        got = self.driver.execute_async_script("""
            const [languages, sequences, done] = arguments;
            GloomglassCore().then(core => {
              const inputs = [];
              for (let b = 0; b < 256; b++) inputs.push([b]);
              for (let l = 0x81; l <= 0xfe; l++) for (let t = 0x40; t <= 0xfe; t++) inputs.push([l, t]);
              const units = {}, texts = {};
              for (const language of languages) {
                units[language] = inputs.map(b => core.decodeName(new Uint8Array(b), Number(language)));
                texts[language] = sequences.map(b => core.decodeName(new Uint8Array(b), Number(language)));
              }
              done({units, texts});
            });""", languages, desktop["sequences"])
        inputs = [bytes([b]) for b in range(256)] + [bytes([l, t]) for l in range(0x81, 0xff) for t in range(0x40, 0xff)]
        for language in languages:
            expected = desktop["units"][language]
            # Every byte and pair the desktop reads as a character: what the game's fonts can show.
            shown = [i for i, text in enumerate(expected) if len(text) == 1 and text != "\ufffd"]
            self.assertGreater(len(shown), 250, language)
            wrong = [inputs[i].hex() for i, text in enumerate(expected) if got["units"][language][i] != text]
            self.assertEqual(wrong[:10], [], "language %s: %d bytes or pairs differ" % (language, len(wrong)))
            # Strings of good and bad bytes decode alike too, U+FFFD for U+FFFD.
            wrong = [bytes(b).hex() for b, want, have in
                     zip(desktop["sequences"], desktop["texts"][language], got["texts"][language]) if want != have]
            self.assertEqual(wrong[:10], [], "language %s: %d strings differ" % (language, len(wrong)))

    def test_zz_nothing_was_requested_from_the_network(self):
        # Runs last: every page load and script of the other tests is in the log.
        urls = BROWSER.collect_requests()
        self.assertTrue(urls)
        # chrome: pages are the browser's own (its new tab before the page is loaded).
        outside = [u for u in urls if not u.startswith(("file:", "data:", "blob:", "chrome:", "chrome-untrusted:"))]
        self.assertEqual(outside, [])
        entries = self.driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertEqual([e for e in entries if not e.startswith(("data:", "blob:"))], [])


class BrowserLanguageTest(unittest.TestCase):
    def test_page_follows_the_browsers_language(self):
        browser = Browser("fr-FR")
        try:
            browser.load()
            text = browser.driver.find_element(By.ID, "open-files").text
            self.assertEqual(text, catalogue("fr")["Open Levels…"])
            self.assertEqual(browser.driver.execute_script("return document.documentElement.lang"), "fr")
        finally:
            browser.close()


def main():
    global PAGE, EXPORTER, DEMO, DECODINGS, CATALOGUES, BROWSER
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    PAGE, EXPORTER, DEMO, DECODINGS = (os.path.abspath(a) for a in sys.argv[1:5])
    CATALOGUES = sys.argv[5:]
    BROWSER = Browser()
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    finally:
        BROWSER.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
