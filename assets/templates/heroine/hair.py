"""Hair: every style is a front piece (over the face: the crown, the fringe, the small locks at the
temples) and a back piece (behind the body: the length). Locks stay clear of the ears so earrings
always show."""

import math

from .figure import canvas
from .svg import darker, fmt, lighter, smooth_path, heart_path, star_path

HEAD_C = (150, 178)
HEAD_RX, HEAD_RY = 107, 111


def skull(a_from, a_to, grow=0.0, steps=14):
    pts = []
    for k in range(steps + 1):
        a = math.radians(a_from + (a_to - a_from) * k / steps)
        pts.append((HEAD_C[0] + (HEAD_RX + grow) * math.cos(a), HEAD_C[1] + (HEAD_RY + grow) * math.sin(a)))
    return pts


def line(points):
    return " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


FRINGES = {
    # The lower edge of the fringe from the right temple to the left one: points (x, y).
    "full": [(244, 200), (238, 160), (224, 146), (208, 152), (192, 138), (174, 150), (156, 136), (138, 150),
             (120, 138), (102, 152), (86, 144), (70, 160), (58, 200)],
    "side": [(244, 200), (240, 150), (228, 126), (206, 120), (184, 126), (160, 136), (136, 148), (112, 156),
             (90, 160), (72, 168), (58, 204)],
    "centre": [(244, 200), (236, 150), (214, 126), (186, 112), (160, 108), (150, 118), (140, 108), (114, 112),
               (86, 126), (64, 150), (56, 200)],
    "wispy": [(244, 198), (236, 156), (222, 142), (212, 156), (198, 134), (184, 152), (168, 132), (150, 150),
              (134, 130), (118, 152), (102, 134), (88, 154), (72, 146), (64, 164), (56, 198)],
    "swept": [(244, 190), (236, 134), (214, 110), (180, 100), (150, 98), (120, 100), (90, 108), (68, 128),
              (56, 170)],
}


def shine(c, colour, y=112, width=70):
    c.path("M%s,%s Q150,%s %s,%s" % (fmt(150 - width), fmt(y + 16), fmt(y - 6), fmt(150 + width), fmt(y + 16)),
           stroke=lighter(colour, 0.6), width=c.sw * 3.2, opacity=0.5)


def crown(c, colour, fringe, grow=0.0):
    """The hair over the top of the head down to the fringe."""
    top = skull(168, 372, grow + 2)
    edge = FRINGES[fringe]
    d = "M" + line(top) + " L" + line(edge) + " Z"
    c.path(d, fill=c.soft(colour, "down", 0.28), stroke=darker(colour))
    # Strand lines that part the fringe into locks.
    for i in range(1, len(edge) - 2, 2):
        x, y = edge[i]
        c.path("M%s,%s Q%s,%s %s,%s" % (fmt(x), fmt(y - 4), fmt(x + (150 - x) * 0.1), fmt(y - 28), fmt(150 + (x - 150) * 0.6), fmt(86)),
               stroke=darker(colour, 0.2), width=c.sw * 0.6, opacity=0.55)
    shine(c, colour, 100 if fringe != "swept" else 92)


def temple_locks(c, colour, length=216):
    """Two small locks at the temples, in front of the face's edge and above the earlobes."""
    length = min(length, 218)
    for side in (-1, 1):
        x = 150 + side * 84
        pts = [(x + side * 8, 150), (x + side * 10, 186), (x + side * 5, length - 16), (x - side * 2, length),
               (x - side * 7, length - 26), (x - side * 6, 186), (x - side * 12, 158)]
        c.path(smooth_path(pts), fill=c.soft(colour, "down"), stroke=darker(colour))


def back_long(c, colour, bottom=560, wave=0, width=118):
    top = skull(160, 380, 6)
    hem = []
    n = 6
    for k in range(n + 1):
        x = 150 + width - 10 - (2 * width - 20) * k / float(n)
        y = bottom + (wave if k % 2 else 0) - (28 if k in (0, n) else 0)
        hem.append((x, y))
    d = smooth_path(top + [(150 + width + 4, 260), (150 + width + 8, bottom - 120)] + hem
                    + [(150 - width - 8, bottom - 120), (150 - width - 4, 260)])
    c.path(d, fill=c.soft(darker(colour, 0.12), "down", 0.15), stroke=darker(colour))
    for x in (150 - width * 0.6, 150 + width * 0.6, 150 - width * 0.85, 150 + width * 0.85):
        c.path("M%s,260 Q%s,%s %s,%s" % (fmt(x), fmt(x + (6 if x > 150 else -6)), fmt(bottom - 120), fmt(x), fmt(bottom - 40)),
               stroke=darker(colour, 0.3), width=c.sw * 0.7, opacity=0.5)


def back_short(c, colour, bottom=296, width=112):
    top = skull(150, 390, 6)
    d = smooth_path(top + [(150 + width, bottom - 30), (150 + width - 20, bottom), (150, bottom + 6),
                           (150 - width + 20, bottom), (150 - width, bottom - 30)])
    c.path(d, fill=c.soft(darker(colour, 0.12), "down", 0.15), stroke=darker(colour))


