#!/usr/bin/python3
"""Derives our copy of Wine's Tahoma: the caron of l, L and d moved clear of the stem, and only
the Latin characters kept.

Wine's Tahoma (Debian's fonts-wine) draws these carons as a slanted stroke that starts at the
top of the stem and, for l, reaches over the next letter; at 11 pixels it runs into the stem or
into that letter and the word reads without it. Here each becomes a short upright wedge to the
right of the stem, as Tahoma draws it, like an apostrophe.

The windows write Slovak only: the Cyrillic, Greek, Hebrew and Arabic characters are left out,
so that registering the font at start has less to read. Nothing else changes: outlines,
hinting and embedded bitmaps of every glyph kept, advance widths, kerning, vertical metrics,
tables and names stay as they are, apart from a note in the version string.

    derive_tahoma.py SOURCE.ttf DERIVED.ttf
"""

import sys

from fontTools import subset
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

# The characters kept: Latin (Basic, Latin-1, Extended-A and B), spacing accents, and the
# punctuation, currency, letter-like, arrow, mathematical and shape signs that go with them.
KEPT = [
    (0x0020, 0x007E),
    (0x00A0, 0x024F),
    (0x02B0, 0x02FF),
    (0x2000, 0x206F),
    (0x20A0, 0x20CF),
    (0x2100, 0x22FF),
    (0x25A0, 0x25FF),
]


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


def keep_latin(font):
    options = subset.Options()
    # Every table stays, those the subsetter does not know (BDF, FFTM, VDMX) as they are; the
    # embedded bitmaps and the hinting too, so that each glyph kept renders as before.
    options.drop_tables = []
    options.passthrough_tables = True
    options.hinting_tables = ["*"]
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.glyph_names = True
    options.legacy_kern = True
    options.symbol_cmap = True
    options.recalc_bounds = False
    options.recalc_timestamp = False
    options.recalc_average_width = False
    options.recalc_max_context = False
    options.prune_unicode_ranges = False
    options.canonical_order = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for first, last in KEPT for c in range(first, last + 1)])
    subsetter.subset(font)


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
    keep_latin(font)
    font.save(derived)


if __name__ == "__main__":
    main()
