#!/usr/bin/python3
"""The web page measured beside its floors, in headless Chromium.

  measure_web.py WEB_BUILD [RUNS]

- idle: the browser's processor time (all of its processes) over 20 s at the
  idle menu and in an open box, beside the same browser showing a blank page;
- start: from navigation to the first text screen and to the first
  picture's first fade step, with the browser's cache off, beside a bare page that draws one 640x480 frame
  from WebAssembly (medians and fastest of RUNS loads each, default 9, the
  pages taken in turn);
- weight: the site's files compressed with gzip, and korvel.html on the disk;
- latency: a mouse move over the idle menu to the changed picture on the
  canvas, for moves a while apart and for moves in a row.
Nothing here is asserted; scripts/measure-web.sh runs it.
"""
import glob
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import CAMPAIGN, OUTSIDE, Browser, Page, Server, wait_until  # noqa: E402

IDLE_SECONDS = 20
TICKS = os.sysconf("SC_CLK_TCK")

# Marks the moments the measures need, from the page's first script on:
# the first text on the text screen, every frame put on a canvas, the first
# frame that is not black, and the mouse moves.
OBSERVER = """
window.__marks = {}; window.__puts = []; window.__moves = [];
const mark = name => { if (!(name in __marks)) __marks[name] = performance.now(); };
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
  put.call(this, image, ...rest);
  __puts.push(performance.now());
  if (!('picture' in __marks)) {
    const d = image.data;
    for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) { mark('picture'); break; }
  }
};
new MutationObserver(() => {
  const t = document.getElementById('text');
  if (t && t.textContent.trim()) mark('text');
}).observe(document, {subtree: true, childList: true, characterData: true});
addEventListener('mousemove', e => __moves.push(e.timeStamp), true);
"""


def process_ticks(root):
    """Processor ticks used so far by `root` and every process under it."""
    ticks, children = {}, {}
    for path in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(path) as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        pid = int(path.split("/")[2])
        children.setdefault(int(fields[1]), []).append(pid)
        ticks[pid] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        todo += children.get(pid, [])
    return total


def cpu_percent(browser, seconds=IDLE_SECONDS):
    root = browser.d.service.process.pid
    before = process_ticks(root)
    time.sleep(seconds)
    return 100.0 * (process_ticks(root) - before) / TICKS / seconds


def new_page(browser, url):
    if not getattr(browser, "observed", False):
        browser.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})
        browser.observed = True
    return Page(browser, url)


def to_menu(page):
    wait_until(lambda: page.shows_picture(), 10)
    time.sleep(0.5)
    page.key(" ")
    time.sleep(0.8)
    page.key(" ")
    time.sleep(1.5)


def marks(page, names):
    wait_until(lambda: all(page.js("return '%s' in __marks" % n) for n in names), 20)
    return [page.js("return __marks['%s']" % n) for n in names]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    web = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9

    print("Weight")
    site = sorted(glob.glob(os.path.join(web, "site", "*")))
    total = 0
    for path in site:
        with open(path, "rb") as f:
            n = len(gzip.compress(f.read(), 9))
        total += n
        print("  %-12s %8d bytes, %7d with gzip" % (os.path.basename(path), os.path.getsize(path), n))
    print("  the site sends %d bytes with gzip (%.0f KB; at most 400 KB)" % (total, total / 1024))
    single = os.path.getsize(os.path.join(web, "korvel.html"))
    print("  korvel.html is %d bytes on the disk (%.0f KB; at most 1 MB)" % (single, single / 1024))

    server, bare = Server(os.path.join(web, "site")), Server(os.path.join(web, "bare"))
    browser = Browser()
    try:
        # As a first visit: nothing from the cache, for the floor neither.
        browser.d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        print("Start, from navigation, without the browser's cache (ms): median and fastest of %d loads each" % runs)
        got = {"text": [], "picture": [], "floor": [], "file-text": [], "file-picture": []}
        def settle():
            # Each load from a blank page, with what the last one left behind gone.
            browser.d.get("about:blank")
            time.sleep(0.3)

        # The site and the floor in turn, each from a blank page of the
        # same site, so that both find the browser alike; the page from the
        # disk, which the browser keeps apart, after them.
        for _ in range(runs):
            settle()
            text, picture = marks(new_page(browser, server.url), ["text", "picture"])
            got["text"].append(text)
            got["picture"].append(picture)
            settle()
            got["floor"].append(marks(new_page(browser, bare.url), ["picture"])[0])
        for _ in range(runs):
            settle()
            text, picture = marks(new_page(browser, "file://" + os.path.join(web, "korvel.html")), ["text", "picture"])
            got["file-text"].append(text)
            got["file-picture"].append(picture)
        m = {k: statistics.median(v) for k, v in got.items()}
        low = {k: min(v) for k, v in got.items()}
        rows = (("bare page, its one frame", "floor"), ("the site, first text screen", "text"),
                ("the site, first picture's first fade step", "picture"), ("korvel.html from the disk, text", "file-text"),
                ("korvel.html from the disk, picture", "file-picture"))
        for label, key in rows:
            print("  %-44s %7.1f %7.1f   (%.2fx, %.2fx the floor)" %
                  (label, m[key], low[key], m[key] / m["floor"], low[key] / low["floor"]))
        print("  (the goal: the site's first text screen within 1.5x the floor)")
        browser.d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})

        print("Idle, the browser's processor time over %d s, percent of one core" % IDLE_SECONDS)
        # The blank page before and after, so that what the browser does on
        # its own meanwhile shows in the floor too.
        browser.d.get("about:blank")
        time.sleep(5)
        blank = [cpu_percent(browser)]
        page = new_page(browser, server.url)
        to_menu(page)
        time.sleep(2)
        menu = cpu_percent(browser)
        page.click(CAMPAIGN)
        time.sleep(2)
        box = cpu_percent(browser)
        browser.d.get("about:blank")
        time.sleep(5)
        blank.append(cpu_percent(browser))
        floor = statistics.mean(blank)
        print("  a blank page:        %5.2f  (%.2f before, %.2f after)" % (floor, blank[0], blank[1]))
        print("  the idle menu:       %5.2f  (%+.2f points beside the blank page; goal within 0.3)" % (menu, menu - floor))
        print("  the INFO box open:   %5.2f  (%+.2f points)" % (box, box - floor))

        print("Latency, a mouse move over the idle menu to the changed picture on the canvas (ms)")
        page = new_page(browser, server.url)
        to_menu(page)
        for label, count, apart in (("moves 1.2 s apart (from the idle wait)", 20, 1.2),
                                    ("moves 100 ms apart", 60, 0.1)):
            latencies = []
            for i in range(count):
                time.sleep(apart)
                page.js("__puts.length = 0; __moves.length = 0")
                page.move((OUTSIDE[0] + i % 2 * 10, OUTSIDE[1]))
                wait_until(lambda: page.js("return __puts.length > 0 && __moves.length > 0"), 2, 0.005)
                moved, put = page.js("return [__moves[0], __puts[0]]")
                latencies.append(put - moved)
            print("  %-40s median %5.1f, slowest %5.1f (a 60 Hz frame is 16.7)" %
                  (label, statistics.median(latencies), max(latencies)))
    finally:
        browser.quit()
        server.close()
        bare.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
