#!/usr/bin/python3
"""Builds the three static Nunito faces that the app ships in assets/fonts/.

Qt cannot move a variable font's weight axis, so the variable Nunito from the
npm package @fontsource-variable/nunito is pinned at wght 500, 700 and 850
with fontTools' instancer. That package splits the font into unicode-range
subsets; the instances of the subsets the app needs are merged into one face
per weight.

usage: tools/fonts/make-nunito.py PACKAGE_DIR OUT_DIR
       (PACKAGE_DIR is the unpacked `npm pack @fontsource-variable/nunito`)
"""
import os
import sys
import tempfile

from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

SUBSETS = ["latin", "latin-ext", "cyrillic", "cyrillic-ext"]
WEIGHTS = {500: "Medium", 700: "Bold", 850: "Heavy"}


def instance(path, weight, out):
    font = TTFont(path)
    static = instancer.instantiateVariableFont(font, {"wght": weight})
    static.flavor = None
    static.save(out)


def rename(font, weight, style):
    font["OS/2"].usWeightClass = weight
    font["OS/2"].fsSelection &= ~0b1  # not italic
    name = font["name"]
    full = f"Nunito {style}"
    postscript = f"Nunito-{style}"
    for record in list(name.names):
        if record.nameID in (1, 16):
            record.string = "Nunito"
        elif record.nameID in (2, 17):
            record.string = style
        elif record.nameID == 4:
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 3:
            record.string = f"{postscript};tilvora-static"
    for nid in (1, 2, 4, 6, 16, 17):
        if not name.getName(nid, 3, 1, 0x409):
            value = {1: "Nunito", 2: style, 4: full, 6: postscript,
                     16: "Nunito", 17: style}[nid]
            name.setName(value, nid, 3, 1, 0x409)


def main():
    package, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for weight, style in WEIGHTS.items():
            parts = []
            for subset in SUBSETS:
                src = os.path.join(package, "files", f"nunito-{subset}-wght-normal.woff2")
                dst = os.path.join(tmp, f"{subset}-{weight}.ttf")
                instance(src, weight, dst)
                parts.append(dst)
            merged = Merger().merge(parts)
            rename(merged, weight, style)
            merged.save(os.path.join(out_dir, f"Nunito-{weight}.ttf"))


if __name__ == "__main__":
    main()
