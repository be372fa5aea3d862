#!/usr/bin/python3
"""The browser side of bench/run.d/web. Prints "draw SECONDS" (every level's picture, one after
another, as PNG Blobs), "blobs SECONDS" (making as many Blobs of those sizes alone), "list SECONDS" (the level list with names filled again), "ready", "open" and
"first-map" milliseconds for the demo pack.

Usage: web_page_bench.py PAGE LEVELS_FOLDER GAME_FOLDER DEMO_GAME_FOLDER
"""
import os
import shutil
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select


def browser():
    profile = tempfile.mkdtemp(prefix="page-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=1280,800"] + (["--no-sandbox"] if os.geteuid() == 0 else []):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(600)
    return driver, profile


def load(driver, page):
    driver.get("file://" + urllib.parse.quote(os.path.abspath(page)))
    return driver.execute_async_script("const done = arguments[0]; gloomglass.ready.then(() => done(performance.now()))")


def choose(driver, input_id, path):
    opened = driver.execute_script("return Number(document.body.dataset.opened || 0)")
    driver.find_element(By.ID, input_id).send_keys(os.path.abspath(path))
    while driver.execute_script("return Number(document.body.dataset.opened || 0)") == opened:
        time.sleep(0.02)


def main():
    page, levels, game, demo = sys.argv[1:5]
    driver, profile = browser()
    try:
        load(driver, page)
        choose(driver, "game-folder-input", game)
        choose(driver, "folder-input", levels)
        count = driver.execute_script("return gloomglass.levels().length")
        draw = driver.execute_async_script("""
            const done = arguments[0];
            (async () => {
              const files = gloomglass.levels().map(l => l.file);
              let best = Infinity;
              for (let run = 0; run < 3; run++) {
                const start = performance.now();
                for (const file of files) await gloomglass.picture(file);
                best = Math.min(best, performance.now() - start);
              }
              done(best / 1000);
            })();""")
        # What making the 1000 Blobs alone costs, of pictures of the same sizes.
        blobs = driver.execute_async_script("""
            const done = arguments[0];
            (async () => {
              const sizes = [];
              for (const l of gloomglass.levels().slice(0, 50)) sizes.push((await gloomglass.picture(l.file)).size);
              let best = Infinity;
              for (let run = 0; run < 3; run++) {
                const start = performance.now();
                for (let i = 0; i < 1000; i++) await new Blob([new Uint8Array(sizes[i % sizes.length])], {type: "image/png"});
                best = Math.min(best, performance.now() - start);
              }
              done(best / 1000);
            })();""")
        listing = driver.execute_script("""
            const select = document.getElementById('name-language');
            let best = Infinity;
            for (let run = 0; run < 3; run++) {
              select.value = String(run % 2);
              const start = performance.now();
              select.dispatchEvent(new Event('change'));
              best = Math.min(best, performance.now() - start);
            }
            return best / 1000;""")
        named = driver.execute_script("return gloomglass.levels().filter(l => l.name.startsWith('Level name')).length")
        print("levels %d (%d named)" % (count, named))
        print("draw %.4f" % draw)
        print("blobs %.4f" % blobs)
        print("list %.4f" % listing)

        # Load to first map: from navigation to the page being ready, then from choosing the demo
        # pack to its first map drawn, with a fresh page.
        ready = load(driver, page)
        choose(driver, "game-folder-input", demo)
        choose(driver, "folder-input", demo)
        marks = driver.execute_script(
            "return ['gg-open-start', 'gg-first-map'].map(n => performance.getEntriesByName(n).pop().startTime)")
        print("ready %.1f ms" % ready)
        print("open-to-first-map %.1f ms" % (marks[1] - marks[0]))
        print("load-to-first-map %.1f ms" % (ready + marks[1] - marks[0]))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
