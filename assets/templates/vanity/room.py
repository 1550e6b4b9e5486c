"""The makeup room: a lavender-pink wall, the big mirror with its ring of glowing bulbs behind the
girl, the vanity table in front of her, the dialogue bubble and the frame of the item list.

The mirror is centred on her face: the close-up "nv" stands at (10, 290) of the 680 x 1210
design, her face centre at (310, 790) design units, (310, 420) from the top.
"""

import math

from .svg import Doc, circle, darker, ellipse, fmt, heart_path, lighter, path, rect, sparkle

WALL = "#f7d9ef"
WALL_STRIPE = "#f2c8e6"
FRAME = "#f8e1a0"
MIRROR_CX, MIRROR_CY = 310, 430     # from the top of the 680 x 1210 picture
MIRROR_RX, MIRROR_RY = 262, 372


def mirror_outline(grow=0.0):
    """An arched mirror: a half ellipse on top of straight sides with round lower corners."""
    rx, top = MIRROR_RX + grow, MIRROR_CY - MIRROR_RY - grow
    x0, x1 = MIRROR_CX - rx, MIRROR_CX + rx
    bottom = MIRROR_CY + MIRROR_RY * 0.72 + grow
    mid = MIRROR_CY - MIRROR_RY * 0.2
    r = 40 + grow
    return ("M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z"
            % (fmt(x0), fmt(mid), fmt(rx), fmt(mid - top), fmt(x1), fmt(mid), fmt(x1), fmt(bottom - r), fmt(x1),
               fmt(bottom), fmt(x1 - r), fmt(bottom), fmt(x0 + r), fmt(bottom), fmt(x0), fmt(bottom), fmt(x0),
               fmt(bottom - r)))


def bulbs():
    """Points around the mirror frame for the light bulbs."""
    out = []
    rx, ry = MIRROR_RX + 22, MIRROR_RY + 22
    mid = MIRROR_CY - MIRROR_RY * 0.2
    for i in range(9):
        a = math.radians(180 + i * 180 / 8.0)
        out.append((MIRROR_CX + rx * math.cos(a), mid + (mid - (MIRROR_CY - MIRROR_RY - 22)) * math.sin(a)))
    bottom = MIRROR_CY + MIRROR_RY * 0.72
    for y in (mid + 90, mid + 190, bottom - 40):
        out.append((MIRROR_CX - rx, y))
        out.append((MIRROR_CX + rx, y))
    return out


def background():
    d = Doc(680, 1210)
    d.add(rect(0, 0, 680, 1210, fill=d.linear([(0, "#fbe6f5", 1), (1, WALL, 1)], x2=0)))
    for x in range(-20, 700, 68):
        d.add(rect(x, 0, 30, 1210, fill=WALL_STRIPE, opacity=0.55))
    for i, (x, y) in enumerate([(60, 120), (620, 200), (40, 560), (640, 640), (70, 940), (610, 1010)]):
        d.add(path(heart_path(x, y, 12), fill="#ffffff", opacity=0.5) if i % 2 == 0 else sparkle(x, y, 14, opacity=0.6))
    # The glow of the lit mirror on the wall.
    d.add(ellipse(MIRROR_CX, MIRROR_CY, MIRROR_RX + 150, MIRROR_RY + 150,
                  fill=d.radial([(0, "#fff7d6", 1), (0.7, "#fff0c4", 0.9), (0.85, "#ffe3b0", 0.45), (1, "#ffd9ef", 0)])))
    d.add(path(mirror_outline(30), fill=d.soft(FRAME, 0.5), stroke=darker(FRAME, 0.3), width=4))
    d.add(path(mirror_outline(12), fill="#fff6dd", stroke=darker(FRAME, 0.2), width=3))
    glass = d.linear([(0, "#eef7ff", 1), (0.55, "#d9e8fb", 1), (1, "#e9dcf8", 1)], x1=0.2, y1=0, x2=0.8, y2=1)
    d.add(path(mirror_outline(0), fill=glass, stroke="#c8b3e6", width=3))
    for dx, w in ((-150, 46), (-80, 22), (120, 30)):
        x = MIRROR_CX + dx
        d.add(path("M%s,%s L%s,%s" % (fmt(x), fmt(MIRROR_CY + 180), fmt(x + 160), fmt(MIRROR_CY - 200)),
                   stroke="#ffffff", width=w, opacity=0.35))
    for x, y in bulbs():
        d.add(circle(x, y, 30, fill=d.radial([(0, "#fffbe0", 0.9), (1, "#fff1b0", 0)])))
        d.add(circle(x, y, 13, fill=d.radial([(0, "#ffffff", 1), (0.6, "#fff6c4", 1), (1, "#ffe07a", 1)], cx=0.4, cy=0.35),
                     stroke="#e8b94a", width=2.5))
        d.add(circle(x - 4, y - 4, 3.5, fill="#ffffff"))
    return d.svg()


