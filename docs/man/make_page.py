#!/usr/bin/env python3
"""Makes a manual page from its template.

A template (docs/man/*.6.in) is roff written by hand, except for lines such as

    .\\" @insert README.md "## korvel-sim" "### Script"

each of which is replaced by the text under that heading of that Markdown
file, turned into roff: up to the next heading of its level, with the
headings one level below it as subsections. What a manual page shares with
the README is thereby written once, in the README.

Only the Markdown those parts use is understood: paragraphs, lists (nested
by indentation), tables (as tagged paragraphs, as manual pages list
things), code blocks, inline code, bold, emphasis, links and backslash
escapes. Anything else stops the build with the file and line named, rather
than making a page that lacks it.

Usage: make_page.py TEMPLATE OUTPUT --root DIR [--depfile FILE]
"""

import argparse
import re
import shlex
import sys
from pathlib import Path

DIRECTIVE = re.compile(r'^\.\\"\s*@insert\s+(.*)$')
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
BULLET = re.compile(r"^( *)([-*+]|\d+[.)])\s+(.*)$")
FENCE = re.compile(r"^ *(```|~~~)")
TABLE_RULE = re.compile(r"^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$")


class MarkdownError(Exception):
    """A construct the converter does not know, or a heading not found."""

    def __init__(self, where, line, why):
        super().__init__(f"{where}:{line}: {why}")


# --------------------------------------------------------------- sections


def section(path, headings):
    """The lines under the last of `headings` (each within the one before it),
    up to the next heading of its level or above, the number of the first
    line, and the heading's level.

    Headings are given as written, with their #s: "## korvel-sim"."""
    lines = path.read_text(encoding="utf-8").split("\n")
    start, end, level = 0, len(lines), 0
    for wanted in headings:
        m = HEADING.match(wanted)
        if not m:
            raise MarkdownError(path, 0, f"not a heading: {wanted!r}")
        want_level, want_text = len(m.group(1)), m.group(2)
        found = next((i for i, _, h in _headings(lines, start, end) if h == (want_level, want_text)), None)
        if found is None:
            raise MarkdownError(path, 0, "no heading " + " > ".join(headings))
        level = want_level
        start = found + 1
        end = next((i for i, _, h in _headings(lines, start, end) if h and h[0] <= level), end)
    return lines[start:end], start + 1, level


def _headings(lines, start, end):
    """(index, line, (level, text) or None) for lines[start:end], code skipped."""
    fenced = False
    for i in range(start, end):
        line = lines[i]
        if FENCE.match(line):
            fenced = not fenced
            yield i, line, None
            continue
        m = None if fenced else HEADING.match(line)
        yield i, line, (len(m.group(1)), m.group(2)) if m else None


# ----------------------------------------------------------------- blocks
#
# A block is ("para", [lines]), ("code", [lines]), ("table", header, rows),
# ("list", ordered, [item]), where an item is a list of blocks, or
# ("heading", text).


def parse_blocks(lines, where, first, sub=None):
    """The blocks of `lines`, whose first is line `first` of `where`; headings
    of level `sub` are ("heading", text), any others an error."""
    blocks = []
    i = 0
    n = len(lines)
    while i < n:
        line = lines[i]
        at = first + i
        if not line.strip():
            i += 1
            continue
        m = HEADING.match(line)
        if m:
            if sub is None or len(m.group(1)) != sub:
                raise MarkdownError(where, at, "a heading of this level has no place in the manual page")
            blocks.append(("heading", m.group(2)))
            i += 1
            continue
        if line.lstrip().startswith((">", "<", "![")):
            raise MarkdownError(where, at, "a block quote, HTML or a picture has no place in a manual page")
        if FENCE.match(line):
            j = i + 1
            while j < n and not FENCE.match(lines[j]):
                j += 1
            if j == n:
                raise MarkdownError(where, at, "a code block that is never closed")
            indent = len(line) - len(line.lstrip())
            blocks.append(("code", [l[indent:] if l[:indent].isspace() else l.lstrip() for l in lines[i + 1:j]]))
            i = j + 1
            continue
        if line.startswith("    "):
            j = i
            code = []
            while j < n and (lines[j].startswith("    ") or not lines[j].strip()):
                code.append(lines[j][4:])
                j += 1
            while code and not code[-1].strip():
                code.pop()
            blocks.append(("code", code))
            i = j
            continue
        if line.lstrip().startswith("|"):
            if i + 1 >= n or not TABLE_RULE.match(lines[i + 1].strip()):
                raise MarkdownError(where, at, "a table without its rule line under the header")
            header = split_row(line)
            rows = []
            j = i + 2
            while j < n and lines[j].lstrip().startswith("|"):
                row = split_row(lines[j])
                if len(row) != len(header):
                    raise MarkdownError(where, first + j, f"{len(row)} cells in a table of {len(header)} columns")
                rows.append(row)
                j += 1
            blocks.append(("table", header, rows))
            i = j
            continue
        m = BULLET.match(line)
        if m and not m.group(1):
            i = parse_list(lines, i, where, first, blocks)
            continue
        j = i
        para = []
        while j < n and lines[j].strip() and not _starts_block(lines[j]):
            para.append(lines[j].strip())
            j += 1
        blocks.append(("para", para))
        i = j
    return blocks


