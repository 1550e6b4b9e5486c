# The dress-up list's icons: every garment of the four categories drawn from the heroine's own
# tables, whole and centred on a rounded tile of its category's colour. Icon n of a category is
# garment n, so a new row in the wardrobe gets its icon too.
import re

from heroine import clothes, wardrobe as wd
from heroine.figure import FRAMES

SIZE = 130   # the tile, in design units
ART = 104    # the box the garment is fitted into



def whole_frame(row):
    return None


# The part of the scarves' frame each kind is drawn in (x0, y0, x1, y1), with a little margin: a
# scarf is small on her, so its icon shows the scarf itself, as large as the other icons show theirs.
SCARF_EXTENTS = {
    "knit": (112, 284, 190, 442), "bandana": (114, 278, 196, 360), "bow": (112, 280, 188, 364),
    "long": (104, 282, 198, 466), "fluffy": (104, 278, 196, 336), "tie": (120, 286, 180, 398),
}


def scarf_itself(row):
    x0, y0, x1, y1 = SCARF_EXTENTS[row["kind"]]
    return (x0, y0, x1 - x0, y1 - y0)


def down_to_the_hem(row):
    """Skirts and shorts end at their hem: the icon shows them down to it, not the empty legs below."""
    x0, y0, x1, y1 = FRAMES["xiayi"]
    if "hem" not in row:
        return None
    return (x0, y0, x1 - x0, min(y1, row["hem"] + 24) - y0)


# (picture prefix, garments, drawing, the part of the picture the icon shows, tile colour, outline)
CATEGORIES = [
    ("r_2/huanzhuang/ui/r_shangyi_", wd.TOPS, clothes.top, whole_frame, "#ffe4ef", "#f2a6c6"),
    ("r_2/huanzhuang/ui/r_xiayi_", wd.BOTTOMS, clothes.bottom, down_to_the_hem, "#dcecff", "#97bde8"),
    ("r_2/huanzhuang/ui/r_weijin_", wd.SCARVES, clothes.scarf, scarf_itself, "#fff1c9", "#e8c66c"),
    ("r_2/huanzhuang/ui/r_xie_", wd.SHOES, clothes.shoes, whole_frame, "#ece4ff", "#b6a2ea"),
]

OPENING = re.compile(r'^<svg xmlns="http://www.w3.org/2000/svg" width="[0-9.]+" height="[0-9.]+" (viewBox="[^"]+")>')


def fitted(garment_svg, box):
    """The garment's picture as a nested <svg> fitted into the art box, showing `box` (x, y, w, h
    in the heroine's frame) or, without one, the picture's whole frame."""
    match = OPENING.match(garment_svg)
    if not match:
        raise ValueError("a garment picture does not start as the heroine's pictures do")
    view = match.group(1) if box is None else 'viewBox="%g %g %g %g"' % box
    offset = (SIZE - ART) / 2
    return ('<svg x="%g" y="%g" width="%d" height="%d" %s preserveAspectRatio="xMidYMid meet">'
            % (offset, offset + 2, ART, ART, view)) + garment_svg[match.end():]


def icon(garment_svg, box, fill, line):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
            '<defs><linearGradient id="tile" x1="0.2" y1="0" x2="0.6" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{fill}"/></linearGradient></defs>'
            '<rect x="7" y="11" width="116" height="116" rx="28" fill="{line}" opacity="0.45"/>'
            '<rect x="7" y="5" width="116" height="116" rx="28" fill="url(#tile)" stroke="{line}" stroke-width="4"/>'
            '<path d="M22 30 Q24 18 38 16" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"/>'
            '{art}</svg>').format(s=SIZE, fill=fill, line=line, art=fitted(garment_svg, box))


PICTURES = [("%s%d.png" % (prefix, n), icon(draw(row), shown(row), fill, line))
            for prefix, rows, draw, shown, fill, line in CATEGORIES
            for n, row in enumerate(rows, start=1)]
