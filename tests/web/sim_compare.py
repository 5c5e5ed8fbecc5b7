#!/usr/bin/python3
"""korvel-sim built to WebAssembly, run under node, against the native korvel-sim.

  sim_compare.py NATIVE_KORVEL_SIM WASM_KORVEL_SIM_JS SCRIPT GAME_DIR [--without FILE]

Both run SCRIPT on the data files of GAME_DIR (less FILE, when given): the
standard output, standard error, exit status, events.jsonl and every screen
they write must be the same. The wasm build stores its PNGs uncompressed, so
screens are compared as the indices and palette that a PNG reader gets.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image


def run(argv, script, game, out):
    os.makedirs(out)
    p = subprocess.run(argv + [script, out], cwd=game, capture_output=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def screen(path):
    with Image.open(path) as im:
        return im.mode, im.size, im.tobytes(), im.getpalette()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("native")
    ap.add_argument("wasm")
    ap.add_argument("script")
    ap.add_argument("game")
    ap.add_argument("--without", help="a data file the run goes without")
    a = ap.parse_args()

    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "game")
        shutil.copytree(a.game, game)
        if a.without:
            os.remove(os.path.join(game, a.without))
        script = os.path.abspath(a.script)
        native = run([a.native], script, game, os.path.join(tmp, "native"))
        wasm = run(["node", a.wasm], script, game, os.path.join(tmp, "wasm"))
        for what, n, w in zip(("exit status", "standard output", "standard error"), native, wasm):
            if n != w:
                faults.append("%s: native %r, wasm %r" % (what, n, w))
        names = sorted(os.listdir(os.path.join(tmp, "native")))
        if names != sorted(os.listdir(os.path.join(tmp, "wasm"))):
            faults.append("files written: native %s, wasm %s" % (names, sorted(os.listdir(os.path.join(tmp, "wasm")))))
        for name in names:
            n, w = os.path.join(tmp, "native", name), os.path.join(tmp, "wasm", name)
            if not os.path.exists(w):
                continue
            with open(n, "rb") as f1, open(w, "rb") as f2:
                same = f1.read() == f2.read()
            # A shot in the text mode is text; in the graphics mode a PNG.
            if not same and name.endswith(".png"):
                same = screen(n) == screen(w)
            if not same:
                faults.append(name + " differs")
        if not names:
            faults.append("nothing was written")
    for f in faults:
        print("FAIL " + f)
    if not faults:
        print("same output, status, events and screens (%d files)" % len(names))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
