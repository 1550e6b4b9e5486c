"""The makeup tools: what lies on the vanity and what the finger carries while painting.

A tool that paints is held at its lower right (the drag copy's anchor, 0.8 / 0.2 of its size) and
paints at the point the game computes from its picture size; each picture below is sized and drawn
so that its tip is at that point:

    brow pencils   64 x 206  tip at the top-left corner
    lash wands    140 x 144  brush head centred at (14, 17) from the top left
    eyeliner       56 x 170  tip at the top-left corner
    shadow brush   70 x 120  tip at the top-left corner, the colour dab centred at (2.5, 2.8)
    blush brush    39 x 155  the round head centred in the picture
    lipstick case  64 x 109  the colour bullet (a separate picture) centred at (5.5, 6.1), its
                             point just beyond the top-left corner
"""

from .svg import (Doc, circle, darker, ellipse, fmt, group, heart_path, lighter, path, poly, rect, shine, sparkle,
                  tilted)

WOOD = "#f6d7a8"
GOLD = "#f2c14e"
METAL = "#e9e4f2"

# The three brow pencils paint three brow shapes: soft, full and thin; the lead shows it.
BROW_PENCILS = [dict(barrel="#ff8fb8", lead=5.0), dict(barrel="#b58be8", lead=8.0), dict(barrel="#6fcfc0", lead=3.0)]
# The three lash wands differ in their brush: thick, curved and a fine comb.
LASH_WANDS = [dict(handle="#ff7fa8", head="thick"), dict(handle="#a184e0", head="curved"),
              dict(handle="#4fc3c9", head="comb")]
LEAD = "#5a3a2a"


def pencil_shapes(length, width, barrel, lead, lead_w, cone=40, cap=22):
    """A pencil along +y, its point at the origin."""
    w = width / 2.0
    line = darker(barrel)
    body_end = length - cap
    shapes = [
        path(poly([(-w, cone), (w, cone), (lead_w, 14), (-lead_w, 14)]), fill=WOOD, stroke=darker(WOOD), width=2.5),
        path(poly([(-lead_w, 14), (lead_w, 14), (lead_w * 0.35, 0), (-lead_w * 0.35, 0)]), fill=lead,
             stroke=darker(lead, 0.2), width=2),
        rect(-w, cone, width, body_end - cone, 3, fill=barrel, stroke=line, width=3),
        rect(-w + 2, cone + 2, w * 0.7, body_end - cone - 4, 2, fill=lighter(barrel, 0.35)),
        rect(-w - 1, body_end, width + 2, 9, 2, fill=METAL, stroke=darker(METAL), width=2.5),
        rect(-w, body_end + 8, width, cap - 8, 6, fill=lighter(barrel, 0.2), stroke=line, width=3),
        shine(-w * 0.45, cone + 8, body_end - 8),
    ]
    return shapes


def brow_pencil(k):
    row = BROW_PENCILS[k - 1]
    d = Doc(64, 206)
    transform, length = tilted((2, 2), (57, 202))
    shapes = pencil_shapes(length - 4, 22, row["barrel"], LEAD, row["lead"] / 2.0 + 1.5)
    # A little brow on the barrel tells the three pencils apart.
    t = row["lead"] / 2.0
    shapes.append(path("M-5,%s Q3,%s 6,%s" % (fmt(120), fmt(100), fmt(80)), stroke="#ffffff", width=t + 1.5))
    d.add(group(transform, shapes))
    return d.svg()


def wand_head(kind, colour):
    """A mascara brush along +y centred on the origin."""
    dark = "#3a2a3f"
    if kind == "thick":
        shapes = [ellipse(0, 0, 8, 18, fill=dark, stroke="#221628", width=2)]
        shapes += [path("M-8,%s L8,%s" % (fmt(y), fmt(y + 2)), stroke="#6a5a70", width=1.6) for y in range(-14, 16, 5)]
    elif kind == "curved":
        shapes = [path("M-3,-18 Q-12,0 -3,18 L4,18 Q-3,0 6,-18 Z", fill=dark, stroke="#221628", width=2)]
        shapes += [path("M%s,%s l8,1" % (fmt(-8 + abs(y) * 0.25), fmt(y)), stroke="#6a5a70", width=1.6)
                   for y in range(-14, 16, 5)]
    else:
        shapes = [rect(-2, -18, 4, 36, 2, fill=dark)]
        shapes += [path("M2,%s l7,0" % fmt(y), stroke=dark, width=2) for y in range(-16, 18, 4)]
    shapes.append(rect(-1.5, 18, 3, 24, 1.5, fill="#c9c2d6", stroke="#8f879e", width=1))
    return shapes


def lash_wand(k):
    row = LASH_WANDS[k - 1]
    d = Doc(140, 144)
    transform, length = tilted((14, 17.3), (133, 137))
    handle = row["handle"]
    shapes = wand_head(row["head"], handle)
    shapes += [
        rect(-6, 40, 12, 10, 3, fill=METAL, stroke=darker(METAL), width=2.5),
        rect(-12, 48, 24, length - 48, 11, fill=handle, stroke=darker(handle), width=3),
        rect(-12, 48, 24, 12, 4, fill=lighter(handle, 0.25), stroke=darker(handle), width=3),
        shine(-6, 66, length - 14),
        circle(0, length - 30, 4, fill="#ffffff", opacity=0.8),
    ]
    d.add(group(transform, shapes))
    return d.svg()


