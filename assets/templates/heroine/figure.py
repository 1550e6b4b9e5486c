"""The girl's body outline and the shared frame every picture of her is cut from.

The frame is the full figure, 300 x 800 units, y down, her middle at x = 150. Each kind of part has
one rectangle of that frame (FRAMES); every picture of that kind covers exactly that rectangle, so
all its numbers have one size and swap in place. The close-up of the makeup screens shows the top
of the frame (y < BUST_BOTTOM) at twice the size, 600 x 880; the face parts exist only at that
size, and the full figure shows the same face pictures at half size.
"""

import math

from .svg import Canvas, both_sides, darker, lighter, offset_polyline, smooth_path, mirror_x

W, H = 300, 800
CX = 150
BUST_BOTTOM = 440
BUST_SCALE = 2

SKIN = "#ffd8c0"
SKIN_SHADE = "#f7bfa5"
SKIN_LINE = "#d98f78"

# Rectangles (x0, y0, x1, y1) of the frame, one per part.
FRAMES = {
    "shenti": (36, 255, 264, 790),        # the body: neck, arms, legs, base wear
    "face": (40, 80, 260, 300),           # head skin; its children are the face parts below
    "yanjing": (84, 176, 216, 236),       # eyes: whites, irises (the lens colour), highlights
    "yanying": (72, 164, 228, 234),       # eye shadow
    "yanxian": (78, 168, 222, 222),       # eyeliner along the upper lid
    "jiemao": (76, 156, 224, 240),        # lashes
    "meimao": (82, 142, 218, 182),        # brows
    "saihong": (68, 222, 232, 272),       # blush
    "kouhong": (124, 244, 176, 284),      # lips
    "toufa": (14, 36, 286, 600),          # front hair
    "toufa_hou": (4, 36, 296, 700),       # back hair
    "maozi": (6, 0, 294, 210),            # hats
    "toushi": (10, 10, 290, 210),         # head ornaments
    "erhuan": (30, 208, 270, 308),        # earrings
    "xianglian": (96, 280, 204, 430),     # necklaces
    "weijin": (70, 262, 230, 480),        # scarves
    "yanjing_glasses": (64, 168, 236, 246),
    "shangyi": (0, 280, 300, 580),        # tops (travel tops are cropped by columns of this frame)
    "shangyi_hou": (0, 200, 300, 580),
    "xiayi": (70, 395, 230, 780),         # skirts, shorts, trousers
    "lianyiqun": (0, 280, 300, 760),      # dresses
    "lianyiqun_hou": (0, 280, 300, 760),
    "waitao": (0, 280, 300, 760),         # coats
    "waitao_hou": (0, 200, 300, 760),
    "xiezi": (84, 640, 216, 796),         # shoes
    "shuozhou": (36, 470, 264, 530),      # bracelets
}

# Where the body is: centre lines and widths that garments follow.
ARM = [(107, 330), (88, 414), (72, 492)]          # shoulder joint, elbow, wrist (left arm)
ARM_W = [31, 25, 21]
HAND = (67, 510)
LEG = [(126, 470), (129, 606), (131, 738)]          # hip joint, knee, ankle (left leg)
LEG_W = [50, 34, 26]
FOOT = (127, 756)
TORSO = [(137, 296), (120, 308), (105, 320), (99, 340), (103, 372), (109, 420), (104, 450), (102, 480),
         (112, 500), (150, 506)]
NECK = (150, 300)
SHOULDER_Y = 318
WAIST_Y = 420
HIP_Y = 470


def arm_outline(t_from=0.0, t_to=1.0, grow=0.0, side="left"):
    """The outline of the arm between fractions t_from and t_to of its length, widened by grow."""
    return limb_outline(ARM, ARM_W, t_from, t_to, grow, side)


def leg_outline(t_from=0.0, t_to=1.0, grow=0.0, side="left"):
    return limb_outline(LEG, LEG_W, t_from, t_to, grow, side)


def limb_outline(centre, widths, t_from, t_to, grow, side):
    samples = 12
    line, ws = [], []
    lengths = [math.hypot(centre[i + 1][0] - centre[i][0], centre[i + 1][1] - centre[i][1]) for i in range(len(centre) - 1)]
    total = sum(lengths)
    for k in range(samples + 1):
        t = t_from + (t_to - t_from) * k / samples
        goal, i = total * t, 0
        while i < len(lengths) - 1 and goal > lengths[i]:
            goal -= lengths[i]
            i += 1
        f = goal / lengths[i]
        line.append((centre[i][0] + (centre[i + 1][0] - centre[i][0]) * f, centre[i][1] + (centre[i + 1][1] - centre[i][1]) * f))
        ws.append(widths[i] + (widths[i + 1] - widths[i]) * f + 2 * grow)
    left, right = offset_polyline(line, ws)
    points = left + list(reversed(right))
    if side == "right":
        points = mirror_x(points)
    return points


