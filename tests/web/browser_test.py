#!/usr/bin/python3
"""The web page in a real browser: Debian's headless Chromium, driven through
WebDriver (python3-selenium) and the DevTools protocol.

  browser_test.py WEB_BUILD NATIVE_KORVEL_SIM GAME_DIR [CLASS ...]

The page is served from WEB_BUILD/site over http on 127.0.0.1, and opened
from WEB_BUILD/korvel.html on the disk. Every screen is compared, pixel for
pixel, with the one the native korvel-sim shows after the same keys and
clicks; the canvas is read back in the game's own pixels. Exit status 77
when Chromium or its driver is missing.
"""
import base64
import glob
import http.server
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

try:
    from PIL import Image
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError as e:
    print("skipped: %s (scripts/setup.sh test installs python3-pil and python3-selenium)" % e)
    sys.exit(77)

CHROMIUM, DRIVER = "/usr/bin/chromium", "/usr/bin/chromedriver"
W, H = 640, 480
BAR = 28  # CSS pixels below the screen, for the page's buttons and notes
WEB = SIM = GAME = None  # from the command line

# Points of the tests' own (as tests/support/screen_points.h has them).
ACTION, CAMPAIGN, ABOUT, QUIT = (470, 157), (470, 187), (470, 257), (510, 292)
INFO_OK, ABOUT_OK, YES, NO = (418, 278), (418, 293), (375, 262), (415, 262)
OUTSIDE = (100, 400)

TO_MENU = [("shot", "maker"), ("key", "space"), ("shot", "title"), ("key", "space"), ("shot", "menu")]
KEYS = {"space": Keys.SPACE, "enter": Keys.ENTER, "esc": Keys.ESCAPE, "tab": Keys.TAB, "backspace": Keys.BACKSPACE}


def wait_until(condition, seconds=10, step=0.05):
    end = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() > end:
            return result
        time.sleep(step)


def rgb(png_bytes):
    with Image.open(io.BytesIO(png_bytes)) as im:
        return im.convert("RGB").tobytes()


