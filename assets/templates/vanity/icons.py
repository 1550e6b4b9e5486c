"""The icons of the makeup screen's item list: a rounded tile with a round window that shows the
item on the girl herself, cut from her own pictures (an eye with that lens, the lid with that
shadow, her lips in that lipstick, her head with that hair or hat), so an icon always matches
what a tap or a stroke puts on her.
"""

from heroine import clothes, face, hair
from heroine import wardrobe as wd

from .svg import Doc, circle, fmt, rect

SKIN_WINDOW = "#ffe6d6"
SKY_WINDOW = "#efe4ff"
LEFT_EYE = (112, 206)


def tile(window_fill, pictures, centre, half):
    """A 110 x 110 tile; `pictures` (SVG texts in the figure's frame) show the square of the
    frame around `centre` (half side `half`) through a round window."""
    d = Doc(110, 110)
    d.add(rect(8, 10, 94, 94, 24, fill="#e7c6d8"))
    d.add(rect(8, 6, 94, 94, 24, fill="#ffffff", stroke="#e7a9c8", width=4))
    clip = d.uid("clip")
    d.defs.append('<clipPath id="%s"><circle cx="55" cy="53" r="39"/></clipPath>' % clip)
    d.add('<g clip-path="url(#%s)">' % clip)
    d.add(circle(55, 53, 39, fill=window_fill))
    x, y = centre
    d.add('<svg x="16" y="14" width="78" height="78" viewBox="%s %s %s %s">'
          % (fmt(x - half), fmt(y - half), fmt(2 * half), fmt(2 * half)))
    for i, picture in enumerate(pictures):
        d.embed(picture, "p%d_" % i)
    d.add("</svg></g>")
    d.add(circle(55, 53, 39, stroke="#f3c3da", width=3))
    d.add('<path d="M26,36 A33,33 0 0 1 44,20" stroke="#ffffff" stroke-width="5" fill="none" '
          'stroke-linecap="round" opacity="0.8"/>')
    return d.svg()


def bare_eyes():
    return [face.eyes(*face.LENSES[0]), face.liner(None)]


def lens(row):
    colour, pupil = row
    return tile(SKIN_WINDOW, [face.eyes(colour, pupil), face.liner(None)], LEFT_EYE, 30)


def eye_shadow(row):
    colour, finish = row
    return tile(SKIN_WINDOW, [face.shadow(colour, finish)] + bare_eyes(), (112, 202), 29)


def eyeliner(colour):
    return tile(SKIN_WINDOW, [face.eyes(*face.LENSES[0]), face.liner(colour)], LEFT_EYE, 30)


def lashes(style):
    return tile(SKIN_WINDOW, bare_eyes() + [face.lashes(style)], (110, 202), 32)


def brows(colour):
    return tile(SKIN_WINDOW, [face.brows(face.BROW_SHAPES[0], colour)], (110, 160), 28)


def blush(row):
    colour, motif = row
    return tile(SKIN_WINDOW, [face.blush(colour, motif)], (98, 246), 30)


def lipstick(row):
    colour, finish = row
    return tile(SKIN_WINDOW, [face.lips(colour, finish)], (150, 266), 22)


def head_with(hair_row, extra=()):
    style, colour, accent = hair_row
    return ([hair.hair(style, colour, accent, "back", False), face.head(False)] + bare_eyes()
            + [face.lips(None), hair.hair(style, colour, accent, "front", False)] + list(extra))


def hairstyle(row):
    return tile(SKY_WINDOW, head_with(row), (150, 200), 132)


def earrings(row):
    return tile(SKIN_WINDOW, [clothes.earrings(row, False)], (52, 243), 22)


def hat(row):
    return tile(SKY_WINDOW, head_with(wd.HAIR[0], [clothes.hat(row, False)]), (150, 150), 150)


# (file prefix, the rows of the kind, drawing): icon k draws row k; the names the lists ask for.
ICONS = [
    ("r_meitong_", face.LENSES, lens), ("r_yanying_", face.SHADOWS, eye_shadow), ("r_yanxian_", face.LINERS, eyeliner),
    ("r_jiemao_", face.LASHES, lashes), ("r_meimao_", face.BROW_COLOURS, brows), ("r_saihong_", face.BLUSHES, blush),
    ("r_kouhong_", face.LIPSTICKS, lipstick), ("r_toufa__", wd.HAIR, hairstyle), ("r_erzhui_", wd.EARRINGS, earrings),
    ("r_maozi_", wd.HATS, hat),
]

# The travel makeup list: the same icons in the travel set's colours (its lash pictures are named
# "r_jeimao_"); its hair icons are the travel wardrobe's (travelkit), shared with the travel
# dress-up list.
_turn = wd.travel_palette
TRAVEL_ICONS = [
    ("r_meitong_", _turn(face.LENSES, "lenses"), lens), ("r_yanying_", _turn(face.SHADOWS, "shadows"), eye_shadow),
    ("r_yanxian_", _turn(face.LINERS, "liners"), eyeliner), ("r_jeimao_", face.LASHES, lashes),
    ("r_meimao_", _turn(face.BROW_COLOURS, "brows"), brows), ("r_saihong_", _turn(face.BLUSHES, "blushes"), blush),
    ("r_kouhong_", _turn(face.LIPSTICKS, "lipsticks"), lipstick),
]


def icon_pictures(folder, table):
    return [(folder + "%s%d.png" % (prefix, k), draw(row)) for prefix, rows, draw in table
            for k, row in enumerate(rows, start=1)]
