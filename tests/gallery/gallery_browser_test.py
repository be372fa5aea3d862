#!/usr/bin/python3
"""The gallery page in a real browser: Debian's chromium, headless, driven through chromedriver.

Usage: gallery_browser_test.py EXPORTER DEMO_GAME_FOLDER
Writes galleries of the demo pack and of level folders made here, opens them from file:// and
checks what a visitor sees. Exits non-zero on the first failure.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

import html5lib
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

EXPORTER = DEMO = None
HOSTILE = "<script>window.pwned = 1</script> & <b>Co</b>"


def write_level(base, width, height, kind, owner=lambda x, y: 5, lof_extra=""):
    """A level of width x height slabs: .slb, .own, an empty .tng and a .lof with its size."""
    slb = bytearray()
    for y in range(height):
        for x in range(width):
            slb += bytes([kind(x, y), 0])
    ow, oh = 3 * width + 1, 3 * height + 1
    own = bytes(owner(min(sx // 3, width - 1), min(sy // 3, height - 1)) for sy in range(oh) for sx in range(ow))
    with open(base + ".slb", "wb") as f:
        f.write(slb)
    with open(base + ".own", "wb") as f:
        f.write(own)
    with open(base + ".tng", "wb") as f:
        f.write(struct.pack("<H", 0))
    with open(base + ".lof", "w", encoding="utf-8") as f:
        f.write("MAPSIZE = %d %d\n%s" % (width, height, lof_extra))
    return base + ".slb"


def export(*args):
    run = subprocess.run([EXPORTER, "-q", *args], capture_output=True, text=True, timeout=120)
    return run


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="gallery-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--user-data-dir=" + self.profile, "--window-size=1200,900"):
            options.add_argument(flag)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


BROWSER = None


def open_page(path):
    BROWSER.driver.get("file://" + urllib.parse.quote(os.path.abspath(path)))
    BROWSER.driver.execute_async_script(
        "var done = arguments[0];"
        "Promise.all(Array.from(document.images).map(function (i) {"
        "  return i.complete ? 0 : new Promise(function (r) { i.onload = i.onerror = r; }); }))"
        ".then(function () { done(); });")
    return BROWSER.driver


def entries(driver):
    """Every entry as the visitor sees it: visible or not, its texts and its picture."""
    return driver.execute_script(
        "return Array.from(document.querySelectorAll('.level')).map(function (li) {"
        "  var img = li.querySelector('img'), a = li.querySelector('a');"
        "  return {name: li.dataset.name, title: li.querySelector('h3').textContent,"
        "    file: li.querySelector('.file').textContent,"
        "    size: li.querySelector('.size') ? li.querySelector('.size').textContent : null,"
        "    reason: li.querySelector('.reason') ? li.querySelector('.reason').textContent : null,"
        "    visible: li.offsetParent !== null, alt: img ? img.alt : null,"
        "    loaded: img ? img.complete && img.naturalWidth > 0 : null,"
        "    natural: img ? [img.naturalWidth, img.naturalHeight] : null,"
        "    href: a ? a.getAttribute('href') : null, src: img ? img.getAttribute('src') : null};"
        "});")


def type_filter(driver, text):
    box = driver.find_element(By.ID, "filter")
    box.clear()
    if text:
        box.send_keys(text)
    else:  # clear() sends no input event
        driver.execute_script("arguments[0].dispatchEvent(new Event('input'))", box)


def picture_size(driver, href):
    return driver.execute_async_script(
        "var done = arguments[1], i = new Image();"
        "i.onload = function () { done([i.naturalWidth, i.naturalHeight]); };"
        "i.onerror = function () { done(null); }; i.src = arguments[0];", href)


class GalleryInBrowser(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="gallery-test-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def check_page_source(self, page):
        with open(page, encoding="utf-8") as f:
            source = f.read()
        html5lib.HTMLParser(strict=True).parse(source)  # raises on any parse error
        # Self-contained: nothing fetched from anywhere but the gallery folder.
        self.assertNotRegex(source, r"<link|<script[^>]*src=|@import|url\(")
        for url in re.findall(r'(?:src|href)="([^"]*)"', source):
            self.assertFalse(re.match(r"^[a-z]+:|^/", url), url)
        return source

    def test_demo_pack(self):
        out = os.path.join(self.dir, "demo")
        run = export("--gallery", out, "--game-dir", DEMO, "--name-language", "ENG", os.path.join(DEMO, "demo-pack"))
        self.assertEqual(run.returncode, 0, run.stderr)
        page = os.path.join(out, "index.html")
        self.check_page_source(page)
        driver = open_page(page)
        self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        self.assertEqual(driver.find_element(By.TAG_NAME, "h2").text, "Gloomglass Demo Pack")
        got = entries(driver)
        self.assertEqual(len(got), 5)
        sizes = {"map00001.slb": "85 x 85", "map00002.slb": "100 x 60", "map00003.slb": "170 x 170",
                 "map00005.slb": "40 x 30"}
        for e in got:
            self.assertTrue(e["visible"])
            if e["file"] in sizes:
                self.assertTrue(e["loaded"], e)
                self.assertEqual(e["natural"], [256, 256])
                self.assertEqual(e["size"], sizes[e["file"]])
                self.assertIn(e["name"], e["alt"])
                w, h = (int(n) for n in sizes[e["file"]].split(" x "))
                self.assertEqual(picture_size(driver, e["href"]), [3 * w, 3 * h])
            else:  # the compressed one: reason, no picture
                self.assertEqual(e["file"], "map00004.slb")
                self.assertIsNone(e["src"])
                self.assertIn("Compressed", e["reason"])
        self.assertEqual({e["title"] for e in got}, {"Ember Halls", "The Sunken Causeway", "The Eightfold Deep",
                                                      "A Packed Secret", "Odd Corners"})

    def test_names_filter_sort_and_collisions(self):
        a = os.path.join(self.dir, "in", "alpha")
        b = os.path.join(self.dir, "in", "beta")
        os.makedirs(a)
        os.makedirs(b)
        def named(name):
            return "NAME_TEXT = %s\n" % name

        write_level(os.path.join(a, "map00001"), 20, 10, lambda x, y: 2, lof_extra=named(HOSTILE))
        write_level(os.path.join(a, "map00002"), 10, 10, lambda x, y: 1, lof_extra=named("Gold & Glory"))
        write_level(os.path.join(a, "map00003"), 30, 30, lambda x, y: 2, lof_extra=named("Alpha Lost"))
        os.remove(os.path.join(a, "map00003.own"))  # unreadable: no owner file
        # The same file name in another folder, a map of another size.
        write_level(os.path.join(b, "map00001"), 170, 100, lambda x, y: 12)
        with open(os.path.join(b, "map00001.lif"), "w", encoding="utf-8") as f:
            f.write("1, Beta One\n")
        out = os.path.join(self.dir, "out")
        run = export("--gallery", out, "--fit", "128", "--name-language", "ENG", a, b)
        self.assertEqual(run.returncode, 1, run.stderr)  # map00003 cannot be read
        self.assertIn("map00003.own", run.stderr)
        page = os.path.join(out, "index.html")
        source = self.check_page_source(page)
        self.assertNotIn("<script>window", source)
        driver = open_page(page)
        self.assertIsNone(driver.execute_script("return window.pwned"))
        self.assertEqual([h.text for h in driver.find_elements(By.TAG_NAME, "h2")], ["alpha", "beta"])
        got = entries(driver)
        by_title = {e["title"]: e for e in got}
        self.assertEqual(set(by_title), {HOSTILE, "Gold & Glory", "Alpha Lost", "Beta One"})
        self.assertEqual(by_title[HOSTILE]["name"], HOSTILE)
        self.assertIn(HOSTILE, by_title[HOSTILE]["alt"])
        self.assertIn("map00003.own", by_title["Alpha Lost"]["reason"])
        self.assertIsNone(by_title["Alpha Lost"]["src"])
        for title in (HOSTILE, "Gold & Glory", "Beta One"):
            self.assertTrue(by_title[title]["loaded"], title)
            self.assertEqual(by_title[title]["natural"], [128, 128])
        # Two map00001 pictures, each its own.
        self.assertNotEqual(by_title[HOSTILE]["href"], by_title["Beta One"]["href"])
        self.assertEqual(picture_size(driver, by_title[HOSTILE]["href"]), [60, 30])
        self.assertEqual(picture_size(driver, by_title["Beta One"]["href"]), [510, 300])

        def visible():
            return sorted(e["title"] for e in entries(driver) if e["visible"])

        type_filter(driver, "SCRIPT")
        self.assertEqual(visible(), [HOSTILE])
        type_filter(driver, "map00001")  # file names count too
        self.assertEqual(visible(), sorted([HOSTILE, "Beta One"]))
        type_filter(driver, "glory")
        self.assertEqual(visible(), ["Gold & Glory"])
        self.assertFalse(driver.find_elements(By.CSS_SELECTOR, ".pack")[1].is_displayed())
        self.assertIn("1 of 4", driver.find_element(By.ID, "count").text)
        type_filter(driver, "")
        self.assertEqual(len(visible()), 4)

        sort = Select(driver.find_element(By.ID, "sort"))
        def first_three():
            return [e["title"] for e in entries(driver)][:3]

        sort.select_by_value("name")
        self.assertEqual(first_three(), [HOSTILE, "Alpha Lost", "Gold & Glory"])
        sort.select_by_value("size")  # unreadable levels last
        self.assertEqual(first_three(), ["Gold & Glory", HOSTILE, "Alpha Lost"])
        sort.select_by_value("file")
        self.assertEqual(first_three(), [HOSTILE, "Gold & Glory", "Alpha Lost"])

    def test_file_name_in_another_encoding(self):
        a = os.path.join(self.dir, "in")
        os.makedirs(a)
        write_level(os.path.join(a, os.fsdecode(b"caf\xe9")), 12, 8, lambda x, y: 2)  # a Latin-1 byte
        out = os.path.join(self.dir, "out")
        run = export("--gallery", out, a)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.check_page_source(os.path.join(out, "index.html"))
        driver = open_page(os.path.join(out, "index.html"))
        (entry,) = entries(driver)
        self.assertEqual(entry["file"], "caf\ufffd.slb")
        self.assertTrue(entry["loaded"])
        self.assertEqual(picture_size(driver, entry["href"]), [36, 24])

    def test_captions_follow_the_page_language(self):
        a = os.path.join(self.dir, "in")
        os.makedirs(a)
        write_level(os.path.join(a, "map00001"), 10, 10, lambda x, y: 2)
        for lang, label in (("ja", "\u30d5\u30a1\u30a4\u30eb"), ("fr", "Fichier")):
            out = os.path.join(self.dir, lang)
            run = export("--gallery", out, "--lang", lang, a)
            self.assertEqual(run.returncode, 0, run.stderr)
            driver = open_page(os.path.join(out, "index.html"))
            self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), lang)
            self.assertEqual(driver.find_element(By.CSS_SELECTOR, ".level dt").text, label)
            self.assertTrue(entries(driver)[0]["loaded"])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    EXPORTER, DEMO = sys.argv[1], sys.argv[2]
    BROWSER = Browser()
    try:
        result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    finally:
        BROWSER.close()
    sys.exit(0 if result.wasSuccessful() else 1)
