#!/usr/bin/python3
"""Checks of the documents that the build and the tests can make.

    docs_test.py pages SOURCE_DIR PAGES_DIR
        The manual pages made in PAGES_DIR read without a warning from man
        at 80 and 60 columns, and every line of the README's parts put into
        them shows on the page as a player reads it.

    docs_test.py quirks SOURCE_DIR BUILD_DIR
        Every entry of QUIRKS.md names its tests, and every test it names is
        one that ctest runs in BUILD_DIR, in the file named beside it.

Exit status 0 when the check passes, 1 when it fails (saying what is wrong),
77 when man is missing.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

SKIP = 77


def fail(why):
    print("FAILED: " + why, file=sys.stderr)
    return 1


# ------------------------------------------------------------------ pages


def man(page, width):
    """The page as man shows it at `width` columns, and what it warned of."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH=str(width), MAN_KEEP_FORMATTING="")
    r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", str(page)], env=env, capture_output=True)
    # Bold and underlining are overstruck characters; keep what shows.
    text = re.sub(r".\x08", "", r.stdout.decode("utf-8"))
    return text, r.stderr.decode("utf-8", "replace").strip()


# How groff shows some characters in UTF-8, written back as typed.
SHOWN = str.maketrans({"\u2010": "-", "\u2212": "-", "\u2019": "'", "\u2018": "`", "\u00a0": " "})


def normal(s):
    return " ".join(s.translate(SHOWN).split())


def visible(markdown):
    """What a line of Markdown shows, markup taken away."""
    s = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", markdown)
    s = s.replace("`", "").replace("**", "")
    s = re.sub(r"(?<![\w*])\*(\S(?:.*?\S)?)\*(?![\w*])", r"\1", s)
    return re.sub(r"\\(.)", r"\1", s)


RULE = re.compile(r"\|?[\s:|-]*-[\s:|-]*\|?")


def shown_parts(lines):
    """The pieces of text each line of a part must show: the line, or each
    cell of a table row (a page lays the cells out apart); not the header of
    a table, whose names a page need not show."""
    parts = []
    for i, line in enumerate(lines):
        stripped = line.strip()
        if not stripped or RULE.fullmatch(stripped):
            continue
        if stripped.startswith("|"):
            header = i + 1 < len(lines) and RULE.fullmatch(lines[i + 1].strip())
            if not header:
                cells = re.split(r"(?<!\\)\|", stripped.strip("|"))
                parts += [visible(c.strip()) for c in cells if c.strip()]
        else:
            parts.append(visible(re.sub(r"^(#+|[-*+]|\d+\.)\s+", "", stripped)))
    return parts


def check_pages(source, pages):
    if shutil.which("man") is None:
        print("man is missing (the Debian package man-db)", file=sys.stderr)
        return SKIP
    # The converter's own reading of the templates and the README; nothing
    # written into the sources.
    sys.dont_write_bytecode = True
    sys.path.insert(0, str(source / "docs" / "man"))
    import make_page

    templates = sorted((source / "docs" / "man").glob("*.6.in"))
    if not templates:
        return fail("no templates in docs/man")
    for template in templates:
        page = pages / template.name[:-len(".in")]
        if not page.exists():
            return fail(f"{page} was not made")
        made = page.read_text(encoding="utf-8")
        if "@insert" in made:
            return fail(f"{page} still has an @insert line")
        for width in (80, 60):
            _, warnings = man(page, width)
            if warnings:
                return fail(f"man warns of {page.name} at {width} columns:\n{warnings}")
        shown = normal(man(page, 80)[0])
        for line in template.read_text(encoding="utf-8").split("\n"):
            m = make_page.DIRECTIVE.match(line)
            if not m:
                continue
            words = shlex.split(m.group(1))
            lines, _, _ = make_page.section(source / words[0], words[1:])
            if not any(l.strip() for l in lines):
                return fail(f"nothing under {' > '.join(words[1:])} in {words[0]}")
            for part in shown_parts(lines):
                if normal(part) not in shown:
                    return fail(f"{page.name} does not show this of {words[0]} {' > '.join(words[1:])}:\n"
                                f"  {part}\n--- the page as man shows it:\n{man(page, 80)[0]}")
    return 0


# ----------------------------------------------------------------- quirks

NAME = re.compile(r"`([A-Za-z][\w/]*\.[\w/-]+)`")


def entries(quirks):
    """(section, text) for each entry: a top-level list item, or a section
    with no list."""
    found = []
    for section in re.split(r"^## ", quirks, flags=re.M)[1:]:
        title, _, body = section.partition("\n")
        items = re.split(r"^- ", body, flags=re.M)
        if len(items) == 1:
            found.append((title, body))
        else:
            found += [(title, item) for item in items[1:]]
    return found


def check_quirks(source, build):
    listed = subprocess.run(["ctest", "--test-dir", str(build), "-N"], capture_output=True, text=True)
    if listed.returncode != 0:
        return fail("ctest -N: " + listed.stderr)
    known = set(re.findall(r"Test +#\d+: (\S+)", listed.stdout))
    if not known:
        return fail("ctest lists no tests in " + str(build))
    problems = []
    for title, text in entries((source / "QUIRKS.md").read_text(encoding="utf-8")):
        what = f"{title}: {' '.join(text.split()[:8])} ..."
        tests = text.partition("Tests:")[2]
        if not tests:
            problems.append(f"{what} names no tests")
            continue
        # Names, each group followed by the file that holds them: (tests/...).
        names = []
        for token in re.finditer(r"`([^`]+)`|\(([\w./-]+\.(?:cpp|py))\)", tests):
            if token.group(1):
                names.append(token.group(1))
                continue
            path = source / token.group(2)
            if not path.is_file():
                problems.append(f"{what} names {token.group(2)}, which is no file")
                names = []
                continue
            content = path.read_text(encoding="utf-8")
            for name in names:
                # MainMenuTest.Xyz, Machines/HardwareReport.TextScreen/Pc8086, terminal.background
                own = name.split(".", 1)[1].split("/")[0] if "." in name else name
                if name not in known:
                    problems.append(f"{what} names {name}, which ctest does not run")
                elif own not in content:
                    problems.append(f"{what} names {name}, which is not in {token.group(2)}")
            names = []
        if names:
            problems.append(f"{what} names {', '.join(names)} without the file that holds them")
        if not NAME.search(tests):
            problems.append(f"{what} names no tests")
    if problems:
        return fail("\n".join(problems))
    return 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("pages", "quirks"):
        print(__doc__, file=sys.stderr)
        return 2
    source, other = Path(sys.argv[2]), Path(sys.argv[3])
    return check_pages(source, other) if sys.argv[1] == "pages" else check_quirks(source, other)


if __name__ == "__main__":
    sys.exit(main())