def limb_point(centre, t, side="left"):
    lengths = [math.hypot(centre[i + 1][0] - centre[i][0], centre[i + 1][1] - centre[i][1]) for i in range(len(centre) - 1)]
    goal, i = sum(lengths) * t, 0
    while i < len(lengths) - 1 and goal > lengths[i]:
        goal -= lengths[i]
        i += 1
    f = goal / lengths[i]
    x = centre[i][0] + (centre[i + 1][0] - centre[i][0]) * f
    y = centre[i][1] + (centre[i + 1][1] - centre[i][1]) * f
    return (2 * CX - x, y) if side == "right" else (x, y)


def poly_path(points):
    return "M" + " L".join("%.2f,%.2f" % p for p in points) + " Z"


def canvas(kind, close_up=False):
    """A picture of one kind: its frame, at the close-up or the full-figure scale."""
    frame = FRAMES[kind]
    if close_up:
        x0, y0, x1, y1 = frame
        frame = (x0, y0, x1, min(y1, BUST_BOTTOM))
        return Canvas(frame, BUST_SCALE, stroke=3.5)
    return Canvas(frame, 1, stroke=3.0)


# ---- the body ----------------------------------------------------------------------------------

def draw_hand(c, side):
    x, y = HAND
    if side == "right":
        x = 2 * CX - x
    rot = 14 if side == "left" else -14
    c.ellipse(x, y, 12.5, 15, c.soft(SKIN), SKIN_LINE, rotate=rot)
    tx = x + (8 if side == "left" else -8)
    c.ellipse(tx, y - 5, 4.5, 7, SKIN, SKIN_LINE, rotate=-rot * 2)


def draw_foot(c, side):
    x, y = FOOT
    if side == "right":
        x = 2 * CX - x
    c.ellipse(x + (-3 if side == "left" else 3), y + 2, 20, 13, c.soft(SKIN), SKIN_LINE)


def draw_body(c, base="#f6eaff"):
    """Skin with a plain leotard: what shows where no garment covers her."""
    skin = c.soft(SKIN)
    # Legs and feet.
    for side in ("left", "right"):
        c.path(poly_path(leg_outline(0.0, 1.0, 0, side)), fill=skin, stroke=SKIN_LINE)
        draw_foot(c, side)
    # Arms and hands.
    for side in ("left", "right"):
        c.path(smooth_path(arm_outline(0.0, 1.0, 0, side)), fill=skin, stroke=SKIN_LINE)
        draw_hand(c, side)
    # Neck.
    c.path("M137,262 L163,262 L164,304 Q150,312 136,304 Z", fill=c.soft(SKIN_SHADE), stroke=SKIN_LINE)
    # Torso.
    c.path(smooth_path(both_sides(TORSO[:-1]) , closed=True), fill=skin, stroke=SKIN_LINE)
    # The chin's shadow on the neck.
    c.path("M138,268 Q150,290 162,268 L162,280 Q150,296 138,280 Z", fill=SKIN_LINE, opacity=0.25)
    # Leotard.
    body = both_sides([(122, 340), (106, 346), (104, 372), (109, 420), (104, 450), (103, 478), (114, 498), (150, 504)])
    c.shape(smooth_path(body), base)
    for x in (118, 182):
        c.path("M%d,342 L%d,316" % (x, x + (4 if x < 150 else -4)), stroke=darker(base), width=c.sw * 1.2)
    c.path("M122,342 Q150,352 178,342", stroke=darker(base), width=c.sw * 0.8)


def draw_bust_body(c, robe="#ffc7dc"):
    """The close-up's shoulders in a soft salon cape."""
    c.path("M137,262 L163,262 L164,312 Q150,322 136,312 Z", fill=c.soft(SKIN_SHADE), stroke=SKIN_LINE)
    c.path("M138,268 Q150,290 162,268 L162,280 Q150,296 138,280 Z", fill=SKIN_LINE, opacity=0.25)
    cape = "M136,300 Q150,314 164,300 L206,318 Q236,330 246,372 L256,440 L44,440 L54,372 Q64,330 94,318 Z"
    c.shape(cape, robe)
    c.path("M136,300 Q150,318 164,300 L170,312 Q150,332 130,312 Z", fill=c.soft(lighter(robe, 0.5)), stroke=darker(robe))
    # A little bow at the collar.
    bow = darker(robe, 0.15)
    c.path("M150,322 L132,312 Q126,322 132,334 Z", fill=c.soft(bow), stroke=darker(bow))
    c.path("M150,322 L168,312 Q174,322 168,334 Z", fill=c.soft(bow), stroke=darker(bow))
    c.circle(150, 322, 5, bow, darker(bow))
    for x, y in ((90, 380), (210, 380), (120, 410), (180, 410), (150, 372)):
        c.circle(x, y, 5, lighter(robe, 0.6), opacity=0.8)
