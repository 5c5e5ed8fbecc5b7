"""Checks the pictures that picgen draws.

    check_pictures.py structure GAME_DIR
        every picture is a 640x480 version-5 PCX with one 8-bit plane, an even
        number of bytes a line, no run crossing a line's end, and a 256-colour
        palette in 8-bit components behind the marker 12
    check_pictures.py decoders GAME_DIR PCX_DUMP
        Pillow reads every picture to the same colour indices and palette as
        the program's own reader (pcx_dump)
    check_pictures.py furniture GAME_DIR
        the entries the program draws its panels, captions and pointer with
        are readable in every picture's palette, and the same in all of them
    check_pictures.py reproducible GAME_DIR PICGEN
        drawing the pictures again gives the same bytes
"""
import os
import subprocess
import sys
import tempfile

PICTURES = ["TZ.PCX", "P011.PCX", "P001B.PCX"]
WIDTH, HEIGHT = 640, 480


def word(data, at):
    return data[at] | data[at + 1] << 8


def check_structure(path):
    """Returns a list of faults; decodes the image data along the way."""
    data = open(path, "rb").read()
    faults = []
    if len(data) < 128 + 769:
        return ["file too short: %d bytes" % len(data)]
    header = {
        "manufacturer": (data[0], 10),
        "version": (data[1], 5),
        "encoding": (data[2], 1),
        "bits per pixel": (data[3], 8),
        "xmin": (word(data, 4), 0),
        "ymin": (word(data, 6), 0),
        "xmax": (word(data, 8), WIDTH - 1),
        "ymax": (word(data, 10), HEIGHT - 1),
        "planes": (data[65], 1),
    }
    for name, (got, want) in header.items():
        if got != want:
            faults.append("%s is %d, not %d" % (name, got, want))
    per_line = word(data, 66)
    if per_line % 2 or per_line < WIDTH:
        faults.append("bytes per line is %d: must be even and hold %d pixels" % (per_line, WIDTH))
    end = len(data) - 769
    if data[end] != 12:
        faults.append("no palette marker 12 at %d" % end)
    palette = data[end + 1:]
    if max(palette) <= 63:
        faults.append("palette has no component above 63: the program would not scale it")
    at = 128
    for y in range(HEIGHT):
        filled = 0
        while filled < per_line:
            if at >= end:
                return faults + ["image data ends in line %d" % y]
            b = data[at]
            at += 1
            if b >= 192:
                run = b & 63
                if run == 0:
                    faults.append("run of length 0 at byte %d" % (at - 1))
                if filled + run > per_line:
                    return faults + ["run at byte %d crosses the end of line %d" % (at - 1, y)]
                at += 1
                filled += run
            else:
                filled += 1
    if at != end:
        faults.append("%d bytes between the image data and the palette" % (end - at))
    return faults


def structure(game_dir):
    ok = True
    for name in PICTURES:
        faults = check_structure(os.path.join(game_dir, name))
        for f in faults:
            print("%s: %s" % (name, f))
        ok = ok and not faults
    return ok


def load_pillow():
    try:
        from PIL import Image
    except ImportError:
        print("Pillow is missing: install python3-pil (scripts/setup.sh test does) for %s" % sys.executable)
        sys.exit(1)
    return Image


def decoders(game_dir, pcx_dump):
    Image = load_pillow()
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        for name in PICTURES:
            path = os.path.join(game_dir, name)
            out = os.path.join(tmp, name + ".dump")
            run = subprocess.run([pcx_dump, path, out], capture_output=True, text=True)
            if run.returncode != 0:
                print("%s: the program's reader failed: %s" % (name, run.stderr.strip()))
                ok = False
                continue
            if run.stdout.split() != [str(WIDTH), str(HEIGHT), "256"]:
                print("%s: the program's reader sees width, height, colours %s" % (name, run.stdout.strip()))
                ok = False
            dump = open(out, "rb").read()
            kit_palette, kit_pixels = dump[:768], dump[768:]
            with Image.open(path) as im:
                if im.format != "PCX" or im.mode != "P" or im.size != (WIDTH, HEIGHT):
                    print("%s: Pillow reads %s %s %s" % (name, im.format, im.mode, im.size))
                    ok = False
                    continue
                pil_pixels = im.tobytes()
                pil_palette = bytes(im.getpalette()[:768])
            if pil_palette != kit_palette:
                first = next(i for i in range(768) if pil_palette[i] != kit_palette[i])
                print("%s: palettes differ first at entry %d" % (name, first // 3))
                ok = False
            if pil_pixels != kit_pixels:
                first = next(i for i in range(len(kit_pixels)) if pil_pixels[i] != kit_pixels[i])
                diff = sum(1 for a, b in zip(pil_pixels, kit_pixels) if a != b)
                print("%s: %d pixels differ, first at (%d, %d)" % (name, diff, first % WIDTH, first // WIDTH))
                ok = False
    return ok


def dac_palette(path):
    """The palette as the program puts it on the VGA: 8-bit values / 4."""
    data = open(path, "rb").read()
    return [v // 4 for v in data[-768:]]


def luminance(palette, index):
    def linear(v):
        c = v / 63
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(palette[3 * index + k]) for k in range(3))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(palette, a, b):
    la, lb = luminance(palette, a), luminance(palette, b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


FURNITURE = [0, 15, 171, 236, 238, 240, 242, 248]


def furniture(game_dir):
    ok = True
    palettes = {name: dac_palette(os.path.join(game_dir, name)) for name in PICTURES}
    for name, p in palettes.items():
        # (what, colour, on, least contrast)
        for what, fg, bg, least in [
            ("pointer inside against its outline", 15, 0, 7),
            ("normal captions on the panel", 0, 240, 3),
            ("plate captions and greyed items on the panel", 248, 240, 3),
            ("highlighted captions on the panel", 171, 240, 3),
        ]:
            c = contrast(p, fg, bg)
            if c < least:
                print("%s: %s (%d on %d) has contrast %.2f, below %g" % (name, what, fg, bg, c, least))
                ok = False
        # Edges give the panels relief: light above the face, dark below it.
        order = [236, 238, 240, 242]
        lum = [luminance(p, i) for i in order]
        if not all(lum[i] > lum[i + 1] for i in range(3)):
            print("%s: edges %s are not in falling brightness: %s" % (name, order, lum))
            ok = False
        # The highlight and the greyed items must look different from normal captions.
        for other in (171, 248):
            if max(abs(p[3 * other + k] - p[k]) for k in range(3)) < 8:
                print("%s: entry %d is hard to tell from entry 0" % (name, other))
                ok = False
    first = PICTURES[0]
    for name in PICTURES[1:]:
        for i in FURNITURE:
            if palettes[name][3 * i:3 * i + 3] != palettes[first][3 * i:3 * i + 3]:
                print("%s: entry %d differs from %s's" % (name, i, first))
                ok = False
    return ok


def reproducible(game_dir, picgen):
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([picgen, tmp], check=True)
        for name in PICTURES:
            if open(os.path.join(tmp, name), "rb").read() != open(os.path.join(game_dir, name), "rb").read():
                print("%s: drawn again, the picture differs" % name)
                ok = False
    return ok


def main(argv):
    modes = {
        "structure": (structure, 1),
        "decoders": (decoders, 2),
        "furniture": (furniture, 1),
        "reproducible": (reproducible, 2),
    }
    if len(argv) < 2 or argv[1] not in modes or len(argv) != 2 + modes[argv[1]][1]:
        print(__doc__)
        return 2
    return 0 if modes[argv[1]][0](*argv[2:]) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
