#!/usr/bin/python3
"""The README's picture of the web page, taken in headless Chromium:

  scripts/web_screenshot.py [OUT]   (default docs/screenshots/web-page.png; scripts/web.sh --build first)

The page at 800x540 CSS pixels, at the menu just after ACTION: the picture
at scale 1, and below it the line that says there is no flight engine in a
web page, with the page's buttons.
"""
import io
import os
import sys
import time

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(root, "tests", "web"))
from browser_test import ACTION, Browser, Image, Page, Server, wait_until  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "docs", "screenshots", "web-page.png")
    server = Server(os.path.join(root, "build", "web", "site"))
    browser = Browser()
    try:
        browser.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                  {"width": 800, "height": 540, "deviceScaleFactor": 1, "mobile": False})
        page = Page(browser, server.url)
        if not wait_until(page.shows_picture, 10):
            raise SystemExit("web_screenshot.py: the page shows no picture (scripts/web.sh --build makes it)")
        for _ in range(2):
            time.sleep(0.6)
            page.key(" ")
        time.sleep(1.5)
        page.click(ACTION)
        time.sleep(1.5)
        page.move((ACTION[0] + 8, ACTION[1] + 4))
        time.sleep(0.3)
        with Image.open(io.BytesIO(browser.d.get_screenshot_as_png())) as shot:
            # Indexed, as the other screenshots: the picture's colours and the bar's few greys.
            shot.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT).save(out, optimize=True)
        print("wrote " + os.path.relpath(out))
    finally:
        browser.quit()
        server.close()


if __name__ == "__main__":
    main()
