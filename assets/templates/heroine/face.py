"""The face and its painted parts, drawn in the frame of the full figure (shown at twice the size).

A painted part has a canvas (what the face shows before painting: the natural brows, lips and lid
line, or nothing) and one source per colour (the finished makeup over the whole area a brush may
reveal). Canvas and sources of one part are cut from the same frame, so they line up pixel for pixel.
"""

import math

from .figure import SKIN, SKIN_LINE, SKIN_SHADE, canvas
from .svg import darker, fmt, heart_path, lighter, star_path

EYES = [(112, 206), (188, 206)]       # centres of the eyes (left, right)
EYE_RX, EYE_RY = 21, 23
LIPS = (150, 264)


def eye_top(cx, cy, grow=1.0, a0=190, a1=350):
    """Points along the upper lid, from the inner corner side to the outer one."""
    pts = []
    for k in range(13):
        a = math.radians(a0 + (a1 - a0) * k / 12)
        pts.append((cx + (EYE_RX + grow) * math.cos(a), cy + (EYE_RY + grow) * math.sin(a)))
    return pts


def polyline(points):
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


# ---- the head ------------------------------------------------------------------------------------

HEAD = "M150,86 C210,86 246,128 246,188 C246,246 206,292 150,292 C94,292 54,246 54,188 C54,128 90,86 150,86 Z"


def head(close_up=True):
    c = canvas("face", close_up)
    for side in (-1, 1):
        x = 150 + side * 96
        c.ellipse(x, 208, 13, 18, c.soft(SKIN_SHADE), SKIN_LINE)
        c.path("M%s,200 Q%s,208 %s,218" % (fmt(x + side * 4), fmt(x - side * 2), fmt(x + side * 3)),
               stroke=SKIN_LINE, width=c.sw * 0.8)
    # A slightly bolder outline: the full figure shows the face at half size.
    c.path(HEAD, fill=c.soft(SKIN, amount=0.25), stroke=SKIN_LINE, width=c.sw * 1.3)
    # A soft glow on the cheeks and the forehead; the nose is a small curve.
    c.ellipse(150, 150, 60, 30, "#ffffff", opacity=0.18)
    c.path("M145,238 Q150,243 155,238", stroke=SKIN_LINE, width=c.sw * 0.9)
    # Eye sockets, slightly warmer, so bare eyes do not look pasted on.
    for x, y in EYES:
        c.ellipse(x, y - 2, EYE_RX + 6, EYE_RY + 5, SKIN_SHADE, opacity=0.45)
    return c.svg()


# ---- eyes: the lens colour is the iris -----------------------------------------------------------

LENSES = [
    ("#7a4a2e", None), ("#3f8fe0", None), ("#3fae6a", None), ("#8a5ad8", None),
    ("#ee6fa8", None), ("#25b5b0", None), ("#d59a2a", None), ("#6b7a8f", None),
    ("#d9484f", None), ("#4b5bd6", "star"), ("#f277b6", "heart"), ("#a26fe0", "sparkle"),
]


def eyes(colour, pupil=None):
    c = canvas("yanjing", True)
    for i, (x, y) in enumerate(EYES):
        cid = c.uid("eye")
        c.defs.append('<clipPath id="%s"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>'
                      % (cid, x, y, EYE_RX, EYE_RY))
        c.ellipse(x, y, EYE_RX, EYE_RY, c.linear([(0, "#e4e0f0", 1), (0.35, "#ffffff", 1), (1, "#ffffff", 1)]))
        iris = c.linear([(0, darker(colour, 0.45), 1), (0.55, colour, 1), (1, lighter(colour, 0.45), 1)])
        ix, iy = x + (1 if i == 0 else -1), y + 3
        inner = ['<circle cx="%s" cy="%s" r="16.5" fill="%s" stroke="%s" stroke-width="1.2"/>'
                 % (fmt(ix), fmt(iy), iris, darker(colour, 0.5)),
                 '<circle cx="%s" cy="%s" r="7.5" fill="%s"/>' % (fmt(ix), fmt(iy), darker(colour, 0.7))]
        if pupil == "star":
            inner[1] = '<path d="%s" fill="%s"/>' % (star_path(ix, iy, 9, 4), darker(colour, 0.7))
        elif pupil == "heart":
            inner[1] = '<path d="%s" fill="%s"/>' % (heart_path(ix, iy + 1, 7.5), darker(colour, 0.65))
        inner.append('<ellipse cx="%s" cy="%s" rx="11" ry="6" fill="%s" opacity="0.5"/>'
                     % (fmt(ix), fmt(iy + 9), lighter(colour, 0.6)))
        # The upper lid's shadow across the top of the iris.
        inner.append('<rect x="%s" y="%s" width="%s" height="7" fill="#40304a" opacity="0.18"/>'
                     % (fmt(x - EYE_RX), fmt(y - EYE_RY), fmt(2 * EYE_RX)))
        c.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
        c.ellipse(ix - 6, iy - 7, 5.5, 6, "#ffffff")
        c.circle(ix + 6, iy + 6, 2.6, "#ffffff", opacity=0.9)
        if pupil == "sparkle":
            c.add('<path d="%s" fill="#ffffff" opacity="0.9"/>' % star_path(ix + 7, iy - 6, 4.5, 1.4, 4, -90))
        # Lower lid: a light stroke.
        c.path("M%s,%s Q%s,%s %s,%s" % (fmt(x - 14), fmt(y + 19), fmt(x), fmt(y + 27), fmt(x + 14), fmt(y + 19)),
               stroke="#c9877a", width=0.9, opacity=0.7)
    return c.svg()