def eyeliner():
    d = Doc(56, 170)
    transform, length = tilted((1.5, 1.5), (52, 166))
    barrel = "#6a4fc4"
    shapes = [
        path("M-1.6,0 L1.6,0 L5,16 L-5,16 Z", fill="#2b2233", stroke="#1c1522", width=1.5),
        path(poly([(-5, 16), (5, 16), (8, 30), (-8, 30)]), fill=GOLD, stroke=darker(GOLD), width=2.5),
        rect(-9, 30, 18, length - 48, 4, fill=barrel, stroke=darker(barrel), width=3),
        rect(-9, 64, 18, 10, 0, fill="#ff8fb8"),
        rect(-9, length - 24, 18, 22, 8, fill=lighter(barrel, 0.25), stroke=darker(barrel), width=3),
        shine(-4.5, 38, length - 30),
        sparkle(0, 100, 5),
    ]
    d.add(group(transform, shapes))
    return d.svg()


def shadow_brush():
    """The eye-shadow brush; the colour it carries is a separate picture behind its tip."""
    d = Doc(70, 120)
    transform, length = tilted((1.5, 1.5), (66, 116))
    handle = "#ff9fc4"
    shapes = [
        # Soft, slightly see-through bristles, so the colour behind the tip shows through.
        path("M0,0 C-9,2 -9,14 -8,24 L8,24 C9,14 9,2 0,0 Z", fill="#fff3e6", stroke="#e0b89a", width=2,
             opacity=0.78),
        path(poly([(-8, 24), (8, 24), (6.5, 38), (-6.5, 38)]), fill=GOLD, stroke=darker(GOLD), width=2.5),
        path(poly([(-6.5, 38), (6.5, 38), (5, length - 6), (-5, length - 6)]), fill=handle, stroke=darker(handle),
             width=3),
        circle(0, length - 6, 5, fill=handle, stroke=darker(handle), width=3),
        shine(-2.5, 44, length - 14, width=2.5),
    ]
    d.add(group(transform, shapes))
    return d.svg()


def blush_brush():
    d = Doc(39, 155)
    handle = "#ffb3d1"
    bristle = "#ffe3ea"
    d.add(ellipse(19.5, 76, 17.5, 24, fill=d.radial([(0, "#ffffff", 1), (0.6, bristle, 1), (1, "#ffc1d3", 1)],
                                                   cx=0.35, cy=0.3, r=0.7), stroke="#e79ab3", width=2.5))
    d.add(path("M9,64 Q13,56 20,54", stroke="#ffffff", width=3, opacity=0.8))
    d.add(path(poly([(11, 98), (28, 98), (26.5, 112), (12.5, 112)]), fill=GOLD, stroke=darker(GOLD), width=2.5))
    d.add(path(poly([(12.5, 112), (26.5, 112), (24.5, 148), (14.5, 148)]), fill=handle, stroke=darker(handle), width=3))
    d.add(circle(19.5, 148, 5, fill=handle, stroke=darker(handle), width=3))
    d.add(shine(16.5, 116, 142, width=2.5))
    return d.svg()


LIPSTICK_AXIS = ((5.5, 6.1), (58, 104))   # bullet centre, far end of the case


def lipstick_case():
    d = Doc(64, 109)
    transform, _ = tilted(*LIPSTICK_AXIS)
    case = "#ff7fa8"
    shapes = [
        rect(-12, 12, 24, 12, 2, fill=GOLD, stroke=darker(GOLD), width=2.5),
        rect(-13.5, 23, 27, 73, 6, fill=case, stroke=darker(case), width=3),
        rect(-13.5, 23, 27, 9, 2, fill=lighter(GOLD, 0.2), stroke=darker(GOLD), width=2.5),
        path(heart_path(0, 62, 6), fill="#ffffff", opacity=0.85),
        shine(-7, 36, 88),
    ]
    d.add(group(transform, shapes))
    return d.svg()


def bullet_shapes(colour, finish):
    """A lipstick bullet along +y centred on the origin, its slanted point towards −y."""
    line = darker(colour, 0.3)
    shapes = [path("M-9,16 L-9,-10 Q-9,-17 -2,-16 L9,-8 L9,16 Z", fill=colour, stroke=line, width=2.5),
              path("M-5,12 L-5,-8", stroke="#ffffff", width=3, opacity=0.55)]
    if finish == "glitter":
        shapes += [circle(x, y, 1.3, fill="#ffffff", opacity=0.9) for x, y in ((3, -4), (-2, 2), (4, 8), (-4, -9))]
    elif finish == "heart":
        shapes.append(path(heart_path(2, 2, 4), fill=lighter(colour, 0.5)))
    elif finish == "matte":
        shapes[1] = path("M-5,12 L-5,-8", stroke="#ffffff", width=2, opacity=0.25)
    return shapes


def lipstick_bullet(colour, finish):
    """The colour of the lipstick the finger carries (drawn behind the case's mouth)."""
    d = Doc(34, 38)
    transform, _ = tilted((17, 19), (17 + 52.5, 19 + 97.9))
    d.add(group(transform, bullet_shapes(colour, finish)))
    return d.svg()


def shadow_dab(colour, finish):
    """The eye-shadow colour on the brush tip: a soft round dab."""
    d = Doc(34, 34)
    second = finish[4:] if finish and finish.startswith("duo:") else None
    d.add(circle(17, 17, 16, fill=d.radial([(0, lighter(colour, 0.15), 1), (0.7, colour, 0.9), (1, colour, 0)])))
    if second:
        d.add(path("M17,3 A14,14 0 0 1 17,31 Z", fill=second, opacity=0.85))
    if finish == "glitter" or second:
        d.add(sparkle(12, 12, 4))
        d.add(circle(22, 20, 1.4, fill="#ffffff"))
    return d.svg()
