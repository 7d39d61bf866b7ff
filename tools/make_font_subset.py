#!/usr/bin/python3
"""Makes assets/fonts/captions.otf: the glyphs of every caption the window and the page show,
and printable ASCII, from Noto Sans CJK SC (Debian's fonts-noto-cjk; fontTools from
python3-fonttools; scripts/setup.sh font installs both), so that the captions show on a machine
without a Chinese font. Beside it, assets/fonts/captions.chars lists the characters the subset
holds, which the tests check every caption against, and assets/fonts/OFL.txt is the font's
licence.
Run from the repository root after changing a caption."""
import re
import subprocess
import sys

from fontTools import subset, ttLib

SOURCE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_FONT_NUMBER = 2  # Noto Sans CJK SC in the collection
# The table of every text the program shows: the window's and the page's come first, up to the
# command line's, which a terminal shows.
TEXTS = "core/texts.h"
TABLE_START = "kTexts[] = {"
COMMAND_LINE_START = "{TextId::Help,"
OUTPUT = "assets/fonts/captions.otf"
CHARACTERS = "assets/fonts/captions.chars"
LICENCE = "assets/fonts/OFL.txt"
CHARACTERS_A_LINE = 50

# A string literal, or a comment, which is skipped.
CPP_TOKEN = re.compile(r'"((?:[^"\\\n]|\\.)*)"|//[^\n]*|/\*.*?\*/', re.S)


def wide(text):
    return {c for c in text if ord(c) > 0x7F}


def caption_characters():
    characters = {chr(code) for code in range(0x20, 0x7F)}
    with open(TEXTS, encoding="utf-8") as source:
        texts = source.read()
    shown = texts[texts.index(TABLE_START):texts.index(COMMAND_LINE_START)]
    for match in CPP_TOKEN.finditer(shown):
        characters |= wide(match.group(1) or "")
    return characters


def write_licence(font):
    notice = f"{font['name'].getDebugName(4)}, a subset: {font['name'].getDebugName(0)}"
    # The licence as Debian ships it with the font: the text after "License: SIL-1.1".
    copyright_text = subprocess.run(["zcat", "-f", "/usr/share/doc/fonts-noto-cjk/copyright"],
                                    check=True, capture_output=True, text=True).stdout
    body = copyright_text.split("\nLicense: SIL-1.1\n", 2)[-1]
    lines = [line[1:] if line.startswith(" ") else line for line in body.splitlines()]
    text = "\n".join("" if line == "." else line for line in lines)
    with open(LICENCE, "w", encoding="utf-8") as licence:
        licence.write(notice + "\n\n" + text.strip() + "\n")


def main():
    # The source's date kept: the same captions make the same file.
    font = ttLib.TTFont(SOURCE_FONT, fontNumber=SOURCE_FONT_NUMBER, recalcTimestamp=False)
    wanted = caption_characters()
    missing = sorted(c for c in wanted if ord(c) not in font.getBestCmap())
    if missing:
        sys.exit(f"{SOURCE_FONT} lacks {''.join(missing)}")
    options = subset.Options()
    options.name_IDs = ["*"]
    options.layout_features = []
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in wanted))
    subsetter.subset(font)
    font.save(OUTPUT)
    # What the subset holds, read back from it: the tests trust this list, not the wish list.
    held = "".join(chr(code) for code in sorted(ttLib.TTFont(OUTPUT).getBestCmap()))
    with open(CHARACTERS, "w", encoding="utf-8") as characters:
        for start in range(0, len(held), CHARACTERS_A_LINE):
            characters.write(held[start:start + CHARACTERS_A_LINE] + "\n")
    write_licence(font)


if __name__ == "__main__":
    main()