# ---- eye shadow ------------------------------------------------------------------------------------

SHADOWS = [
    ("#f59ac0", None), ("#b58be8", None), ("#7fc4f0", None), ("#f0b36a", None),
    ("#8ed6b0", None), ("#f08a8a", "glitter"), ("#c9a0dc", "glitter"), ("#ffd166", "glitter"),
    ("#5fa8d3", "duo:#c4f1ff"), ("#e56fb5", "duo:#ffd0e8"), ("#9d7bd8", "duo:#ffc4f2"), ("#f7a072", "duo:#ffe49a"),
]


def shadow(colour, finish, canvas_only=False):
    c = canvas("yanying", True)
    if canvas_only:
        return c.svg()
    for i, (x, y) in enumerate(EYES):
        outer = -1 if i == 0 else 1
        second = finish[4:] if finish and finish.startswith("duo:") else None
        # The colour sits on the lid, strongest at the lash line, fading up towards the brow.
        g = c.radial(colour, colour, 1.0, 0.0, cx="50%", cy="78%", r="62%")
        c.ellipse(x + outer * 4, y - 14, 34, 24, g)
        c.ellipse(x + outer * 4, y - 12, 28, 16, colour, opacity=0.45)
        if second:
            g2 = c.radial(second, second, 1.0, 0.0, cx="50%", cy="60%", r="55%")
            c.ellipse(x - outer * 10, y - 22, 14, 10, g2)
        if finish == "glitter":
            for k, (dx, dy) in enumerate(((-16, -26), (-4, -31), (10, -28), (20, -20), (-22, -18), (3, -24), (14, -33))):
                c.circle(x + dx, y + dy, 1.5 if k % 2 else 1.1, "#ffffff", opacity=0.95)
    return c.svg()


# ---- eyeliner --------------------------------------------------------------------------------------

NATURAL_LINE = "#6b4039"
LINERS = ["#2b2233", "#6a3b2a", "#28407a", "#6a2f8a", "#137a7a", "#d14a8a",
          "#b8860b", "#1f7a45", "#2f6fe0", "#8a1f3d", "#b85c2e", "#9a6fe0"]


def liner(colour=None):
    """The lid line: the natural one (colour None) or a bold line with a little wing."""
    c = canvas("yanxian", True)
    for i, (x, y) in enumerate(EYES):
        top = eye_top(x, y, 0.6)
        if i == 1:
            top = list(reversed(top))
        # top runs from the outer corner (left eye: x small) to the inner one.
        if colour is None:
            c.path(polyline(eye_top(x, y, 0.6, 200, 340)), stroke=NATURAL_LINE, width=2.4)
            continue
        outer = top[0]
        wing = (outer[0] + (-9 if i == 0 else 9), outer[1] - 9)
        upper = [wing] + top
        lower = [(px, py + 3.2) for px, py in eye_top(x, y, 0.6, 200, 340)]
        if i == 1:
            lower = list(reversed(lower))
        d = polyline(upper) + " L" + " L".join("%s,%s" % (fmt(px), fmt(py)) for px, py in reversed(lower)) + " Z"
        c.path(d, fill=colour, stroke=colour, width=1.6)
        c.path(polyline(eye_top(x, y, 0.2, 230, 300)), stroke=lighter(colour, 0.5), width=0.7, opacity=0.7)
    return c.svg()


# ---- lashes ----------------------------------------------------------------------------------------

