"""What stands on the vanity besides the painting tools: cases, boxes and the hat, and their shadow."""

from .svg import Doc, circle, darker, ellipse, heart_path, lighter, path, poly, rect, sparkle, star_path
from .tools import GOLD, bullet_shapes, group


def shadow():
    d = Doc(130, 34)
    d.add(ellipse(65, 17, 62, 15, fill=d.radial([(0, "#7a3f6a", 0.32), (1, "#7a3f6a", 0)])))
    return d.svg()


def palette(colours):
    """The eye-shadow palette, open: the mirror in the lid and six pans."""
    d = Doc(180, 140)
    case = "#c7a6f0"
    d.add(rect(14, 4, 152, 60, 14, fill=d.soft(case), stroke=darker(case), width=3.5))
    d.add(rect(24, 12, 132, 44, 9, fill=d.linear([(0, "#eaf6ff", 1), (1, "#b9d9f5", 1)]), stroke=darker(case, 0.2),
               width=2))
    d.add(path("M40,48 L62,18 M56,48 L74,22", stroke="#ffffff", width=4, opacity=0.8))
    d.add(rect(6, 62, 168, 74, 16, fill=d.soft(case, 0.3), stroke=darker(case), width=3.5))
    for i, colour in enumerate(colours[:6]):
        x, y = 36 + (i % 3) * 54, 84 + (i // 3) * 32
        d.add(ellipse(x, y, 21, 13, fill="#f4eefa", stroke=darker(case, 0.25), width=2))
        d.add(ellipse(x, y, 17, 10, fill=d.soft(colour, 0.35)))
        d.add(path("M%d,%d q6,-5 12,-5" % (x - 10, y - 3), stroke="#ffffff", width=2.5, opacity=0.7))
    return d.svg()


def blush_compact(colour):
    d = Doc(150, 130)
    case = "#ff9fc4"
    d.add(ellipse(75, 36, 62, 32, fill=d.soft(case), stroke=darker(case), width=3.5))
    d.add(ellipse(75, 36, 50, 23, fill=d.linear([(0, "#f1f8ff", 1), (1, "#c5def5", 1)]), stroke=darker(case, 0.2),
                  width=2))
    d.add(path("M52,44 L70,22 M66,48 L80,30", stroke="#ffffff", width=4, opacity=0.8))
    d.add(ellipse(75, 88, 66, 36, fill=d.soft(case, 0.3), stroke=darker(case), width=3.5))
    d.add(ellipse(75, 86, 50, 25, fill=d.radial([(0, lighter(colour, 0.35), 1), (1, colour, 1)], cx=0.4, cy=0.35)))
    d.add(path(heart_path(75, 86, 10), fill=lighter(colour, 0.25), stroke=darker(colour, 0.15), width=1.5))
    d.add(sparkle(50, 78, 6))
    return d.svg()


def lipstick_standing(colour):
    d = Doc(64, 150)
    case = "#ff7fa8"
    shapes = bullet_shapes(colour, "gloss")
    d.add(group('transform="translate(32 26) scale(1.6)"', shapes))
    d.add(rect(14, 48, 36, 18, 3, fill=GOLD, stroke=darker(GOLD), width=3))
    d.add(rect(10, 64, 44, 82, 9, fill=d.soft(case), stroke=darker(case), width=3.5))
    d.add(rect(10, 64, 44, 12, 3, fill=lighter(GOLD, 0.2), stroke=darker(GOLD), width=3))
    d.add(path(heart_path(32, 108, 9), fill="#ffffff", opacity=0.85))
    d.add(path("M18,82 L18,136", stroke="#ffffff", width=4, opacity=0.6))
    return d.svg()


def lens_case():
    d = Doc(170, 104)
    for cx, colour in ((46, "#6fb7ff"), (124, "#ff8fb8")):
        d.add(ellipse(cx, 60, 40, 36, fill=d.soft(colour), stroke=darker(colour), width=3.5))
        d.add(circle(cx, 56, 22, fill=d.radial([(0, "#2c2440", 1), (0.35, "#2c2440", 1), (0.4, lighter(colour, 0.1), 1),
                                                 (1, darker(colour, 0.25), 1)])))
        d.add(circle(cx - 8, 48, 5, fill="#ffffff", opacity=0.9))
        d.add(path("M%d,34 A28,26 0 0 1 %d,30" % (cx - 26, cx - 4), stroke="#ffffff", width=4, opacity=0.7))
    d.add(rect(78, 52, 14, 16, 6, fill="#f4eefa", stroke="#b9a6d6", width=3))
    return d.svg()


def hair_tool(colour):
    """A lock of hair with a bow and a round brush: hairstyles."""
    d = Doc(140, 170)
    hair = colour
    d.add(path("M64,20 C28,30 22,80 40,112 C52,134 40,156 24,162 C58,166 76,140 70,112 C64,84 90,54 110,44 "
               "C98,24 82,16 64,20 Z", fill=d.soft(hair, 0.35), stroke=darker(hair), width=3.5))
    d.add(path("M52,40 C40,60 42,86 52,104", stroke=lighter(hair, 0.5), width=4, opacity=0.8))
    bow = "#ff7fa8"
    d.add(path("M64,30 L40,16 L42,44 Z M64,30 L88,16 L86,44 Z", fill=d.soft(bow), stroke=darker(bow), width=3))
    d.add(circle(64, 30, 7, fill=bow, stroke=darker(bow), width=3))
    brush = "#7fd1c7"
    d.add(rect(96, 76, 14, 86, 7, fill=d.soft(brush), stroke=darker(brush), width=3))
    d.add(rect(86, 60, 34, 30, 12, fill=d.soft("#ffffff", 0.1), stroke="#b9a6d6", width=3))
    for x in (94, 103, 112):
        d.add(path("M%d,62 L%d,88" % (x, x), stroke="#b9a6d6", width=2.5))
    return d.svg()


def earring_box():
    d = Doc(150, 130)
    box = "#b58be8"
    d.add(path("M75,18 C60,0 24,4 24,34 C24,52 40,62 75,76 C110,62 126,52 126,34 C126,4 90,0 75,18 Z",
               fill=d.soft(box), stroke=darker(box), width=3.5))
    d.add(path("M75,28 C64,16 40,18 40,36 C40,46 52,54 75,62 C98,54 110,46 110,36 C110,18 86,16 75,28 Z",
               fill="#f3e9ff", opacity=0.9))
    d.add(rect(14, 66, 122, 58, 16, fill=d.soft(box, 0.3), stroke=darker(box), width=3.5))
    d.add(rect(26, 74, 98, 30, 12, fill="#ffd6e7", stroke=darker("#ffd6e7"), width=2))
    for cx, colour in ((54, GOLD), (96, "#ff8fb8")):
        d.add(circle(cx, 82, 5, fill=colour, stroke=darker(colour), width=2))
        d.add(path(heart_path(cx, 100, 9), fill=d.soft(colour, 0.3), stroke=darker(colour), width=2.5))
    d.add(sparkle(112, 30, 7))
    return d.svg()


def hat_tool():
    d = Doc(180, 124)
    straw, band = "#f3d68b", "#ff7fa8"
    d.add(ellipse(90, 86, 84, 30, fill=d.soft(straw, 0.3), stroke=darker(straw), width=3.5))
    d.add(path("M40,84 C40,30 58,14 90,14 C122,14 140,30 140,84 Z", fill=d.soft(straw), stroke=darker(straw), width=3.5))
    d.add(path("M41,70 C60,78 120,78 139,70 L140,84 C120,92 60,92 40,84 Z", fill=band, stroke=darker(band), width=3))
    d.add(path("M122,78 l22,10 l-8,-22 Z", fill=band, stroke=darker(band), width=3))
    d.add(path("M56,34 C64,24 76,20 86,20", stroke="#ffffff", width=5, opacity=0.7))
    for x in (60, 90, 120):
        d.add(path("M%d,30 L%d,66" % (x, x + (x - 90) * 0.2), stroke=darker(straw, 0.15), width=1.5, opacity=0.6))
    d.add(path(star_path(72, 46, 7, 3.2), fill="#ffffff", opacity=0.8))
    return d.svg()