def differences(got, want, width=W):
    """None when the screens are the same; else how many pixels differ and the first few."""
    if got == want:
        return None
    if len(got) != len(want):
        return "sizes differ: %d and %d bytes" % (len(got), len(want))
    wrong = [i // 3 for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3]]
    first = ", ".join("(%d,%d) got %s want %s" % (p % width, p // width, tuple(got[3 * p:3 * p + 3]),
                                                  tuple(want[3 * p:3 * p + 3])) for p in wrong[:4])
    return "%d pixels differ: %s" % (len(wrong), first)


def picture_in(w, h):
    """The picture's place in an area of w x h device pixels, as the page should choose it."""
    scale = min(w // W, h // H)
    if scale >= 1:
        pw, ph = W * scale, H * scale
    else:
        f = min(w / W, h / H)
        pw, ph = max(1, round(W * f)), max(1, round(H * f))
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def pages_without(name, folder):
    """Copies of the site and of the one-file page in `folder` whose data lack one file."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "hosts", "web"))
    from pack_page import carried, data_bundle
    bundle = data_bundle([f for f in sorted(glob.glob(os.path.join(GAME, "*"))) if os.path.basename(f) != name])
    site = os.path.join(folder, "site")
    shutil.copytree(os.path.join(WEB, "site"), site)
    with open(os.path.join(site, "korvel.data"), "wb") as f:
        f.write(bundle)
    with open(os.path.join(WEB, "korvel.html"), encoding="utf-8") as f:
        single = re.sub(r'<script type="application/octet-stream" id="korvel-data">[^<]*</script>',
                        lambda m: carried("korvel-data", bundle), f.read())
    with open(os.path.join(folder, "korvel.html"), "w", encoding="utf-8") as f:
        f.write(single)
    return site, os.path.join(folder, "korvel.html")


class Sim:
    """The native korvel-sim on the same steps as the page, for the screens to expect."""

    @staticmethod
    def script(steps):
        lines = ["mouse 3 8 20 4 0", "console terminal"]  # the page's mouse, and the page is a screen
        for verb, arg in steps:
            if verb == "key":
                # A key korvel-sim cannot type stands for one the program
                # takes the same way; None for none.
                k = arg[1] if isinstance(arg, tuple) else arg
                if k:
                    lines.append("key " + k)
            elif verb == "move":
                lines.append("move %d %d" % arg)
            elif verb in ("click", "touch"):
                lines.append("click %d %d" % arg)
            elif verb == "shot":
                lines += ["wait 0.5", "shot %s.png" % arg]
            elif verb == "text":
                lines += ["wait 0.5", "text %s.txt" % arg]
        return "\n".join(lines) + "\n"

    @staticmethod
    def screens(steps, without=None):
        with tempfile.TemporaryDirectory() as tmp:
            game = os.path.join(tmp, "game")
            shutil.copytree(GAME, game)
            if without:
                os.remove(os.path.join(game, without))
            with open(os.path.join(tmp, "steps.sim"), "w") as f:
                f.write(Sim.script(steps))
            subprocess.run([SIM, os.path.join(tmp, "steps.sim"), os.path.join(tmp, "out")], cwd=game,
                           capture_output=True, timeout=60)
            found = {}
            for verb, name in steps:
                if verb not in ("shot", "text"):
                    continue
                path = os.path.join(tmp, "out", name + (".png" if verb == "shot" else ".txt"))
                with open(path, "rb") as f:
                    data = f.read()
                found[name] = rgb(data) if verb == "shot" else data.decode("cp437")
            return found


class Server:
    """A folder served over http on 127.0.0.1, as any static web host would."""

    def __init__(self, folder):
        handler = lambda *a, **k: http.server.SimpleHTTPRequestHandler(*a, directory=folder, **k)
        http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    def __init__(self, width=1400, height=1200, density=1, downloads=None):
        o = webdriver.ChromeOptions()
        o.binary_location = CHROMIUM
        for a in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=%d,%d" % (width, height),
                  "--force-device-scale-factor=%s" % density, "--autoplay-policy=user-gesture-required"):
            o.add_argument(a)
        o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.d = webdriver.Chrome(service=Service(DRIVER), options=o)
        self.size = (width, height)
        if downloads:
            self.d.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})

    def quit(self):
        self.d.quit()


class Page:
    """One page of the program in the browser, driven as a player would."""

    def __init__(self, browser, url):
        self.b = browser
        self.d = browser.d
        self.d.get_log("browser")  # what earlier pages said
        self.d.get(url)

    def js(self, code, *args):
        return self.d.execute_script(code, *args)

    def cdp(self, command, **params):
        return self.d.execute_cdp_cmd(command, params)

    def rect(self, element="picture"):
        return self.js("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()", element)

    def shown_rect(self):
        """Where the picture or the text screen, whichever is shown, is."""
        return self.rect("picture" if self.shows_picture() else "text")

    def at(self, p):
        """The page's point (CSS pixels) in the middle of the game's pixel p."""
        r = self.rect()
        return r["left"] + (p[0] + 0.5) * r["width"] / W, r["top"] + (p[1] + 0.5) * r["height"] / H

    def move(self, p):
        x, y = self.at(p)
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def click(self, p):
        x, y = self.at(p)
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    def touch(self, p):
        x, y = self.at(p)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, k):
        k = k[0] if isinstance(k, tuple) else k
        ActionChains(self.d).send_keys(KEYS.get(k, k)).perform()

    def press_button(self, element):
        r = self.rect(element)
        x, y = r["left"] + r["width"] / 2, r["top"] + r["height"] / 2
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    def alt_enter(self, repeat=False):
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13,
                     modifiers=1, autoRepeat=repeat and kind != "keyUp")

    def canvas(self):
        url = self.js("return document.getElementById('picture').toDataURL()")
        return rgb(base64.b64decode(url.split(",", 1)[1]))

    def shows_picture(self):
        return self.js("return !document.getElementById('picture').hidden")

    def text(self):
        """The text screen as the page has it, each line's trailing blanks removed."""
        lines = self.js("return document.getElementById('text').textContent").split("\n")
        return "".join(line.rstrip() + "\n" for line in lines)

    def note(self):
        return self.js("return document.getElementById('note').textContent")

    def wait_screen(self, want, seconds=10):
        """Waits for the canvas to show `want`; the last difference when it does not."""
        last = ["never shown"]

        def same():
            if not self.shows_picture():
                return False
            last[0] = differences(self.canvas(), want)
            return last[0] is None

        return None if wait_until(same, seconds) else last[0]

    def errors(self):
        return [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]


class PageTest(unittest.TestCase):
    """A browser for the class; each test loads the page afresh."""
    density = 1
    size = (1400, 1200)  # the window's, of which the page gets 1400x1057
    from_disk = False
    without = None  # a data file the site goes without

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        if cls.without:
            folder, cls.single = pages_without(cls.without, cls.tmp)
        else:
            folder, cls.single = os.path.join(WEB, "site"), os.path.join(WEB, "korvel.html")
        cls.server = Server(folder)
        cls.downloads = os.path.join(cls.tmp, "downloads")
        os.makedirs(cls.downloads)
        cls.browser = Browser(*cls.size, density=cls.density, downloads=cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.browser.d.set_window_size(*self.browser.size)

    def open(self, url=None):
        """The page from the site, or the one-file page from the disk where the class says so."""
        self.page = Page(self.browser, url or ("file://" + self.single if self.from_disk else self.server.url))
        return self.page

    def tearDown(self):
        if hasattr(self, "page"):
            self.assertEqual(self.page.errors(), [], "errors in the browser's console")

    def check_layout(self, scale=None):
        """The picture (and the text screen) in its place; at `scale` device pixels a game pixel, or smaller than
        640x480 for 0."""
        def placed():
            area = self.page.rect("screen")
            ratio = self.page.js("return devicePixelRatio")
            x, y, w, h = picture_in(int(area["width"] * ratio), int(area["height"] * ratio))
            got = self.page.shown_rect()
            return all(abs(a - b) < 0.01 for a, b in zip(
                (got["left"], got["top"], got["width"], got["height"]), (x / ratio, y / ratio, w / ratio, h / ratio)))

        self.assertTrue(wait_until(placed, 5), "the screen is not where it belongs: %s" % self.page.shown_rect())
        r = self.page.shown_rect()
        ratio = self.page.js("return devicePixelRatio")
        if scale:
            self.assertEqual((round(r["width"] * ratio), round(r["height"] * ratio)), (W * scale, H * scale))
        elif scale == 0:
            self.assertTrue(r["width"] < W and r["height"] < H, "a window smaller than the picture shrinks it")

    def check_sharp(self, want, scale):
        """Every game pixel is a block of scale x scale device pixels of its own colour."""
        r = self.page.rect()
        ratio = self.page.js("return devicePixelRatio")
        with Image.open(io.BytesIO(self.page.d.get_screenshot_as_png())) as shot:
            x0, y0 = round(r["left"] * ratio), round(r["top"] * ratio)
            got = shot.convert("RGB").crop((x0, y0, x0 + W * scale, y0 + H * scale)).tobytes()
        with Image.frombytes("RGB", (W, H), want) as im:
            scaled = im.resize((W * scale, H * scale), Image.NEAREST).tobytes()
        self.assertIsNone(differences(got, scaled, W * scale), "at %d device pixels a game pixel" % scale)

    def play(self, steps, without=None, after=()):
        """Applies the steps to the page, where those `after` were applied already; each shot and text must be
        korvel-sim's after them all."""
        want = Sim.screens(list(after) + list(steps), without)
        for verb, arg in steps:
            if verb == "shot":
                self.assertIsNone(self.page.wait_screen(want[arg]), "the screen '%s'" % arg)
            elif verb == "text":
                self.assertEqual(wait_until(lambda: self.page.text() == want[arg] and self.page.text()),
                                 want[arg], "the text screen '%s'" % arg)
            else:
                getattr(self.page, verb)(arg)
        return want


def tour_steps():
    """data/tour.sim, step for step."""
    steps = []
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "tour.sim")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if not words or words[0] in ("wait", "mouse"):
                continue
            if words[0] in ("shot", "text"):
                steps.append((words[0], os.path.splitext(words[1])[0]))
            elif words[0] == "key":
                steps.append(("key", words[1]))
            else:
                steps.append((words[0], (int(words[1]), int(words[2]))))
    return steps


class Tour(PageTest):
    def test_the_tour_from_the_site_is_korvel_sims_screen_for_screen(self):
        self.open()
        self.play(tour_steps())
        self.assertIn("Thank you for using the Korvel flightsim", self.page.text())

    def test_the_tour_from_the_one_file_on_the_disk_is_korvel_sims_screen_for_screen(self):
        self.open("file://" + self.single)
        self.play(tour_steps())

    def test_the_text_screen_is_selectable_text_light_grey_on_black_in_a_monospace_font(self):
        self.open()
        self.play([("text", "report")])
        self.assertIn("Video card/chip is identified as a VESA compatible SuperVGA.", self.page.text())
        cursor = "return getComputedStyle(document.getElementById('screen')).cursor"
        self.play(TO_MENU[:1])
        self.assertEqual(self.page.js(cursor), "none", "the system pointer over the picture")
        self.play(TO_MENU + [("key", "q"), ("shot", "quit"), ("key", "y"), ("text", "goodbye")])
        self.assertEqual(self.page.js(cursor), "auto", "the system pointer over the text")
        style = self.page.js("const s = getComputedStyle(document.getElementById('text'));"
                             "return [s.color, s.backgroundColor, s.fontFamily, s.userSelect]")
        self.assertEqual(style, ["rgb(170, 170, 170)", "rgb(0, 0, 0)", "monospace", "auto"])
        self.page.cdp("Input.dispatchMouseEvent", type="mousePressed", x=10, y=10, button="left", clickCount=3)
        self.page.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=10, y=10, button="left", clickCount=3)
        self.assertIn("Thank you for using the Korvel flightsim", self.page.js("return getSelection().toString()"))


class Input(PageTest):
    def test_moves_onto_a_zones_border_lines_change_nothing_as_in_korvel_sim(self):
        # ACTION's zone is x 425..520, y 150..164: its border lines are
        # neither inside nor outside.
        steps = list(TO_MENU)
        for i, p in enumerate([(425, 157), (520, 157), (470, 150), (470, 164)]):
            steps += [("move", OUTSIDE), ("move", p), ("shot", "off%d" % i), ("move", ACTION), ("move", p),
                      ("shot", "on%d" % i)]
        self.open()
        self.play(steps)

    def test_clicks_and_touches_on_a_border_do_nothing_and_just_inside_they_count(self):
        self.open()
        self.play(TO_MENU)
        # Over the picture a touch neither scrolls the page nor becomes a mouse click as well.
        self.page.js("window.touches = [];"
                     "addEventListener('touchstart', e => touches.push(e.defaultPrevented));")
        self.play([("click", (490, 292)), ("shot", "quit-border"), ("click", (491, 292)), ("shot", "quit-box"),
                   ("touch", (415, 262)), ("shot", "no-by-touch"), ("touch", (470, 250)), ("shot", "about-border"),
                   ("touch", (470, 251)), ("shot", "about-box"), ("touch", ABOUT_OK), ("shot", "menu-again")],
                  after=TO_MENU)
        self.assertEqual(self.page.js("return touches"), [True] * 4)

    def test_a_click_whose_press_and_release_arrive_together_still_counts(self):
        self.open()
        want = self.play(TO_MENU + [("click", CAMPAIGN), ("shot", "info")])
        self.play([("click", INFO_OK), ("shot", "menu")], after=TO_MENU + [("click", CAMPAIGN)])
        # Move, press and release in one task of the page: the program gets
        # them all before it polls again.
        x, y = self.page.at(CAMPAIGN)
        self.page.js("const o = {bubbles: true, clientX: arguments[0], clientY: arguments[1], button: 0};"
                     "const s = document.getElementById('screen');"
                     "for (const type of ['mousemove', 'mousedown', 'mouseup']) s.dispatchEvent(new MouseEvent(type, o));",
                     x, y)
        self.assertIsNone(self.page.wait_screen(want["info"]), "the click was lost")

    def test_keys_reach_the_program_as_on_the_pc(self):
        self.open()
        # A character that code page 437 lacks is no key; one it has is,
        # and any key ends the maker's picture.
        self.play([("shot", "maker"), ("key", ("€", None))])
        time.sleep(0.3)
        self.assertIsNone(self.page.wait_screen(Sim.screens([("shot", "maker")])["maker"], 1), "€ went past the maker")
        self.play([("shot", "maker"), ("key", ("é", "x")), ("shot", "title"), ("key", "7"), ("shot", "menu"), ("key", "q"),
                   ("shot", "quit"), ("key", "N"), ("shot", "menu-again"), ("key", "Q"), ("shot", "quit-again"),
                   ("key", "y"), ("text", "goodbye")])

    def test_the_page_keeps_the_programs_keys_and_leaves_the_browsers_shortcuts(self):
        self.open()
        self.play(TO_MENU)
        self.page.js("window.seen = [];"
                     "addEventListener('keydown', e => { seen.push([e.key, e.defaultPrevented]); e.preventDefault(); })")
        taken = [Keys.SPACE, Keys.TAB, Keys.ARROW_DOWN, Keys.PAGE_DOWN, Keys.BACKSPACE, Keys.HOME, "x"]
        for k in taken:
            ActionChains(self.page.d).send_keys(k).perform()
        ActionChains(self.page.d).send_keys(Keys.F5).perform()
        for modifier, k in ((Keys.CONTROL, "r"), (Keys.CONTROL, "l"), (Keys.ALT, Keys.ARROW_LEFT)):
            ActionChains(self.page.d).key_down(modifier).send_keys(k).key_up(modifier).perform()
        seen = dict(self.page.js("return seen"))
        for name in (" ", "Tab", "ArrowDown", "PageDown", "Backspace", "Home", "x"):
            self.assertTrue(seen[name], name + " reached the browser")
        for name in ("F5", "r", "l", "ArrowLeft"):
            self.assertFalse(seen[name], name + " was kept from the browser")
        self.assertEqual(self.page.js("return document.activeElement.tagName"), "BODY", "Tab moved the focus")

class Screen(PageTest):
    def test_the_picture_takes_the_largest_whole_scale_the_window_holds_with_sharp_pixels(self):
        self.open()
        self.play(TO_MENU[:1])
        want = self.page.canvas()
        for size, scale in (((1400, 1200), 2), ((1000, 800), 1), ((2000, 1700), 3), ((600, 500), 0)):
            self.page.d.set_window_size(*size)
            self.check_layout(scale)
            if scale:
                self.check_sharp(want, scale)

    def test_the_text_screen_fills_the_pictures_place_at_every_size(self):
        self.open()
        self.play(TO_MENU + [("key", "q"), ("shot", "quit"), ("key", "y"), ("text", "goodbye")])
        for size in ((1400, 1200), (1000, 800), (600, 500)):
            self.page.d.set_window_size(*size)
            self.check_layout()
            # 25 rows of 80 columns, from edge to edge of the picture's place.
            picture = self.page.shown_rect()
            text = self.page.js("const r = document.createRange();"
                                "r.selectNodeContents(document.getElementById('text'));"
                                "return r.getBoundingClientRect().toJSON()")
            self.assertTrue(0.97 * picture["width"] <= text["width"] <= picture["width"] + 0.5,
                            "80 columns %.1f wide in a screen of %.1f" % (text["width"], picture["width"]))
            self.assertTrue(0.9 * picture["height"] <= text["height"] and text["top"] >= picture["top"] - 0.5 and
                            text["bottom"] <= picture["bottom"] + 0.5, "25 rows %s in a screen %s" % (text, picture))
            self.assertAlmostEqual(text["left"], picture["left"], delta=0.5)

    def test_full_screen_with_alt_enter_and_with_the_button(self):
        self.open()
        self.play(TO_MENU[:1])
        full = "return !!document.fullscreenElement"
        self.page.alt_enter()
        self.assertTrue(wait_until(lambda: self.page.js(full), 5), "Alt+Enter gave no full screen")
        self.check_layout()
        self.page.alt_enter()
        self.assertTrue(wait_until(lambda: not self.page.js(full), 5), "Alt+Enter did not leave full screen")
        self.page.press_button("full")
        self.assertTrue(wait_until(lambda: self.page.js(full), 5), "the button gave no full screen")
        self.page.alt_enter()
        self.page.alt_enter(repeat=True)  # held down: still one switch
        self.assertTrue(wait_until(lambda: not self.page.js(full), 5))
        time.sleep(0.3)
        self.assertFalse(self.page.js(full), "a held Alt+Enter switched again")
        # The program never saw the key.
        self.play([("shot", "maker")])

    def test_save_png_gives_the_screen_with_its_exact_colours(self):
        self.open()
        want = self.play(TO_MENU + [("move", ACTION), ("shot", "lit")])["lit"]
        self.page.press_button("save")
        saved = wait_until(lambda: glob.glob(os.path.join(self.downloads, "korvel-*.png")), 10)
        self.assertTrue(saved, "no picture was saved")
        with open(saved[0], "rb") as f:
            self.assertIsNone(differences(rgb(f.read()), want))


class Program(PageTest):
    def test_action_says_there_is_no_flight_and_the_menu_comes_back_as_after_a_flight(self):
        self.open()
        self.play(TO_MENU + [("move", ACTION), ("shot", "lit")])
        self.assertEqual(self.page.note(), "")
        self.play([("click", ACTION), ("shot", "after-flight")], after=TO_MENU + [("move", ACTION)])
        self.assertIn("no flight engine in a web page", self.page.note())
        self.assertTrue(wait_until(lambda: self.page.note() == "", 8), "the line stays")

    def test_run_again_after_the_goodbye(self):
        self.open()
        self.play(TO_MENU + [("key", "q"), ("shot", "quit"), ("key", "y"), ("text", "goodbye")])
        self.assertTrue(self.page.js("return !document.getElementById('again').hidden"))
        self.page.press_button("again")
        self.assertTrue(wait_until(lambda: "Korvel Flightsim" in self.page.text() or self.page.shows_picture()))
        self.play([("shot", "maker")])
        self.assertTrue(self.page.js("return document.getElementById('again').hidden"))

    def test_left_idle_for_20_seconds_it_still_answers_and_says_nothing_wrong(self):
        want = Sim.screens(TO_MENU + [("move", ACTION), ("shot", "lit")])["lit"]
        self.open()
        self.play(TO_MENU)
        time.sleep(20)
        self.page.move(ACTION)
        self.assertIsNone(self.page.wait_screen(want, 2))


class Time(PageTest):
    def test_a_fade_steps_with_the_display_refresh(self):
        # The maker's picture fades in by 3 steps of 2 retraces each, every
        # retrace a new frame: 6 frames, 1/60 s apart. A loaded machine's
        # browser may paint late, and the retraces then catch up with their
        # 60 Hz grid: 5 frames' time less the first one's lateness, at least.
        self.browser.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
          window.frames_ = [];
          const put = CanvasRenderingContext2D.prototype.putImageData;
          CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
            put.call(this, image, ...rest);
            let sum = 0;
            for (let i = 0; i < image.data.length; i += 97) sum = (sum * 31 + image.data[i]) | 0;
            frames_.push([performance.now(), sum]);
          };"""})
        self.open()
        self.play([("shot", "maker")])
        frames = self.page.js("return frames_")
        sums = [s for t, s in frames]
        first = next(i for i, s in enumerate(sums) if s != sums[0])  # the first that is not black
        fade = [t for t, s in frames[first:sums.index(sums[-1]) + 1]]
        self.assertEqual(len(fade), 6, "the frames: %s" % frames)
        self.assertTrue(4000 / 60 - 6 <= fade[-1] - fade[0] < 500, "the frames: %s" % frames)

    def test_the_makers_picture_gives_way_after_ten_seconds(self):
        self.open()
        self.play([("shot", "maker")])
        shown = time.monotonic()
        want = Sim.screens(TO_MENU[:3])["title"]  # the same screen as after a key
        self.assertIsNone(self.page.wait_screen(want, 13), "the title never came")
        # Whole seconds from its start, as the program counts them, and the title's fades: 9.5 to 10.8 s.
        waited = time.monotonic() - shown
        self.assertTrue(9.2 <= waited <= 11.5, "after %.2f s" % waited)


class Beep(PageTest):
    without = "P011.PCX"

    def test_a_missing_picture_beeps_100_hz_after_the_first_key(self):
        self.open()
        self.play([("shot", "maker")])
        self.assertIsNone(self.page.js("return Korvel.audio"), "sound started before a key")
        # An analyser on the page's speaker, from the first key on: the
        # frequency of the loudest stretch it hears, by zero crossings.
        self.page.js("""
          window.heard = [];
          addEventListener('keydown', () => {
            const a = Korvel.audio.createAnalyser();
            a.fftSize = 4096;
            Korvel.speaker.connect(a);
            const data = new Float32Array(a.fftSize);
            const listen = () => {
              a.getFloatTimeDomainData(data);
              let energy = 0, crossings = 0;
              for (let i = 0; i < data.length; ++i) {
                energy += data[i] * data[i];
                if (i && (data[i - 1] < 0) != (data[i] < 0)) ++crossings;
              }
              heard.push([energy / data.length, crossings / 2 / (data.length / Korvel.audio.sampleRate),
                          performance.now()]);
              if (heard.length < 100) setTimeout(listen, 20);
            };
            listen();
          }, {once: true});""")
        self.play([("key", "space"), ("shot", "report")], without=self.without, after=[("shot", "maker")])
        wait_until(lambda: self.page.js("return heard.length >= 100"), 5)
        heard = self.page.js("return heard")
        loud = [(hz, t) for energy, hz, t in heard if energy > 1e-3]
        self.assertTrue(loud, "no tone was heard")
        self.assertAlmostEqual(max(hz for hz, t in loud), 100, delta=12)
        # 5 ticks of the 18.2 Hz timer, about 0.27 s, heard through a window
        # of 4096 samples (about 0.09 s).
        span = loud[-1][1] - loud[0][1]
        self.assertTrue(150 <= span <= 500, "a tone heard for %.0f ms" % span)


class FatalError(PageTest):
    without = "digital.fnt"

    def test_a_fatal_error_waits_for_a_key_as_on_the_pc(self):
        self.open()
        want = Sim.screens([("text", "report")], without=self.without)["report"]
        self.assertIn("Hit any key to return to system", want)
        self.play([("text", "report")], without=self.without)
        time.sleep(0.5)
        self.assertTrue(self.page.js("return document.getElementById('again').hidden"), "the report did not wait")
        self.page.key("x")
        self.assertTrue(wait_until(lambda: self.page.js("return !document.getElementById('again').hidden"), 5))
        self.assertEqual(self.page.text(), want, "the report stays")


class Density(PageTest):
    density = 1.5
    size = (1000, 920)  # a screen of 1000x750 CSS pixels, 1500x1125 device pixels

    def test_the_scale_is_counted_in_device_pixels(self):
        # 2 device pixels a game pixel fit, where counting in CSS pixels
        # would give 1.5 device pixels a game pixel, unevenly.
        self.open()
        self.play(TO_MENU[:1])
        self.check_layout(2)
        self.check_sharp(self.page.canvas(), 2)


# The same again with the page that carries everything, opened from the disk.
class InputFromDisk(Input):
    from_disk = True


class ScreenFromDisk(Screen):
    from_disk = True


class ProgramFromDisk(Program):
    from_disk = True


class TimeFromDisk(Time):
    from_disk = True


class BeepFromDisk(Beep):
    from_disk = True


class FatalErrorFromDisk(FatalError):
    from_disk = True


class DensityFromDisk(Density):
    from_disk = True


def main():
    global WEB, SIM, GAME
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    WEB, SIM, GAME = (os.path.abspath(a) for a in sys.argv[1:4])
    for tool in (CHROMIUM, DRIVER):
        if not os.access(tool, os.X_OK):
            print("skipped: %s is missing (scripts/setup.sh test installs chromium and chromium-driver)" % tool)
            return 77
    program = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
