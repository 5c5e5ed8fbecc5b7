#!/usr/bin/python3
"""The real program in a real terminal, as a player meets it.

The program runs on a pseudo-terminal whose output is read back through a
terminal emulator model (pyte), with its window in an X server of its own
(Xvfb); the screens are compared with korvel-sim's for the same run, and the
terminal's settings before and after each way out.

    terminal_test.py BUILD_DIR CASE

BUILD_DIR is the build folder (korvel, korvel-sim and korvel-e2e-fixtures are
taken from it); CASE is one of the names in CASES. Exit status 0 when the case
passes, 1 when it fails (with what differs on standard error), 77 when a tool
it needs is missing.
"""

import fcntl
import os
import pathlib
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

try:
    import pyte
except ImportError:
    pyte = None

SKIP = 77
TIMEOUT = 15  # seconds for anything to happen on a loaded machine
# Long enough for the program, left alone where only input can change what it
# does, to wait for input alone (it does after a second without any).
LEFT_ALONE = 1.5


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)


def eventually(predicate, what, timeout=TIMEOUT, pump=None):
    """Waits until predicate() holds, pumping the terminal meanwhile."""
    deadline = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        if predicate():
            return
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


class XServer:
    """Xvfb on a display it picks itself."""

    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-r", "-noreset"],
            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while b"\n" not in number and time.monotonic() < deadline:
            if select.select([r], [], [], 0.1)[0]:
                chunk = os.read(r, 32)
                if not chunk:
                    break
                number += chunk
        os.close(r)
        check(b"\n" in number, "Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Terminal:
    """A pseudo-terminal of a given size, its output read into a screen model."""

    def __init__(self, cols, rows):
        self.master, slave = os.openpty()
        self.slave_name = os.ttyname(slave)
        os.close(slave)
        os.set_blocking(self.master, False)
        self.raw = b""
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.resize(cols, rows)

    def resize(self, cols, rows):
        self.screen.resize(rows, cols)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def spawn(self, argv, env, cwd):
        """Starts argv as the leader of a session whose terminal this is."""
        slave = os.open(self.slave_name, os.O_RDWR | os.O_NOCTTY)
        proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=slave, stdout=slave, stderr=slave,
                                start_new_session=True,
                                preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        return proc

    def pump(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, OSError):
                return
            if not chunk:
                return
            self.raw += chunk
            self.stream.feed(chunk)

    def type(self, text):
        os.write(self.master, text.encode() if isinstance(text, str) else text)

    def settings(self):
        """The terminal's settings (on Linux the master reads the slave's)."""
        return termios.tcgetattr(self.master)

    def rows(self, cols=80, rows=25):
        """The top-left cols x rows of the screen, trailing blanks removed."""
        return [line[:cols].rstrip() for line in self.screen.display[:rows]]

    def text(self):
        return "\n".join(line.rstrip() for line in self.screen.display)


def rendered(text, cols, rows):
    """What plain lines look like on a terminal of that size."""
    screen = pyte.Screen(cols, rows)
    pyte.ByteStream(screen).feed(text.replace(b"\n", b"\r\n"))
    return [line.rstrip() for line in screen.display]


def flags(settings):
    """The termios fields that matter to a player, for messages."""
    iflag, oflag, cflag, lflag, ispeed, ospeed, cc = settings
    names = [n for n in ("ICANON", "ECHO", "ISIG", "IEXTEN", "ECHOE", "ECHOK", "ECHOCTL", "TOSTOP")
             if lflag & getattr(termios, n)]
    return "lflag=%s iflag=%#x oflag=%#x VMIN=%r" % ("|".join(names), iflag, oflag, cc[termios.VMIN])


def check_settings_kept(term, before):
    """The terminal's settings are the player's as they were found."""
    after = term.settings()
    check(after == before, "settings changed: %s -> %s" % (flags(before), flags(after)))


class Run:
    """One case: a scratch folder with the data files, an X server, and helpers."""

    def __init__(self, build, scratch):
        self.build = pathlib.Path(build).resolve()
        self.korvel = self.build / "src" / "korvel"
        self.sim = self.build / "src" / "korvel-sim"
        self.dir = pathlib.Path(scratch)
        self.data = self.dir / "data"
        self.data.mkdir()
        subprocess.run([str(self.build / "tests" / "korvel-e2e-fixtures"), str(self.data)], check=True)
        self.bin = self.dir / "bin"
        self.bin.mkdir()
        (self.bin / "korvel").symlink_to(self.korvel)
        self.x = XServer()
        self.window = None
        self.why = ""

    def close(self):
        self.x.kill()

    def env(self, **changes):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "TERM", "COLUMNS", "LINES"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.x.display,
            "SDL_AUDIODRIVER": "dummy",
            "TERM": "xterm",
            "PATH": str(self.bin) + ":" + env.get("PATH", "/usr/bin:/bin"),
            "XDG_STATE_HOME": str(self.dir / "state"),
            "XDG_CONFIG_HOME": str(self.dir / "config"),
            "W": str(self.dir),  # for the shell's command lines
            "ASAN_OPTIONS": "detect_leaks=0",  # as the window tests: SDL's libraries leak
        })
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def log(self):
        path = self.dir / "state" / "korvel" / "korvel.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def simulate(self, steps, remove=()):
        """korvel-sim on the same data: its text screens by name, and its output."""
        data = self.dir / "sim-data"
        shutil.copytree(self.data, data)
        for name in remove:
            (data / name).unlink()
        out = self.dir / "sim-out"
        out.mkdir()
        script = self.dir / "script.sim"
        # The real machine's facts: a terminal and a three-button PS/2 mouse.
        script.write_text("console terminal\nmouse 3 8 20 4 0\n" + steps)
        result = subprocess.run([str(self.sim), str(script), str(out)], cwd=data, capture_output=True)
        screens = {p.name: p.read_text().split("\n")[:25] for p in out.iterdir() if p.name != "events.jsonl"}
        return screens, result.stdout

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env={"DISPLAY": self.x.display, "PATH": os.environ["PATH"]},
                              capture_output=True, text=True)

    def find_window(self, pump):
        def found():
            out = self.xdo("search", "--onlyvisible", "--name", "^Korvel Flightsim$").stdout.split()
            self.window = out[0] if out else None
            return self.window is not None
        eventually(found, "the window", pump=pump)

    def move(self, x, y):
        """Moves the pointer to the middle of the window pixels that show (x, y)."""
        geometry = dict(line.split("=") for line in self.xdo("getwindowgeometry", "--shell", self.window).stdout.split())
        scale = max(1, int(geometry.get("WIDTH", 640)) // 640)
        self.xdo("mousemove", "--window", self.window, str(x * scale + scale // 2), str(y * scale + scale // 2))

    def sample(self):
        """A sample of 64x48 of the window's pixels, as RGB bytes; None when it
        cannot be seen."""
        env = {"DISPLAY": self.x.display, "PATH": os.environ["PATH"]}
        xwd = subprocess.run(["xwd", "-silent", "-id", self.window], env=env, capture_output=True)
        # ImageMagick's own convert: another may stand earlier on PATH.
        shot = subprocess.run(["/usr/bin/convert", "xwd:-", "-sample", "64x48!", "-depth", "8", "rgb:-"],
                              input=xwd.stdout, env=env, capture_output=True)
        pixels = shot.stdout
        if xwd.returncode != 0 or shot.returncode != 0 or len(pixels) != 64 * 48 * 3:
            self.why = "xwd: %r; convert: %r, %d bytes" % (xwd.stderr[-300:], shot.stderr[-300:], len(pixels))
            return None
        return pixels

    def colours(self):
        """How many colours a sample of the window shows (the intro's pictures
        are flat, the menu's background is not); 0 when it cannot be seen."""
        pixels = self.sample()
        if pixels is None:
            return 0
        return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})

    def key(self, *keys):
        for k in keys:
            self.xdo("key", k)
            time.sleep(0.05)


INTRO_TO_MENU = "wait 1\ntext intro\nmove 50 50\nkey space\nwait 1\nkey space\nwait 2\ntext menu\n"
QUIT = "key q\nwait 0.5\nkey y\ntext end\n"


def until_done(act, done, what, pump):
    """Repeats act (a key that may arrive before the program reads it) until done()."""
    deadline = time.monotonic() + TIMEOUT
    while not done():
        check(time.monotonic() < deadline, "timed out waiting for " + what)
        act()
        for _ in range(10):
            pump()
            if done():
                return
            time.sleep(0.05)


def quit_menu(send, done, pump):
    """Q, then Y until the program is done (the box may not be open yet)."""
    send("q")
    until_done(lambda: send("y"), done, "the program to quit", pump)


def start_flight(run, pid_file, pump):
    """Clicks ACTION until the flight engine has written its process id
    (a click in the menu's fade-in is not yet read)."""
    run.move(472, 157)
    until_done(lambda: run.xdo("click", "1"), lambda: pid_file.exists() and pid_file.read_text().strip() != "",
               "the flight to start", pump)


def check_exit(proc, term, want, timeout=TIMEOUT):
    """Waits for the program to end, with the status want."""
    status = wait_exit(proc, term, timeout)
    check(status == want, "exit status %s, not %s" % (status, want))


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command's name: the state, the
    parent, the process group, ...; None once the process has gone."""
    try:
        return open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def process_ended(pid):
    """Gone, or a zombie not yet reaped."""
    fields = stat_fields(pid)
    return fields is None or fields[0] == "Z"


def wait_exit(proc, term, timeout=TIMEOUT):
    eventually(lambda: proc.poll() is not None, "the program to end", timeout, pump=term.pump)
    term.pump()
    return proc.returncode


def expect_rows(term, want, what, cols=80, rows=25):
    """The terminal comes to show `want` in its top-left corner."""
    try:
        eventually(lambda: term.rows(cols, rows) == want[:rows], what, timeout=5, pump=term.pump)
    except Failure:
        raise Failure("%s differs:\n--- the terminal\n%s\n--- korvel-sim\n%s" %
                      (what, "\n".join(term.rows(cols, rows)), "\n".join(want[:rows])))


def start_direct(run, term, **env):
    before = term.settings()
    proc = term.spawn([str(run.korvel)], run.env(**env), run.data)
    return proc, before


def to_menu(run, term):
    """Through the intro with a key for each picture, until the menu shows."""
    run.find_window(term.pump)
    run.move(50, 50)
    try:
        eventually(lambda: run.colours() > 0, "the intro's picture", pump=term.pump)
    except Failure:
        raise Failure("the window %s cannot be seen: %s" % (run.window, run.why))

    seen = []

    def menu():
        seen.append(run.colours())
        if seen[-1] > 8:
            return True
        run.key("space")  # a flat picture: the intro goes on
        return False
    try:
        eventually(menu, "the menu", pump=term.pump)
    except Failure:
        raise Failure("no menu; colours seen: %s; %s" % (seen[-20:], run.why))


# ---------------------------------------------------------------- the cases

def screens_at(cols, rows):
    """A whole run at a terminal of cols x rows: drawn as the PC's screen where
    80x25 fits, plain lines (exactly korvel-sim's output) where it does not."""
    def case(run):
        sim, sim_out = run.simulate(INTRO_TO_MENU + QUIT)
        term = Terminal(cols, rows)
        proc, before = start_direct(run, term)
        run.find_window(term.pump)
        fits = cols >= 80 and rows >= 25
        if fits:
            expect_rows(term, sim["intro"], "the report during the intro")
        else:
            intro = sim_out[:sim_out.index(b"Thank you")]
            eventually(lambda: [line[:cols].rstrip() for line in term.screen.display] == rendered(intro, cols, rows),
                       "the report as plain lines", pump=term.pump)
        to_menu(run, term)
        quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
        check_exit(proc, term, 0)
        if fits:
            expect_rows(term, sim["end"], "the goodbye screen")
            check(term.text().count("Thank you") == 1, "the goodbye line once")
        else:
            got = [line.rstrip() for line in term.screen.display]
            check(got == rendered(sim_out, cols, rows), "the plain lines differ:\n%s\n--- want\n%s" %
                  ("\n".join(got), "\n".join(rendered(sim_out, cols, rows))))
            check(b"\x1b" not in term.raw.replace(b"\x1b(B\x1b[m\x1b[?12l\x1b[?25h", b""),
                  "control sequences besides the final reset in plain mode: %r" % term.raw)
        check_settings_kept(term, before)
    return case


def resized(run):
    """80x25, then narrower than the PC's screen, then larger: every line can
    be read whole, and the screen is drawn again where it fits."""
    sim, _ = run.simulate(INTRO_TO_MENU + QUIT)
    term = Terminal(80, 25)
    proc, before = start_direct(run, term)
    to_menu(run, term)
    expect_rows(term, sim["menu"], "the screen at 80x25")
    time.sleep(LEFT_ALONE)
    term.resize(60, 20)
    want = [line for line in sim["menu"] if line]

    def readable():  # a wrapped line reads on in the next row
        flat = "".join(line.ljust(60) for line in term.screen.display)
        return all(line in flat for line in want)
    eventually(readable, "the screen's lines at 60x20", timeout=5, pump=term.pump)
    time.sleep(LEFT_ALONE)
    term.resize(132, 43)
    expect_rows(term, sim["menu"], "the screen redrawn at 132x43")
    check(all(not line[80:].strip() for line in term.screen.display), "text beyond column 80")
    quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
    check_exit(proc, term, 0)
    expect_rows(term, sim["end"], "the goodbye screen at 132x43")
    check_settings_kept(term, before)


def no_sound_device(run):
    """A picture that fails beeps; with no sound card, what ALSA says of that
    goes into the log, never onto the text screen."""
    sim, _ = run.simulate(INTRO_TO_MENU + QUIT, remove=["TZ.PCX"])
    (run.data / "TZ.PCX").unlink()
    term = Terminal(80, 25)
    proc, before = start_direct(run, term, SDL_AUDIODRIVER=None)
    run.find_window(term.pump)
    expect_rows(term, sim["intro"], "the report after the beep")
    to_menu(run, term)
    quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
    check_exit(proc, term, 0)
    expect_rows(term, sim["end"], "the goodbye screen")
    check(b"ALSA" not in term.raw, "ALSA's lines on the terminal")
    check("ALSA lib" in run.log(), "ALSA said nothing (is there a sound card after all?); the log:\n" + run.log())
    check_settings_kept(term, before)


def display_lost(in_flight):
    """The X server goes away under the running program (a logout, a dropped
    remote connection): terminal restored, one line, status 3, nothing left."""
    def case(run):
        fly_pid = run.dir / "fly.pid"
        write_fly(run, "exec sleep 60\n")
        term = Terminal(80, 25)
        proc, before = start_direct(run, term)
        to_menu(run, term)
        if in_flight:
            start_flight(run, fly_pid, term.pump)
        else:
            time.sleep(LEFT_ALONE)  # waiting on the X connection
        run.x.kill()
        started = time.monotonic()
        status = wait_exit(proc, term, timeout=5)
        took = time.monotonic() - started
        check(status == 3, "exit status %s, not 3" % status)
        check(took < 3, "took %.1f s to end" % took)
        check(term.raw.count(b"korvel: the display was lost\r\n") == 1, "the line saying why: %r" % term.raw[-200:])
        check(b"X connection" not in term.raw and b"XIO" not in term.raw, "Xlib's own words on the terminal")
        check_settings_kept(term, before)
        if in_flight:
            pid = int(fly_pid.read_text())
            eventually(lambda: process_ended(pid), "fly to end", timeout=3)
    return case


def ended_by(how, status):
    """Ended by a signal, from the keyboard or sent: terminal restored,
    128 + the signal."""
    def case(run):
        term = Terminal(80, 25)
        proc, before = start_direct(run, term)
        to_menu(run, term)
        time.sleep(LEFT_ALONE)
        if how == "hangup":
            os.close(term.master)  # the terminal goes away: SIGHUP
            eventually(lambda: proc.poll() is not None, "the program to end", timeout=5)
            check(proc.returncode == status, "exit status %s, not %s" % (proc.returncode, status))
            return
        if isinstance(how, bytes):
            term.type(how)
        else:
            proc.send_signal(how)
        check_exit(proc, term, status, timeout=5)
        check_settings_kept(term, before)
        check(b"Thank you" not in term.raw, "a signal is no confirmed quit")
    return case


class Shell:
    """dash, interactive with job control, on the terminal: it repairs nothing
    of what a program leaves behind, so what it reads is what the player gets."""

    def __init__(self, run, term, **env):
        self.run, self.term = run, term
        self.proc = term.spawn(["dash", "-im"], run.env(PS1="$ ", **env), run.data)
        self.marks = 0
        self.wait_prompt()

    def wait_prompt(self):
        eventually(lambda: self.term.raw.endswith(b"$ "), "the shell's prompt", pump=self.term.pump)

    def run_line(self, line):
        """Types a command line and waits until it has run (a file says so)."""
        self.marks += 1
        mark = self.run.dir / ("mark%d" % self.marks)
        self.term.type("%s; echo done > $W/mark%d\n" % (line, self.marks))
        eventually(mark.exists, "`%s` to run" % line, pump=self.term.pump)

    def read(self, name):
        return (self.run.dir / name).read_text().strip()

    def close(self):
        self.term.type("exit\n")
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def stopped_and_continued(run):
    """Ctrl+Z: the player's settings while stopped; fg: the screen drawn again
    and keys read as typed, without echo."""
    sim, _ = run.simulate(INTRO_TO_MENU + QUIT)
    term = Terminal(80, 25)
    sh = Shell(run, term)
    sh.run_line("stty -g > $W/before")
    term.type("korvel\n")
    to_menu(run, term)
    expect_rows(term, sim["menu"], "the screen before the stop")
    term.type(b"\x1a")
    eventually(lambda: b"Stopped" in term.raw, "the shell to see it stopped", pump=term.pump)
    sh.wait_prompt()
    sh.run_line("stty -g > $W/stopped")
    check(sh.read("stopped") == sh.read("before"), "settings while stopped: %s, not %s" %
          (sh.read("stopped"), sh.read("before")))
    term.type("fg; echo $? > $W/status; stty -g > $W/after; echo > $W/ended\n")
    expect_rows(term, sim["menu"], "the screen drawn again after fg")
    # Keys typed at the terminal count at once, unechoed.
    quit_menu(term.type, (run.dir / "ended").exists, term.pump)
    check(sh.read("status") == "0", "exit status " + sh.read("status"))
    check(sh.read("after") == sh.read("before"), "settings after: %s, not %s" % (sh.read("after"), sh.read("before")))
    check(term.rows()[:sim["end"].index("   Thank you for using the Korvel flightsim") + 1] ==
          sim["end"][:sim["end"].index("   Thank you for using the Korvel flightsim") + 1],
          "the goodbye screen:\n" + "\n".join(term.rows()))
    sh.close()


def stopped_in_flight(run):
    """Ctrl+Z while the flight engine has the terminal stops both; fg gives
    the terminal back to the flight, which reads its line, and the menu
    returns."""
    write_fly(run, 'read line\necho "got:$line" > "$W/fly.log"\n')
    term = Terminal(80, 25)
    sh = Shell(run, term)
    sh.run_line("stty -g > $W/before")
    term.type("korvel\n")
    to_menu(run, term)
    start_flight(run, run.dir / "fly.pid", term.pump)

    def flight_has_terminal():
        try:
            return os.tcgetpgrp(term.master) == os.getpgid(int((run.dir / "fly.pid").read_text()))
        except (OSError, ValueError):
            return False
    eventually(flight_has_terminal, "the flight to have the terminal", pump=term.pump)
    term.type(b"\x1a")
    eventually(lambda: b"Stopped" in term.raw, "the shell to see it stopped", pump=term.pump)
    sh.wait_prompt()
    sh.run_line("stty -g > $W/stopped")
    check(sh.read("stopped") == sh.read("before"), "settings while stopped")
    term.type("fg; echo $? > $W/status; stty -g > $W/after; echo > $W/ended\n")
    eventually(flight_has_terminal, "the flight to have the terminal again", pump=term.pump)
    term.type("hello\n")
    eventually(lambda: (run.dir / "fly.log").exists() and sh.read("fly.log") == "got:hello", "the flight's line",
               pump=term.pump)
    quit_menu(term.type, (run.dir / "ended").exists, term.pump)  # the menu is back
    check(sh.read("status") == "0", "exit status " + sh.read("status"))
    check(sh.read("after") == sh.read("before"), "settings after")
    sh.close()


def sent_to_background_in_flight(run):
    """Ctrl+Z while the flight engine has the terminal, then bg: both go on
    in the background, and when the flight ends the terminal stays the
    shell's; the window still quits."""
    write_fly(run, 'while [ ! -e "$W/land" ]; do sleep 0.05; done\n')
    term = Terminal(80, 25)
    sh = Shell(run, term)
    term.type("korvel\n")
    to_menu(run, term)
    start_flight(run, run.dir / "fly.pid", term.pump)
    fly = int((run.dir / "fly.pid").read_text())
    group = os.getpgid(fly)
    korvel = fly
    while open("/proc/%d/comm" % korvel).read().strip() != "korvel":
        korvel = int(stat_fields(korvel)[1])
    eventually(lambda: os.tcgetpgrp(term.master) == group, "the flight to have the terminal", pump=term.pump)
    term.type(b"\x1a")
    eventually(lambda: b"Stopped" in term.raw, "the shell to see it stopped", pump=term.pump)
    sh.wait_prompt()
    sh.run_line("bg")
    (run.dir / "land").write_text("")
    eventually(lambda: not os.path.exists("/proc/%d" % group), "the program to see the flight end", pump=term.pump)
    time.sleep(0.3)
    check(os.tcgetpgrp(term.master) == sh.proc.pid, "the program took the terminal from the shell")
    sh.run_line("echo typed > $W/typed")  # the shell still has the keys
    quit_menu(run.key, lambda: process_ended(korvel), term.pump)
    sh.run_line("wait %d; echo $? > $W/status" % korvel)
    check(sh.read("status") == "0", "exit status " + sh.read("status"))
    sh.close()


def in_the_background(run):
    """`korvel &` with tostop set: it is not stopped, leaves the terminal and
    its keys to the shell, writes plain lines, and the window works."""
    _, sim_out = run.simulate(INTRO_TO_MENU + QUIT)
    term = Terminal(80, 25)
    sh = Shell(run, term)
    sh.run_line("stty tostop; stty -g > $W/before")
    sh.run_line("korvel & echo $! > $W/pid")
    pid = int(sh.read("pid"))
    run.find_window(term.pump)
    sh.run_line("echo typed > $W/typed")  # the shell still has the keys
    check(sh.read("typed") == "typed", "the shell did not get its keys")
    to_menu(run, term)
    check(stat_fields(pid)[0] != "T", "the program is stopped")
    quit_menu(run.key, lambda: process_ended(pid), term.pump)
    sh.run_line("wait %d; echo $? > $W/status; stty -g > $W/after" % pid)
    check(sh.read("status") == "0", "exit status " + sh.read("status"))
    check(sh.read("after") == sh.read("before"), "settings changed")
    # korvel-sim's lines in their order, with the shell's between them.
    lines = iter(term.raw.replace(b"$ ", b"").split(b"\r\n"))
    check(all(line in lines for line in sim_out.split(b"\n")[:-1]), "not korvel-sim's plain lines: %r" % term.raw)
    check(b"\x1b" not in term.raw, "control sequences from the background: %r" % term.raw)
    sh.close()


def fatal_error_in_the_background(run):
    """`korvel &` without its font: the report as plain lines, and no wait
    for a key the terminal is not giving it; the error's status."""
    (run.data / "digital.fnt").unlink()
    term = Terminal(80, 25)
    sh = Shell(run, term)
    sh.run_line("stty tostop; stty -g > $W/before")
    term.type("korvel & wait $!; echo $? > $W/status\n")
    eventually(lambda: (run.dir / "status").exists(), "the program to end without a key", pump=term.pump)
    check(sh.read("status") == "53", "exit status " + sh.read("status"))
    sh.run_line("stty -g > $W/after")
    check(sh.read("after") == sh.read("before"), "settings changed")
    check(b"File not found in module KORVEL at LoadTextFont\r\n" in term.raw, "no report: %r" % term.raw)
    check(b"Hit any key" not in term.raw, "it asked for a key: %r" % term.raw)
    check(b"\x1b" not in term.raw, "control sequences from the background: %r" % term.raw)
    sh.close()


def plain_terminal(term_name):
    """TERM=dumb, an unknown TERM or none: plain lines, exactly korvel-sim's."""
    def case(run):
        _, sim_out = run.simulate(INTRO_TO_MENU + QUIT)
        term = Terminal(80, 25)
        proc, before = start_direct(run, term, TERM=term_name)
        to_menu(run, term)
        quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
        check_exit(proc, term, 0)
        check(b"\x1b" not in term.raw, "control sequences sent: %r" % term.raw)
        check(term.raw.replace(b"\r\n", b"\n") == sim_out, "not korvel-sim's lines: %r" % term.raw)
        check_settings_kept(term, before)
    return case


def wayland_lost(run):
    """The Wayland compositor goes away (weston, nested in the test's X
    server): the same way out as for a lost X server."""
    runtime = run.dir / "runtime"
    runtime.mkdir(mode=0o700)
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--socket=korvel-test", "--idle-time=0",
                               "--width=1400", "--height=1100"],
                              env=dict(os.environ, DISPLAY=run.x.display, XDG_RUNTIME_DIR=str(runtime)),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        eventually(lambda: (runtime / "korvel-test").exists(), "weston")
        term = Terminal(80, 25)
        proc, before = start_direct(run, term, DISPLAY=None, WAYLAND_DISPLAY="korvel-test",
                                    XDG_RUNTIME_DIR=str(runtime))
        eventually(lambda: "Software driver version" in term.text(), "the report", pump=term.pump)
        time.sleep(1.5)  # the window is up, the intro's first picture showing
        check(proc.poll() is None, "the program ended early: %r" % term.raw[-300:])
        weston.terminate()
        weston.wait(5)
        check_exit(proc, term, 3, timeout=5)
        check(term.raw.count(b"korvel: the display was lost\r\n") == 1, "the line saying why: %r" % term.raw[-200:])
        check_settings_kept(term, before)
        check("video driver: wayland" in run.log(), "not on Wayland")
    finally:
        if weston.poll() is None:
            weston.kill()
            weston.wait()


def any_key(typed):
    """A fatal error's "Hit any key", left alone for a while, takes one key:
    typed as UTF-8 (é), or Esc, which counts once nothing has followed it."""
    def case(run):
        (run.data / "digital.fnt").unlink()
        term = Terminal(80, 25)
        proc, before = start_direct(run, term)
        eventually(lambda: "Hit any key to return to system" in term.text(), "the fatal error's report",
                   pump=term.pump)
        # The report first lets a moment pass and empties the keyboard.
        time.sleep(0.5 + LEFT_ALONE)
        term.pump()
        check(proc.poll() is None, "the report did not wait")
        term.type(typed)
        check_exit(proc, term, 53, timeout=5)
        check({"\x1b": "^["}.get(typed, typed) not in term.text(), "the key was echoed")
        check_settings_kept(term, before)
    return case


def idle_menu(run):
    """Keys typed at the terminal reach a menu that was left alone: Q opens
    the quit confirmation, Y ends the program."""
    term = Terminal(80, 25)
    proc, before = start_direct(run, term)
    to_menu(run, term)
    time.sleep(LEFT_ALONE)
    menu = run.sample()
    term.type("q")
    eventually(lambda: run.sample() not in (menu, None), "the quit confirmation", timeout=5, pump=term.pump)
    time.sleep(LEFT_ALONE)
    term.type("y")
    check_exit(proc, term, 0, timeout=5)
    check_settings_kept(term, before)


def write_fly(run, body):
    """A `fly` on PATH: a shell script that writes its process id first."""
    (run.bin / "fly").write_text("#!/bin/sh\necho $$ > \"$W/fly.pid\"\n" + body)
    (run.bin / "fly").chmod(0o755)


def group_alive(pgid):
    """The processes of a process group that have not ended (zombies left
    for init to reap have)."""
    alive = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = stat_fields(entry)
            if fields is not None and int(fields[2]) == pgid and fields[0] != "Z":
                alive.append(int(entry))
    return alive


def flight_crashes(run):
    """A flight engine that crashes (SIGSEGV) after setting the terminal raw:
    the menu comes back with the terminal in the program's settings, the log
    says how the flight ended, and the quit leaves the player's settings."""
    write_fly(run, "ulimit -c 0\nstty raw -echo -isig\nkill -SEGV $$\n")
    term = Terminal(80, 25)
    proc, before = start_direct(run, term)
    to_menu(run, term)
    ours = term.settings()
    check(ours != before, "the program's settings are the player's")
    start_flight(run, run.dir / "fly.pid", term.pump)
    # The shell that runs `fly` tells the crash with status 128 + 11 where it does not exec it.
    eventually(lambda: "was ended by signal 11" in run.log() or "ended with status 139" in run.log(),
               "the log to say the flight crashed", pump=term.pump)
    check(term.settings() == ours, "settings after the crash: %s, not the program's %s" %
          (flags(term.settings()), flags(ours)))
    quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
    check_exit(proc, term, 0)
    check_settings_kept(term, before)


def flight_leaves_children(run):
    """A flight engine that ends leaving two children running: the menu comes
    back at once; the child left behind is hung up on, the one started with
    nohup lives on after the program has ended."""
    write_fly(run, "sleep 30 & echo $! > \"$W/left.pid\"\n"
                   "nohup sleep 30 > /dev/null 2>&1 & echo $! > \"$W/nohup.pid\"\n"
                   # nohup ignores the hang-up before it becomes sleep.
                   "until [ \"$(cat /proc/$!/comm)\" = sleep ]; do sleep 0.05; done\n")
    term = Terminal(80, 25)
    proc, before = start_direct(run, term)
    to_menu(run, term)
    start_flight(run, run.dir / "fly.pid", term.pump)
    started = time.monotonic()
    eventually(lambda: (run.dir / "nohup.pid").exists() and (run.dir / "nohup.pid").read_text().strip(),
               "the flight's children", pump=term.pump)
    left, kept = int((run.dir / "left.pid").read_text()), int((run.dir / "nohup.pid").read_text())
    group = os.getpgid(kept)
    try:
        quit_menu(run.key, lambda: proc.poll() is not None, term.pump)
        check_exit(proc, term, 0)
        check(time.monotonic() - started < 10, "the menu waited for the flight's children")
        check_settings_kept(term, before)
        eventually(lambda: left not in group_alive(group), "the child left behind to end", timeout=3)
        check(kept in group_alive(group), "the child started with nohup was ended")
    finally:
        for pid in (left, kept):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass


def ended_in_flight(sig, fly):
    """The program is sent `sig` during a flight whose engine does `fly` with
    it: the signal is passed on, the flight gets about two seconds, then its
    whole group is killed; the terminal is the player's, the status 128 + sig."""
    def case(run):
        write_fly(run, fly + "\nsleep 60 & echo $! > \"$W/child.pid\"\nwait\n")
        term = Terminal(80, 25)
        proc, before = start_direct(run, term)
        to_menu(run, term)
        start_flight(run, run.dir / "child.pid", term.pump)
        group = os.getpgid(int((run.dir / "fly.pid").read_text()))
        started = time.monotonic()
        proc.send_signal(sig)
        status = wait_exit(proc, term, timeout=6)
        took = time.monotonic() - started
        check(status == 128 + sig, "exit status %s, not %s" % (status, 128 + sig))
        check_settings_kept(term, before)
        check(group_alive(group) == [], "the flight's group lives on: %s" % group_alive(group))
        if "trap ''" in fly:
            check(1.5 < took < 4, "ended %.1f s after the signal, not after the grace" % took)
        else:
            check((run.dir / "saved").exists(), "the flight had no time to save")
    return case


# tests/CMakeLists.txt makes one ctest case of each key: keep them one to a
# line, indented by four spaces.
CASES = {
    "screens-80x25": screens_at(80, 25),
    "screens-132x43": screens_at(132, 43),
    "screens-60x20": screens_at(60, 20),
    "resize": resized,
    "no-sound-device": no_sound_device,
    "display-lost": display_lost(False),
    "display-lost-in-flight": display_lost(True),
    "wayland-lost": wayland_lost,
    "sighup": ended_by(signal.SIGHUP, 129),
    "hangup": ended_by("hangup", 129),
    "ctrl-c": ended_by(b"\x03", 130),
    "ctrl-backslash": ended_by(b"\x1c", 131),
    "sigterm": ended_by(signal.SIGTERM, 143),
    "ctrl-z-fg": stopped_and_continued,
    "ctrl-z-in-flight": stopped_in_flight,
    "bg-in-flight": sent_to_background_in_flight,
    "background": in_the_background,
    "fatal-error-in-the-background": fatal_error_in_the_background,
    "term-dumb": plain_terminal("dumb"),
    "term-unknown": plain_terminal("no-such-terminal"),
    "term-unset": plain_terminal(None),
    "non-ascii-key": any_key("é"),
    "esc-key": any_key("\x1b"),
    "idle-menu": idle_menu,
    "flight-crashes": flight_crashes,
    "flight-leaves-children": flight_leaves_children,
    "sigterm-in-flight-ignored": ended_in_flight(signal.SIGTERM, "trap '' TERM"),
    "sigint-in-flight-ignored": ended_in_flight(signal.SIGINT, "trap '' INT"),
    "sighup-in-flight-ignored": ended_in_flight(signal.SIGHUP, "trap '' HUP"),
    "sigterm-in-flight-saved": ended_in_flight(signal.SIGTERM, "trap 'sleep 1; echo > \"$W/saved\"; exit' TERM"),
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print("usage: terminal_test.py BUILD_DIR CASE\ncases: " + " ".join(CASES), file=sys.stderr)
        return 2
    missing = [t for t in ("Xvfb", "xdotool", "dash", "stty") if shutil.which(t) is None]
    if sys.argv[2] == "wayland-lost" and shutil.which("weston") is None:
        missing.append("weston")
    if pyte is None:
        missing.append("python3-pyte")
    if missing:
        print("missing: %s (scripts/setup.sh test installs them)" % " ".join(missing), file=sys.stderr)
        return SKIP
    with tempfile.TemporaryDirectory(prefix="korvel-terminal-") as scratch:
        run = Run(sys.argv[1], scratch)
        try:
            CASES[sys.argv[2]](run)
        except Failure as e:
            print("FAILED: %s" % e, file=sys.stderr)
            log = run.log()
            if log:
                print("--- the program's log\n" + log[-3000:], file=sys.stderr)
            return 1
        finally:
            run.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
