#!/usr/bin/python3
"""Makes app/fonts/captions.otf: the glyphs of the window's captions, and printable ASCII, from
Noto Sans CJK SC (Debian's fonts-noto-cjk; fontTools from python3-fonttools), so that the captions
show on a machine without a Chinese font. The characters are those of the string literals in the
sources that hold what the window shows; app/fonts/OFL.txt is the font's licence. Run from the
repository root after changing a caption."""
import glob
import re
import subprocess

from fontTools import subset, ttLib

SOURCE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_FONT_NUMBER = 2  # Noto Sans CJK SC in the collection
CAPTION_SOURCES = ["core/*.h", "core/*.cpp", "app/form1.cpp", "app/taggedlabel.cpp", "web/page.html"]
OUTPUT = "app/fonts/captions.otf"
LICENCE = "app/fonts/OFL.txt"

STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def caption_characters():
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for pattern in CAPTION_SOURCES:
        for path in sorted(glob.glob(pattern)):
            with open(path, encoding="utf-8") as source:
                for literal in STRING_LITERAL.findall(source.read()):
                    characters.update(c for c in literal if ord(c) > 0x7F)
    return characters


def main():
    font = ttLib.TTFont(SOURCE_FONT, fontNumber=SOURCE_FONT_NUMBER)
    notice = f"{font['name'].getDebugName(4)}, a subset: {font['name'].getDebugName(0)}"
    options = subset.Options()
    options.name_IDs = ["*"]
    options.layout_features = []
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in caption_characters()))
    subsetter.subset(font)
    font.save(OUTPUT)
    # The licence as Debian ships it with the font: the text after "License: SIL-1.1".
    copyright_text = subprocess.run(["zcat", "-f", "/usr/share/doc/fonts-noto-cjk/copyright"],
                                    check=True, capture_output=True, text=True).stdout
    body = copyright_text.split("\nLicense: SIL-1.1\n", 2)[-1]
    lines = [line[1:] if line.startswith(" ") else line for line in body.splitlines()]
    text = "\n".join("" if line == "." else line for line in lines)
    with open(LICENCE, "w", encoding="utf-8") as licence:
        licence.write(notice + "\n\n" + text.strip() + "\n")


if __name__ == "__main__":
    main()
