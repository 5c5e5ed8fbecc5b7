#!/usr/bin/env python3
"""Puts the web page together from emscripten's output, the page and the data files.

  pack_page.py --page DIR --js korvel.js --wasm korvel.wasm --site OUT/site --single OUT/korvel.html FILE...

The site (index.html, korvel.js, korvel.wasm, korvel.data) is for any static
web host; the single file carries everything, the program and the data as
base64, and runs from the disk. The data files go into one gzip-compressed
tar, made the same on every run, which the browser decompresses itself.
"""
import argparse
import base64
import gzip
import io
import os
import shutil
import tarfile


def data_bundle(paths):
    tar = io.BytesIO()
    with tarfile.open(fileobj=tar, mode="w", format=tarfile.USTAR_FORMAT) as t:
        for path in paths:
            with open(path, "rb") as f:
                data = f.read()
            info = tarfile.TarInfo(os.path.basename(path))
            info.size = len(data)
            info.mode = 0o644
            t.addfile(info, io.BytesIO(data))
    return gzip.compress(tar.getvalue(), compresslevel=9, mtime=0)


def inline_script(code):
    # A script's text ends at the first "</script", wherever it stands.
    return "<script>\n" + code.replace("</script", "<\\/script") + "\n</script>"


def carried(element_id, data):
    return ('<script type="application/octet-stream" id="%s">%s</script>'
            % (element_id, base64.b64encode(data).decode("ascii")))


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True, help="folder of index.html and page.js")
    ap.add_argument("--js", required=True)
    ap.add_argument("--wasm", required=True)
    ap.add_argument("--site", required=True)
    ap.add_argument("--single", required=True)
    ap.add_argument("files", nargs="+")
    a = ap.parse_args()

    with open(os.path.join(a.page, "index.html"), encoding="utf-8") as f:
        template = f.read()
    marker, preloads = "<!-- the scripts -->", "<!-- the preloads -->"
    for m in (marker, preloads):
        if template.count(m) != 1:
            raise SystemExit("pack_page.py: index.html must hold '%s' once" % m)
    with open(os.path.join(a.page, "page.js"), encoding="utf-8") as f:
        page_js = f.read()
    with open(a.js, encoding="utf-8") as f:
        glue = f.read()
    with open(a.wasm, "rb") as f:
        wasm = f.read()
    bundle = data_bundle(a.files)

    # The program is asked for as soon as the page's first bytes arrive.
    site = template.replace(preloads, '<link rel="preload" href="korvel.wasm" as="fetch" crossorigin>').replace(
        marker, inline_script(page_js) + '\n<script src="korvel.js"></script>')
    if os.path.isdir(a.site):
        shutil.rmtree(a.site)
    write(os.path.join(a.site, "index.html"), site.encode("utf-8"))
    write(os.path.join(a.site, "korvel.js"), glue.encode("utf-8"))
    write(os.path.join(a.site, "korvel.wasm"), wasm)
    write(os.path.join(a.site, "korvel.data"), bundle)

    single = template.replace(preloads, "").replace(marker, "\n".join(
        [carried("korvel-wasm", wasm), carried("korvel-data", bundle), inline_script(page_js), inline_script(glue)]))
    write(a.single, single.encode("utf-8"))


if __name__ == "__main__":
    main()