def _starts_block(line):
    return bool(FENCE.match(line) or line.lstrip().startswith("|") or (BULLET.match(line) and not line[0].isspace())
                or HEADING.match(line))


def parse_list(lines, i, where, first, blocks):
    """Parses the list starting at lines[i] into blocks; returns the index after it."""
    n = len(lines)
    ordered = BULLET.match(lines[i]).group(2)[0].isdigit()
    items = []
    while i < n:
        m = BULLET.match(lines[i])
        if not m or m.group(1):
            break
        if m.group(2)[0].isdigit() != ordered:
            raise MarkdownError(where, first + i, "a list that mixes bullets and numbers")
        indent = len(lines[i]) - len(m.group(3))
        body = [m.group(3)]
        body_first = first + i
        j = i + 1
        while j < n:
            line = lines[j]
            if not line.strip():
                # A blank line ends the item unless indented text follows.
                k = j
                while k < n and not lines[k].strip():
                    k += 1
                if k < n and lines[k].startswith(" " * indent):
                    body.extend([""] * (k - j))
                    j = k
                    continue
                break
            if line.startswith(" " * indent):
                body.append(line[indent:])
            elif BULLET.match(line) and not line[0].isspace():
                break
            elif line[0].isspace() or not body[-1].strip():
                raise MarkdownError(where, first + j, "a line of a list item that is not indented as the item")
            else:
                body.append(line.strip())  # a lazy continuation line
            j += 1
        item = parse_blocks(body, where, body_first)
        if any(b[0] == "table" for b in item):
            raise MarkdownError(where, body_first, "a table inside a list item has no place in a manual page")
        items.append(item)
        i = j
        # Blank lines between items keep the list going.
        k = i
        while k < n and not lines[k].strip():
            k += 1
        if k < n and BULLET.match(lines[k]) and not BULLET.match(lines[k]).group(1):
            i = k
    blocks.append(("list", ordered, items))
    return i


def split_row(line):
    """The cells of a table row; \\| is a | inside a cell."""
    s = line.strip()
    if s.startswith("|"):
        s = s[1:]
    if s.endswith("|") and not s.endswith("\\|"):
        s = s[:-1]
    cells, cell, k = [], "", 0
    while k < len(s):
        if s[k] == "\\" and k + 1 < len(s) and s[k + 1] == "|":
            cell += "|"
            k += 2
            continue
        if s[k] == "|":
            cells.append(cell.strip())
            cell = ""
        else:
            cell += s[k]
        k += 1
    cells.append(cell.strip())
    return cells


# ----------------------------------------------------------------- inline

INLINE = re.compile(r"(`+)(.+?)\1|\*\*(.+?)\*\*|(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])|\[([^\]]+)\]\(([^)\s]+)\)")
ESCAPABLE = "\\`*_{}[]()#+-.!|<>"


def roff_text(s, code=False):
    """Plain characters as roff: backslashes and non-ASCII characters escaped,
    and in code, hyphens and quotes as the characters typed."""
    out = []
    for ch in s:
        if ch == "\\":
            out.append("\\e")
        elif code and ch == "-":
            out.append("\\-")
        elif code and ch == "'":
            out.append("\\(aq")
        elif code and ch == "`":
            out.append("\\(ga")
        elif ord(ch) > 126:
            out.append(f"\\[u{ord(ch):04X}]")
        else:
            out.append(ch)
    return "".join(out)


def unescape(s):
    """Markdown's backslash escapes, in text outside code."""
    return re.sub(r"\\([" + re.escape(ESCAPABLE) + "])", r"\1", s)


def inline(s):
    """A line of Markdown text as roff."""
    out = []
    pos = 0
    for m in INLINE.finditer(s):
        out.append(roff_text(unescape(s[pos:m.start()])))
        if m.group(1):
            out.append("\\fB" + roff_text(m.group(2).strip(), code=True) + "\\fR")
        elif m.group(3) is not None:
            out.append("\\fB" + inline(m.group(3)) + "\\fR")
        elif m.group(4) is not None:
            out.append("\\fI" + inline(m.group(4)) + "\\fR")
        else:
            text, target = m.group(5), m.group(6)
            out.append(inline(text))
            if re.match(r"^[a-z]+:", target):
                out.append(" <" + roff_text(target) + ">")
        pos = m.end()
    out.append(roff_text(unescape(s[pos:])))
    return "".join(out)


