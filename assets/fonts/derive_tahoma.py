#!/usr/bin/python3
"""Derives our copy of Wine's Tahoma: the caron of l, L and d moved clear of the stem.

Wine's Tahoma (Debian's fonts-wine) draws these carons as a slanted stroke that starts at the
top of the stem and, for l, reaches over the next letter; at 11 pixels it runs into the stem or
into that letter and the word reads without it. Here each becomes a short upright wedge to the
right of the stem, as Tahoma draws it, like an apostrophe. Nothing else changes: outlines of
every other glyph, advance widths, vertical metrics, tables and names stay as they are, apart
from a note in the version string.

    derive_tahoma.py SOURCE.ttf DERIVED.ttf
"""

import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# The new caron of each glyph, in font units (2048 to the em): the corners of a wedge, clockwise
# from the top left, as Wine's own contours run.
CARONS = {
    "lcaron": [(372, 1556), (560, 1556), (500, 1180), (372, 1180)],
    "Lcaron": [(567, 1493), (751, 1493), (681, 1147), (567, 1147)],
    "dcaron": [(1160, 1561), (1350, 1561), (1290, 1180), (1160, 1180)],
}
NOTE = "; caron of l, L and d moved clear of the stem (Vemo)"


def replace_caron(font, name, wedge):
    glyf = font["glyf"]
    glyph = glyf[name]
    coordinates, ends, _ = glyph.getCoordinates(glyf)
    contours = []
    start = 0
    for end in ends:
        contours.append(list(coordinates[start : end + 1]))
        start = end + 1
    # Wine draws the caron first: the contour that starts highest and furthest right of the rest.
    caron = max(range(len(contours)), key=lambda i: min(x for x, _ in contours[i]))
    pen = TTGlyphPen(None)
    for i, contour in enumerate(contours):
        points = wedge if i == caron else contour
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    new = pen.glyph()
    new.recalcBounds(glyf)
    glyf[name] = new
    advance, _ = font["hmtx"][name]
    font["hmtx"][name] = (advance, new.xMin)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, derived = sys.argv[1:]
    # Every other glyph is written back byte for byte: recomputing its bounds from the control
    # points would move it where FreeType places outlines by them.
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    for name, wedge in CARONS.items():
        replace_caron(font, name, wedge)
    for record in font["name"].names:
        if record.nameID == 5:
            record.string = record.toUnicode() + NOTE
    font.save(derived)


if __name__ == "__main__":
    main()