LASHES = [
    # (count, length, curl, outer extra length, lower lashes, gems)
    dict(count=5, length=6, curl=0.5, outer=3, lower=False, gems=False, width=1.6),
    dict(count=7, length=10, curl=0.7, outer=3, lower=False, gems=False, width=2.0),
    dict(count=6, length=7, curl=0.6, outer=9, lower=False, gems=False, width=1.9),
    dict(count=6, length=9, curl=0.4, outer=2, lower=True, gems=False, width=1.8),
    dict(count=9, length=12, curl=0.8, outer=5, lower=True, gems=False, width=2.3),
    dict(count=6, length=9, curl=0.6, outer=4, lower=False, gems=True, width=1.9),
]


def lashes(style=None):
    c = canvas("jiemao", True)
    if style is None:
        return c.svg()
    ink = "#2e2030"
    for i, (x, y) in enumerate(EYES):
        outer_sign = -1 if i == 0 else 1
        n = style["count"]
        for k in range(n):
            # From the inner half of the lid to the outer corner.
            f = k / float(n - 1)
            a = math.radians(270 + outer_sign * (6 + 62 * f))
            bx, by = x + (EYE_RX + 0.5) * math.cos(a), y + (EYE_RY + 0.5) * math.sin(a)
            length = style["length"] + style["outer"] * f * f
            dx, dy = math.cos(a), math.sin(a)
            tip = (bx + dx * length + outer_sign * style["curl"] * length * 0.35, by + dy * length - style["curl"] * length * 0.35)
            ctrl = (bx + dx * length * 0.6, by + dy * length * 0.6)
            c.path("M%s,%s Q%s,%s %s,%s" % (fmt(bx), fmt(by), fmt(ctrl[0]), fmt(ctrl[1]), fmt(tip[0]), fmt(tip[1])),
                   stroke=ink, width=style["width"])
            if style["gems"] and k % 2 == 1:
                c.circle(tip[0], tip[1] - 1, 1.8, "#ffd1f0", "#c25fa0", 0.6)
        # A thin lash line so the lashes sit on the lid.
        c.path(polyline(eye_top(x, y, 0.5, 205, 335)), stroke=ink, width=1.6)
        if style["lower"]:
            for k in range(4):
                f = (k + 0.5) / 4
                a = math.radians(90 - outer_sign * (20 + 50 * f))
                bx, by = x + (EYE_RX - 2) * math.cos(a), y + (EYE_RY - 1) * math.sin(a)
                c.path("M%s,%s L%s,%s" % (fmt(bx), fmt(by), fmt(bx + outer_sign * 2), fmt(by + 4.5)),
                       stroke=ink, width=1.1)
    return c.svg()


# ---- brows -----------------------------------------------------------------------------------------

# Three pencils, three shapes: (inner end, arch, outer end, thickness at the inner end, at the arch).
BROW_SHAPES = [
    dict(inner=(134, 164), arch=(108, 154), outer=(90, 162), w0=6.5, w1=4.5),     # soft arch
    dict(inner=(134, 162), arch=(110, 158), outer=(90, 162), w0=8.5, w1=7.0),     # straight and full
    dict(inner=(133, 166), arch=(106, 150), outer=(90, 160), w0=5.0, w1=3.2),     # high, thin arch
]
BROW_COLOURS = ["#5a3a2a", "#a8743f", "#2d2430", "#c8906a", "#9b4b32", "#d981a8"]
NATURAL_BROW = "#b98d72"


def brow_outline(shape, side):
    m = (lambda x: 300 - x) if side == "right" else (lambda x: x)
    (ix, iy), (ax, ay), (ox, oy) = shape["inner"], shape["arch"], shape["outer"]
    w0, w1 = shape["w0"], shape["w1"]
    return ("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z"
            % (fmt(m(ix)), fmt(iy - w0 / 2), fmt(m(ax)), fmt(ay - w1 / 2 - 1), fmt(m(ox)), fmt(oy - 0.5),
               fmt(m(ox)), fmt(oy + 0.8), fmt(m(ax)), fmt(ay + w1 / 2 + 1), fmt(m(ix)), fmt(iy + w0 / 2),
               fmt(m(ix + 2.5)), fmt(iy), fmt(m(ix)), fmt(iy - w0 / 2)))