def tail(c, colour, root, tip, width=46, wave=8):
    """A hanging lock of hair (ponytail, twin tail) from root to tip."""
    (rx, ry), (tx, ty) = root, tip
    side = 1 if tx >= rx else -1
    pts = [(rx - width * 0.3, ry), (rx + width * 0.5 * side + wave, (ry + ty) * 0.5 - 30),
           (tx + width * 0.35 * side, ty - 40), (tx, ty), (tx - width * 0.35 * side - wave, ty - 50),
           (rx - width * 0.2 * side - wave, (ry + ty) * 0.5), (rx + width * 0.3, ry)]
    c.path(smooth_path(pts), fill=c.soft(colour, "down", 0.2), stroke=darker(colour))
    c.path("M%s,%s Q%s,%s %s,%s" % (fmt(rx), fmt(ry + 10), fmt(rx + side * width * 0.4), fmt((ry + ty) / 2),
                                    fmt(tx - side * 4), fmt(ty - 20)),
           stroke=darker(colour, 0.25), width=c.sw * 0.7, opacity=0.55)


def braid(c, colour, root, tip, width=30):
    (rx, ry), (tx, ty) = root, tip
    n = 6
    for k in range(n):
        f = k / float(n)
        x = rx + (tx - rx) * f
        y = ry + (ty - ry) * f
        w = width * (1 - 0.25 * f)
        c.ellipse(x, y + (ty - ry) / n * 0.5, w / 2, (ty - ry) / n * 0.62, c.soft(colour, "tl", 0.3), darker(colour))
    c.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(tx - 6), fmt(ty + 4), fmt(tx + 6), fmt(ty + 4), fmt(tx), fmt(ty + 24)),
           fill=c.soft(colour), stroke=darker(colour))


def bow(c, x, y, colour, size=1.0):
    s = size
    for side in (-1, 1):
        c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z"
               % (fmt(x), fmt(y), fmt(x + side * 20 * s), fmt(y - 18 * s), fmt(x + side * 24 * s), fmt(y),
                  fmt(x + side * 20 * s), fmt(y + 16 * s), fmt(x), fmt(y)),
               fill=c.soft(colour, amount=0.4), stroke=darker(colour))
    c.circle(x, y, 6 * s, c.soft(colour), darker(colour))


def scrunchie(c, x, y, colour):
    c.ellipse(x, y, 16, 10, c.soft(colour, amount=0.4), darker(colour))
    for dx in (-8, 0, 8):
        c.path("M%s,%s L%s,%s" % (fmt(x + dx), fmt(y - 8), fmt(x + dx), fmt(y + 8)), stroke=darker(colour, 0.2), width=c.sw * 0.6)


def bun(c, x, y, colour, r=30):
    c.circle(x, y, r, c.soft(colour, amount=0.35), darker(colour))
    c.path("M%s,%s Q%s,%s %s,%s" % (fmt(x - r * 0.6), fmt(y), fmt(x), fmt(y - r * 0.8), fmt(x + r * 0.6), fmt(y - 4)),
           stroke=darker(colour, 0.25), width=c.sw * 0.7, opacity=0.6)
    c.path("M%s,%s Q%s,%s %s,%s" % (fmt(x - r * 0.5), fmt(y + r * 0.4), fmt(x + 4), fmt(y + r * 0.1), fmt(x + r * 0.6), fmt(y + r * 0.4)),
           stroke=darker(colour, 0.25), width=c.sw * 0.7, opacity=0.6)


def headband(c, colour, puffy=False):
    pts = skull(196, 344, 3)
    d = "M" + line(pts)
    c.path(d, stroke=darker(colour), width=(22 if puffy else 14) + c.sw * 2)
    c.path(d, stroke=colour, width=22 if puffy else 14)
    c.path("M" + line(skull(205, 335, 0)), stroke=lighter(colour, 0.55), width=4, opacity=0.7)


# ---- the styles ------------------------------------------------------------------------------------

def style_long(c, part, colour, accent):
    if part == "back":
        back_long(c, colour, 560, 10)
    else:
        crown(c, colour, "full")
        temple_locks(c, colour, 236)


def style_twintails(c, part, colour, accent):
    if part == "back":
        back_short(c, colour, 290)
        tail(c, colour, (56, 120), (20, 470), 52)
        tail(c, colour, (244, 120), (280, 470), 52)
    else:
        crown(c, colour, "side")
        temple_locks(c, colour, 220)
        bow(c, 60, 112, accent, 1.0)
        bow(c, 240, 112, accent, 1.0)


def style_bob(c, part, colour, accent):
    if part == "back":
        back_short(c, colour, 300, 118)
    else:
        crown(c, colour, "centre")
        headband(c, accent)


