#!/usr/bin/env python3
"""Builds the delivered help file from help_text.txt.

    make_help_file.py          checks that data/SUMCRFT1.HLP is what help_text.txt makes
                               (exit status 1 when it is not); writes nothing
    make_help_file.py --write  writes data/SUMCRFT1.HLP

Source layout: "#index" lines "page|title" first, then pages that each start with a line
"=== page" and hold at most 18 lines of at most 70 shown characters. A line may start with
"@fb" (colour digits) to be coloured.

Every page is written as 18 shown lines padded with blanks to 70 characters (so a page
covers whatever the one before left in the window), then the line of one blank: 19 lines.
Plain lines make 1299 bytes; exactly five coloured lines (three bytes more each) make the
1314 bytes a page must take, so lines without a colour of their own get "@03", which looks
like plain text.
"""
import argparse
import pathlib
import sys

PAGE_BYTES = 1314
FIRST_PAGE = 353
SHOWN_LINES = 18
WIDTH = 70
COLOURED = 5


def shown_text(line):
    return line[3:] if line.startswith("@") else line


def build_page(lines, number):
    if len(lines) > SHOWN_LINES:
        sys.exit(f"page {number}: {len(lines)} lines, at most {SHOWN_LINES}")
    lines = lines + [""] * (SHOWN_LINES - len(lines))
    for line in lines:
        if len(shown_text(line)) > WIDTH:
            sys.exit(f"page {number}: too long: {line!r}")
    coloured = sum(1 for line in lines if line.startswith("@"))
    if coloured > COLOURED:
        sys.exit(f"page {number}: {coloured} coloured lines, at most {COLOURED}")
    lines = list(lines)
    for i in reversed(range(SHOWN_LINES)):
        if coloured == COLOURED:
            break
        if not lines[i].startswith("@"):
            lines[i] = "@03" + lines[i]
            coloured += 1
    out = []
    for line in lines:
        prefix = line[:3] if line.startswith("@") else ""
        out.append(prefix + shown_text(line).ljust(WIDTH))
    out.append(" ")
    data = "".join(line + "\r\n" for line in out).encode("ascii")
    assert len(data) == PAGE_BYTES, (number, len(data))
    return data


def build(here):
    """The bytes of the help file that help_text.txt makes."""
    source = (here / "help_text.txt").read_text(encoding="ascii").split("\n")
    index, pages = [], []
    for line in source:
        if line.startswith("#index "):
            page, title = line[len("#index "):].split("|", 1)
            index.append((int(page), title))
        elif line.startswith("=== "):
            pages.append([])
        elif pages:
            pages[-1].append(line)
    for page in pages:
        while page and page[-1] == "":
            page.pop()
    header = f"{len(pages)}\r\n"
    for page, title in index:
        if not 1 <= page <= len(pages):
            sys.exit(f"index entry {title!r} points at page {page}")
        header += f"{page}{title}\r\n"
    header += "*\r\n"
    note = "* SUM-CRAFT 1 help text. Pages start at byte 353, 1314 bytes each."
    header += note + "\r\n"
    filler = FIRST_PAGE - len(header) - 2
    if filler < 0:
        sys.exit("header part longer than 353 bytes")
    header += " " * filler + "\r\n"
    return header.encode("ascii") + b"".join(
        build_page(page, i + 1) for i, page in enumerate(pages))


def main():
    parser = argparse.ArgumentParser(description="Builds data/SUMCRFT1.HLP from help_text.txt.")
    parser.add_argument("--write", action="store_true",
                        help="write the help file (without it, only check it)")
    arguments = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent
    data = build(here)
    target = here.parent.parent.parent / "data" / "SUMCRFT1.HLP"
    if arguments.write:
        target.write_bytes(data)
        print(f"{target.name}: written, {len(data)} bytes")
        return 0
    if target.exists() and target.read_bytes() == data:
        print(f"{target.name}: up to date, {len(data)} bytes")
        return 0
    print(f"{target.name}: differs from help_text.txt; run with --write to rebuild it")
    return 1


if __name__ == "__main__":
    sys.exit(main())