def brows(shape=None, colour=None):
    """The natural brows (shape None) or one pencil's brows in a colour."""
    c = canvas("meimao", True)
    natural = shape is None
    shape = shape or dict(inner=(133, 164), arch=(108, 156), outer=(92, 162), w0=4.6, w1=3.2)
    fill = NATURAL_BROW if natural else colour
    for side in ("left", "right"):
        d = brow_outline(shape, side)
        x1, x2 = (1, 0) if side == "left" else (0, 1)
        g = c.linear([(0, fill, 1), (1, lighter(fill, 0.3), 1)], x1=x1, y1=0, x2=x2, y2=0)
        c.path(d, fill=g, opacity=0.75 if natural else None)
        if not natural:
            c.path(d, stroke=darker(fill, 0.25), width=0.8)
    return c.svg()


# ---- blush -----------------------------------------------------------------------------------------

BLUSHES = [
    ("#ff8fab", None), ("#ff9e80", None), ("#f7a1c4", None), ("#ffb3a0", None),
    ("#e98fd0", None), ("#ff7f9e", "hearts"), ("#ffa6c9", "stars"), ("#f4978e", "freckles"),
    ("#ffb7d5", "sparkle"), ("#f28fb0", "lines"), ("#ffaf87", "hearts"), ("#d6a2f0", "stars"),
]


def blush(colour=None, motif=None):
    c = canvas("saihong", True)
    if colour is None:
        return c.svg()
    for x in (98, 202):
        c.ellipse(x, 246, 24, 14, c.radial(colour, colour, 0.8, 0.0))
        if motif == "hearts":
            c.path(heart_path(x + (6 if x > 150 else -6), 246, 5), fill=lighter(colour, 0.1), opacity=0.9)
        elif motif == "stars":
            c.path(star_path(x + (6 if x > 150 else -6), 245, 5.5, 2.3), fill="#fff3a8", opacity=0.95)
        elif motif == "freckles":
            for dx, dy in ((-8, -3), (-2, 2), (5, -2), (9, 3), (0, -6)):
                c.circle(x + dx, 246 + dy, 1.3, "#c0745f", opacity=0.7)
        elif motif == "sparkle":
            for dx, dy in ((-10, -4), (4, -7), (10, 4), (-3, 5)):
                c.path(star_path(x + dx, 246 + dy, 3, 0.9, 4), fill="#ffffff", opacity=0.95)
        elif motif == "lines":
            for dx in (-8, 0, 8):
                c.path("M%d,251 L%d,242" % (x + dx - 2, x + dx + 2), stroke=darker(colour, 0.2), width=1.3, opacity=0.8)
    return c.svg()


# ---- lips ------------------------------------------------------------------------------------------

NATURAL_LIPS = "#f0a09a"
LIPSTICKS = [
    ("#ff6f91", "gloss"), ("#e63950", "gloss"), ("#ff9671", "gloss"), ("#c34a8a", "matte"),
    ("#ffa5b8", "gloss"), ("#d9826b", "matte"), ("#b07ad9", "gloss"), ("#f04fbf", "glitter"),
    ("#ff7a3d", "matte"), ("#9c2b4f", "matte"), ("#f5c26b", "glitter"), ("#ff5c8a", "heart"),
]

UPPER_LIP = "M131,263 C137,256 145,255 150,259 C155,255 163,256 169,263 C160,266 140,266 131,263 Z"
LOWER_LIP = "M131,263 C140,267 160,267 169,263 C165,274 157,279 150,279 C143,279 135,274 131,263 Z"


def lips(colour=None, finish="gloss"):
    """The natural lips (colour None) or painted ones; the same shape, so any colour covers them."""
    c = canvas("kouhong", True)
    fill = colour or NATURAL_LIPS
    line = darker(fill, 0.3)
    c.path(LOWER_LIP, fill=c.soft(fill, "down", 0.2), stroke=line, width=1.4)
    c.path(UPPER_LIP, fill=c.soft(darker(fill, 0.08), "down", 0.15), stroke=line, width=1.4)
    c.path("M133,263 Q150,268 167,263", stroke=darker(fill, 0.45), width=1.3)
    if colour is None or finish == "gloss":
        c.ellipse(146, 272, 6, 2.2, "#ffffff", opacity=0.55 if colour else 0.35)
    if finish == "glitter":
        for dx, dy in ((-10, 268), (-4, 273), (3, 270), (9, 274), (12, 267), (-13, 264), (6, 261)):
            c.circle(150 + dx, dy, 0.9, "#ffffff", opacity=0.95)
    if finish == "heart":
        c.path(heart_path(156, 270, 3), fill="#ffffff", opacity=0.8)
    return c.svg()