def table():
    """The vanity's top, where the tools lie, and its front edge with the page dots."""
    d = Doc(680, 300)
    top = "#fff0f7"
    d.add(rect(0, 18, 680, 282, 0, fill=d.linear([(0, "#ffffff", 1), (1, "#ffe3f0", 1)], x2=0)))
    d.add(rect(-10, 8, 700, 22, 11, fill=d.soft("#ffb8d6", 0.3), stroke=darker("#ffb8d6", 0.25), width=3))
    d.add(rect(0, 30, 680, 12, fill="#e9a9c8", opacity=0.35))
    for x in range(40, 680, 130):
        d.add(ellipse(x, 150, 40, 8, fill="#ffffff", opacity=0.55))
    d.add(rect(0, 242, 680, 58, 0, fill=d.soft("#ff9fc4", 0.35)))
    d.add(rect(0, 240, 680, 6, fill=darker("#ff9fc4", 0.2)))
    d.add(ellipse(120, 120, 90, 14, fill=top, opacity=0.5))
    return d.svg()


def bubble():
    d = Doc(540, 240)
    line = "#d9709f"
    d.add(path("M40,40 H500 Q526,40 526,66 V202 Q526,228 500,228 H40 Q14,228 14,202 V66 Q14,40 40,40 Z",
               fill="#c96a99", opacity=0.25))
    d.add(path("M42,34 H498 Q526,34 526,62 V194 Q526,222 498,222 H42 Q14,222 14,194 V62 Q14,34 42,34 Z M104,36 L90,4 L150,36 Z",
               fill=d.linear([(0, "#ffffff", 1), (1, "#ffeef6", 1)], x2=0), stroke=line, width=4))
    d.add(path("M100,37 L148,37", stroke="#ffffff", width=6))
    d.add(path("M34,70 Q36,52 56,50", stroke="#ffd3e6", width=6))
    d.add(sparkle(500, 60, 10, colour="#ffc93c"))
    d.add(path(heart_path(44, 196, 8), fill="#ff9fc4"))
    return d.svg()


def list_frame():
    d = Doc(176, 980)
    line = "#e79ab3"
    d.add(rect(6, 8, 168, 968, 30, fill="#c96a99", opacity=0.18))
    d.add(rect(4, 4, 168, 966, 30, fill=d.linear([(0, "#ffffff", 0.95), (1, "#ffeef7", 0.95)], x2=0), stroke=line,
               width=4))
    d.add(path("M18,60 Q20,24 52,20", stroke="#ffffff", width=6))
    return d.svg()


def thumb_track():
    d = Doc(12, 860)
    d.add(rect(1, 1, 10, 858, 5, fill="#f6d2e4", stroke="#ebb3cf", width=2))
    return d.svg()


def thumb():
    d = Doc(18, 120)
    d.add(rect(2, 2, 14, 116, 7, fill=d.soft("#ff8fb8", 0.4), stroke="#d9709f", width=2.5))
    return d.svg()


def tray():
    """The soft mat on the table that the tools of the panel lie on; the player swipes on it."""
    d = Doc(664, 252)
    felt = "#e9d8ff"
    d.add(rect(8, 12, 652, 236, 36, fill="#9a6fb8", opacity=0.18))
    d.add(rect(4, 4, 652, 236, 36, fill=d.linear([(0, "#f6efff", 1), (1, felt, 1)], x2=0), stroke="#c3a6e8", width=4))
    d.add('<rect x="18" y="18" width="624" height="208" rx="26" fill="none" stroke="#ffffff" stroke-width="3" '
          'stroke-dasharray="10 8" opacity="0.9"/>')
    d.add(path("M40,44 Q44,26 66,24", stroke="#ffffff", width=6, opacity=0.8))
    return d.svg()
