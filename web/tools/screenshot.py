#!/usr/bin/python3
"""Takes the README's picture of the page: the demo pack opened in headless chromium, things
shown at 2x zoom, the pointer over a heart.

Usage: screenshot.py PAGE DEMO_GAME_FOLDER OUTPUT.png
"""
import os
import shutil
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By


def main():
    page, demo, output = (os.path.abspath(a) for a in sys.argv[1:4])
    profile = tempfile.mkdtemp(prefix="page-shot-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--hide-scrollbars", "--user-data-dir=" + profile,
                 "--window-size=1280,800", "--lang=en-US"] + (["--no-sandbox"] if os.geteuid() == 0 else []):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://" + urllib.parse.quote(page))
        driver.execute_async_script("gloomglass.ready.then(arguments[0])")
        for input_id in ("game-folder-input", "folder-input"):
            opened = driver.execute_script("return Number(document.body.dataset.opened || 0)")
            driver.find_element(By.ID, input_id).send_keys(demo)
            while driver.execute_script("return Number(document.body.dataset.opened || 0)") == opened:
                time.sleep(0.05)
        level = driver.execute_script("return gloomglass.levels()[1].file")
        driver.execute_script("gloomglass.show(arguments[0], {things: true, zoom: 2})", level)
        info = driver.execute_script("return gloomglass.info(arguments[0])", level)
        heart = next(t for t in info["things"] if t["class"] == 1 and not t["outside"])
        canvas = driver.find_element(By.ID, "map")
        x, y = heart["subtile"]
        ActionChains(driver).move_to_element_with_offset(
            canvas, 2 * x + 1 - canvas.size["width"] / 2, 2 * y + 1 - canvas.size["height"] / 2).perform()
        time.sleep(0.3)
        driver.save_screenshot(output)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