def style_ponytail(c, part, colour, accent):
    if part == "back":
        back_short(c, colour, 270, 110)
        tail(c, colour, (200, 80), (262, 470), 60, 14)
    else:
        crown(c, colour, "wispy")
        temple_locks(c, colour, 224)
        scrunchie(c, 208, 84, accent)


def style_buns(c, part, colour, accent):
    if part == "back":
        back_short(c, colour, 286, 112)
    else:
        bun(c, 74, 84, colour)
        bun(c, 226, 84, colour)
        crown(c, colour, "full")
        temple_locks(c, colour, 226)
        for x in (74, 226):
            c.path(heart_path(x, 56, 7), fill=c.soft(accent), stroke=darker(accent), width=c.sw * 0.7)


def style_wavy(c, part, colour, accent):
    if part == "back":
        top = skull(160, 380, 8)
        pts = top + [(262, 250), (276, 330), (256, 400), (278, 480), (258, 560), (226, 584), (200, 560),
                     (100, 560), (74, 584), (42, 560), (22, 480), (44, 400), (24, 330), (38, 250)]
        c.path(smooth_path(pts), fill=c.soft(darker(colour, 0.12), "down", 0.15), stroke=darker(colour))
        for x in (60, 240):
            c.path("M%s,280 Q%s,360 %s,420 Q%s,480 %s,550" % (x, x - 14, x, x + 14, x), stroke=darker(colour, 0.3),
                   width=c.sw * 0.7, opacity=0.5)
    else:
        crown(c, colour, "side")
        for side in (-1, 1):
            x = 150 + side * 84
            pts = [(x + side * 8, 150), (x + side * 13, 178), (x + side * 5, 198), (x + side * 9, 214),
                   (x - side * 3, 226), (x - side * 8, 206), (x - side * 5, 188), (x - side * 12, 160)]
            c.path(smooth_path(pts), fill=c.soft(colour, "down"), stroke=darker(colour))
        c.path(star_path(214, 128, 12, 5), fill=c.soft(accent), stroke=darker(accent), width=c.sw * 0.7)


def style_braids(c, part, colour, accent):
    if part == "back":
        back_short(c, colour, 286, 112)
        braid(c, colour, (52, 250), (44, 500))
        braid(c, colour, (248, 250), (256, 500))
        for x in (44, 256):
            c.circle(x, 496, 7, c.soft(accent), darker(accent))
    else:
        crown(c, colour, "centre")
        temple_locks(c, colour, 220)
        for x, y in ((86, 110), (102, 96)):
            c.circle(x, y, 8, c.soft(accent), darker(accent), width=c.sw * 0.7)
            c.circle(x, y, 3, "#fff3a8")


def style_curly(c, part, colour, accent):
    if part == "back":
        pts = []
        for k in range(18):
            a = math.radians(150 + 240 * k / 17.0)
            r = 132 + (10 if k % 2 else 0)
            pts.append((150 + r * math.cos(a), 190 + r * 0.95 * math.sin(a)))
        pts += [(250, 330), (150, 344), (50, 330)]
        c.path(smooth_path(pts), fill=c.soft(darker(colour, 0.12), "down", 0.15), stroke=darker(colour))
    else:
        crown(c, colour, "wispy", 6)
        for x, y in ((60, 140), (240, 140), (80, 90), (220, 90), (150, 70), (115, 74), (185, 74)):
            c.circle(x, y, 18, c.soft(colour, amount=0.3), darker(colour))
        shine(c, colour, 96, 50)
        bow(c, 214, 96, accent, 0.8)


def style_pixie(c, part, colour, accent):
    """Short enough that nothing falls behind the body: the back piece stays empty."""
    if part == "back":
        return
    crown(c, colour, "swept", 4)
    for side in (-1, 1):
        x = 150 + side * 86
        pts = [(x + side * 8, 140), (x + side * 12, 176), (x + side * 4, 206), (x - side * 6, 194), (x - side * 10, 156)]
        c.path(smooth_path(pts), fill=c.soft(colour, "down"), stroke=darker(colour))
    c.circle(82, 118, 10, c.soft(accent), darker(accent), width=c.sw * 0.7)
    c.circle(82, 118, 4, lighter(accent, 0.6))


def style_natural(c, part, colour, accent):
    """Swept back under a fluffy headband, as one sits at the vanity."""
    if part == "back":
        back_short(c, colour, 270, 110)
        tail(c, colour, (150, 250), (150, 420), 48, 4)
    else:
        crown(c, colour, "swept", 2)
        headband(c, accent, puffy=True)


STYLES = {
    "long": style_long, "twintails": style_twintails, "bob": style_bob, "ponytail": style_ponytail,
    "buns": style_buns, "wavy": style_wavy, "braids": style_braids, "curly": style_curly,
    "pixie": style_pixie, "natural": style_natural,
}


def hair(style, colour, accent, part, close_up):
    c = canvas("toufa" if part == "front" else "toufa_hou", close_up)
    STYLES[style](c, part, colour, accent)
    return c.svg()
