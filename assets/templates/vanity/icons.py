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


def lens(k):
    colour, pupil = face.LENSES[k - 1]
    return tile(SKIN_WINDOW, [face.eyes(colour, pupil), face.liner(None)], LEFT_EYE, 30)


def eye_shadow(k):
    colour, finish = face.SHADOWS[k - 1]
    return tile(SKIN_WINDOW, [face.shadow(colour, finish)] + bare_eyes(), (112, 202), 29)


def eyeliner(k):
    return tile(SKIN_WINDOW, [face.eyes(*face.LENSES[0]), face.liner(face.LINERS[k - 1])], LEFT_EYE, 30)


def lashes(k):
    return tile(SKIN_WINDOW, bare_eyes() + [face.lashes(face.LASHES[k - 1])], (110, 202), 32)


def brows(k):
    return tile(SKIN_WINDOW, [face.brows(face.BROW_SHAPES[0], face.BROW_COLOURS[k - 1])], (110, 160), 28)


def blush(k):
    colour, motif = face.BLUSHES[k - 1]
    return tile(SKIN_WINDOW, [face.blush(colour, motif)], (98, 246), 30)


def lipstick(k):
    colour, finish = face.LIPSTICKS[k - 1]
    return tile(SKIN_WINDOW, [face.lips(colour, finish)], (150, 266), 22)


def head_with(hair_row, extra=()):
    style, colour, accent = hair_row
    return ([hair.hair(style, colour, accent, "back", False), face.head(False)] + bare_eyes()
            + [face.lips(None), hair.hair(style, colour, accent, "front", False)] + list(extra))


def hairstyle(k):
    return tile(SKY_WINDOW, head_with(wd.HAIR[k - 1]), (150, 200), 132)


def earrings(k):
    return tile(SKIN_WINDOW, [clothes.earrings(wd.EARRINGS[k - 1], False)], (52, 243), 22)


def hat(k):
    return tile(SKY_WINDOW, head_with(wd.HAIR[0], [clothes.hat(wd.HATS[k - 1], False)]), (150, 150), 150)


# (file prefix under r_2/huazhuang/ui/, number of icons, drawing); the names the list asks for.
ICONS = [
    ("r_meitong_", 12, lens), ("r_yanying_", 12, eye_shadow), ("r_yanxian_", 12, eyeliner),
    ("r_jiemao_", 6, lashes), ("r_meimao_", 6, brows), ("r_saihong_", 12, blush), ("r_kouhong_", 12, lipstick),
    ("r_toufa__", 8, hairstyle), ("r_erzhui_", 8, earrings), ("r_maozi_", 8, hat),
]
