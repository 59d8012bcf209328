#!/usr/bin/python3
"""The page's font: the window's font cut down to the characters the page can show,
as WOFF2 (the page carries it as it is; the browser unpacks it).

  window_font.py FONT_TTF ALWAYS_TXT OUT_WOFF2 OUT_CHARS TEXT_FILE...

Kept are every character written in the TEXT_FILEs (the sources of the core and of
the page, which hold every text the page shows) and the ranges of ALWAYS_TXT (what a
student may type, the signs of numbers). The glyphs keep their outlines, hinting,
advance widths, kerning and every layout feature of the whole font, so that a text
looks and measures in the page as in the whole font.

The font is Liberation Sans, whose licence (SIL OFL 1.1) reserves its name: a font
cut from it is named otherwise ("Lab Window Sans"); its copyright and licence stay
in its name table.

Fails when a character of the texts has no glyph in the font, and names the file
and line it is written in. OUT_CHARS lists the code points the WOFF2 file maps, one
hexadecimal number a line, read back from the file written (the browser tests check
the texts they see against it).
"""
import sys
import unicodedata

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
    import brotli  # noqa: F401 (WOFF2 is brotli-compressed)
except ImportError as missing:
    sys.exit(f"window_font.py: {missing}: the page's font needs Debian's fonttools and "
             "python3-brotli (./dev web installs them)")

FAMILY = "Lab Window Sans"


def read_ranges(path):
    """The code points of ALWAYS_TXT: lines "0020-007E Name"; # starts a comment."""
    points = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            try:
                first, last = (int(p, 16) for p in line.split()[0].split("-"))
            except ValueError:
                sys.exit(f"{path}:{number}: not a range FIRST-LAST: {line}")
            points.update(range(first, last + 1))
    return points


def read_texts(paths):
    """Every character of the files, with the first place it is written in."""
    where = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for ch in line:
                        where.setdefault(ord(ch), f"{path}:{number}")
        except UnicodeDecodeError as e:
            sys.exit(f"{path}: not UTF-8 text ({e})")
    return where


def shown(point):
    """A character drawn with a glyph (not a control or format character)."""
    return unicodedata.category(chr(point)) not in ("Cc", "Cf", "Zl", "Zp")


def rename(font):
    """The family's name in every name record that shows it to the user."""
    names = {1: FAMILY, 4: FAMILY, 6: FAMILY.replace(" ", "") + "-Regular",
             3: f"{FAMILY} Regular (cut from Liberation Sans)", 16: FAMILY}
    table = font["name"]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]


def main(argv):
    if len(argv) < 5:
        sys.exit("usage: window_font.py FONT_TTF ALWAYS_TXT OUT_WOFF2 OUT_CHARS TEXT_FILE...")
    font_path, always_path, out_woff2, out_chars, *text_paths = argv
    texts = read_texts(text_paths)
    wanted = read_ranges(always_path) | {p for p in texts if shown(p)}

    options = subset.Options()
    options.layout_features = ["*"]   # kerning, marks and all the rest, as the whole font
    options.legacy_kern = True        # the old kern table too
    options.hinting = True
    options.name_IDs = ["*"]          # copyright, licence and its address
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.flavor = "woff2"
    options.recalc_timestamp = False  # the same bytes from the same font
    font = subset.load_font(font_path, options)
    # The FontForge time stamp: nothing the browser reads (and left out silently).
    if "FFTM" in font:
        del font["FFTM"]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=wanted)
    cutter.subset(font)
    rename(font)
    subset.save_font(font, out_woff2, options)

    mapped = set(TTFont(out_woff2).getBestCmap())
    lacking = sorted(p for p in texts if shown(p) and p not in mapped)
    if lacking:
        for p in lacking:
            print(f"{texts[p]}: U+{p:04X} «{chr(p)}» ({unicodedata.name(chr(p), '?')}) "
                  f"has no glyph in {font_path}", file=sys.stderr)
        sys.exit("window_font.py: the page would show these characters in another font")
    with open(out_chars, "w", encoding="ascii") as f:
        f.writelines(f"{p:04X}\n" for p in sorted(mapped))


if __name__ == "__main__":
    main(sys.argv[1:])