def text_lines(lines):
    """Lines of running text as roff input lines."""
    out = []
    for line in lines:
        r = inline(line)
        # A line that begins with a dot or a quote would be a request.
        if r.startswith((".", "'")):
            r = "\\&" + r
        out.append(r)
    return out


def plain(s):
    """The visible characters of inline Markdown, for measuring."""
    s = INLINE.sub(lambda m: m.group(2) or m.group(3) or m.group(4) or m.group(5) or "", s)
    return unescape(s)


# ------------------------------------------------------------------ roff


def render(blocks, first_needs_break):
    """Roff for a sequence of blocks at the current indentation."""
    out = []
    brk = first_needs_break
    for b in blocks:
        if b[0] == "heading":
            out.append(".SS " + inline(b[1]))
            brk = False
            continue
        if b[0] == "para":
            if brk:
                out.append(".PP")
            out.extend(text_lines(b[1]))
        elif b[0] == "code":
            if brk:
                out.append(".PP")
            out += [".RS 4", ".nf"]
            for line in b[1]:
                r = roff_text(line, code=True)
                out.append("\\&" + r if r.startswith((".", "'")) else r)
            out += [".fi", ".RE"]
        elif b[0] == "table":
            out += table(b[1], b[2])
        elif b[0] == "list":
            out += list_roff(b[1], b[2])
        brk = True
    return out


def list_roff(ordered, items):
    out = []
    width = len(f"{len(items)}.") + 1 if ordered else 2
    for number, item in enumerate(items, 1):
        tag = f"{number}." if ordered else "\\(bu"
        out.append(f".IP {tag} {width}")
        for k, b in enumerate(item):
            if b[0] == "list":
                out += [".RS"] + list_roff(b[1], b[2]) + [".RE"]
            elif k > 0 and b[0] == "para":
                out.append(f'.IP "" {width}')
                out.extend(text_lines(b[1]))
            elif k > 0:
                out.append(f'.IP "" {width}')
                out += render([b], False)
            else:
                out += render([b], False)
    return out


def table(header, rows):
    """A table as a tagged paragraph for each row, the way manual pages list
    things: its first cell is the tag, its widest column the text, and any
    other cell a line of its own under its column's name. (Columns side by
    side would leave a few characters for each at 80 columns.)"""
    cols = len(header)
    natural = [max(len(plain(r[c])) for r in rows) for c in range(cols)]
    body = max(range(1, cols), key=lambda c: natural[c]) if cols > 1 else None
    out = []
    for r in rows:
        out += [".TP", tag_line(r[0])]
        if body is not None:
            out += text_lines([r[body]])
        for c in range(1, cols):
            if c != body and r[c]:
                out += [".br"] + text_lines([f"*{header[c]}:* {r[c]}"])
    return out


def tag_line(text):
    r = inline(text) if text else "\\&"
    return "\\&" + r if r.startswith((".", "'")) else r


# ----------------------------------------------------------------- pages


def make_page(template, root):
    """The page's roff, and the Markdown files it was made from."""
    out = []
    sources = []
    previous = ""
    for number, line in enumerate(template.read_text(encoding="utf-8").split("\n"), 1):
        m = DIRECTIVE.match(line)
        if not m:
            out.append(line)
            if line.strip() and not line.startswith('.\\"'):
                previous = line
            continue
        words = shlex.split(m.group(1))
        if len(words) < 2:
            raise MarkdownError(template, number, "@insert wants a file and at least one heading")
        path = root / words[0]
        if path not in sources:
            sources.append(path)
        lines, first, level = section(path, words[1:])
        blocks = parse_blocks(lines, path, first, sub=level + 1)
        if not blocks:
            raise MarkdownError(path, first, "nothing under " + " > ".join(words[1:]))
        out.append(f'.\\" From {words[0]}, under "{words[-1]}": edit it there.')
        out += render(blocks, not previous.startswith((".SH", ".SS")))
        previous = ".PP"
    return "\n".join(out), sources


def main():
    parser = argparse.ArgumentParser(description="Makes a manual page from its template.")
    parser.add_argument("template", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--root", type=Path, required=True, help="the folder the Markdown files are named from")
    parser.add_argument("--depfile", type=Path, help="a Makefile depfile naming the files read")
    args = parser.parse_args()
    try:
        page, sources = make_page(args.template, args.root)
    except (MarkdownError, OSError) as e:
        print(f"make_page.py: {e}", file=sys.stderr)
        return 1
    args.output.write_text(page, encoding="utf-8")
    if args.depfile:
        deps = " ".join(str(p.resolve()).replace(" ", "\\ ") for p in [args.template, *sources])
        args.depfile.write_text(f"{args.output}: {deps}\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
