"""Garments and accessories, cut around the one body outline of figure.py.

Every garment is a cut (a function of this module) with a row of values: colours, a print, lengths.
The tables of both wardrobes are in wardrobe.py.
"""

import math

from .figure import (ARM, ARM_W, CX, FOOT, LEG, LEG_W, arm_outline, canvas, leg_outline, limb_point, poly_path)
from .svg import darker, fmt, heart_path, lighter, mirror_x, smooth_path, star_path, flower_svg


def drawn_on(frame_kind):
    """A piece drawn by draw(c, row) on the canvas of its part; the row None is the empty picture."""
    def wrap(draw):
        def picture(row, close_up=False):
            c = canvas(frame_kind, close_up)
            if row is not None:
                draw(c, row)
            return c.svg()
        picture.__doc__ = draw.__doc__
        return picture
    return wrap


def _pattern(c, row):
    kind = row.get("print")
    if not kind:
        return None
    return c.pattern(kind, row.get("print_colour", lighter(row["colour"], 0.6)), row.get("print_size", 18))


def sleeves(c, row, grow=3.5):
    t = row.get("sleeve", 0 if row.get("strap") else 0.3)
    if t <= 0:
        return
    colour = row.get("sleeve_colour", row["colour"])
    pat = _pattern(c, row) if row.get("print_sleeves", True) else None
    for side in ("left", "right"):
        outline = arm_outline(0.0, t, grow + (2 if row.get("puff") else 0), side)
        c.shape(smooth_path(outline), colour, pat)
        if row.get("puff"):
            x, y = limb_point(ARM, 0.05, side)
            c.ellipse(x, y + 4, 21, 19, c.soft(colour, amount=0.4), darker(colour))
            if pat:
                c.ellipse(x, y + 4, 21, 19, pat)
        if row.get("cuff"):
            p = limb_point(ARM, t - 0.03, side)
            c.ellipse(p[0], p[1], ARM_W[1] / 2 + grow + 2, 5, c.soft(row["cuff"]), darker(row["cuff"]),
                      rotate=12 if side == "left" else -12)


def torso_outline(row, hem, flare=0.0):
    """The left half of a garment body from the neck to its hem, mirrored."""
    shoulder = row.get("shoulder", 1.0)
    left = [(132, 298), (116, 306), (101 - 2 * shoulder, 318), (96, 342), (100, 380), (104, 420)]
    if hem > 430:
        left.append((100 - flare * 0.5, (420 + hem) / 2.0))
    left.append((102 - flare, hem))
    return left


def top_body(c, row, hem, flare=0.0, colour=None):
    colour = colour or row["colour"]
    left = torso_outline(row, hem, flare)
    right = list(reversed(mirror_x(left)))
    hem_mid = (150, hem + 4 + flare * 0.2)
    d = ("M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in left)
         + " Q%s,%s %s,%s " % (fmt(hem_mid[0]), fmt(hem_mid[1]), fmt(right[0][0]), fmt(right[0][1]))
         + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in right[1:]) + " " + _neck_back(row) + " Z")
    if row.get("strap"):
        # A sleeveless top hangs from two straps.
        body = ("M108,340 Q150,%s 192,340 L196,380 L%s,420 L%s,%s Q150,%s %s,%s L%s,420 L104,380 Z"
                % ("352" if row.get("neck") != "square" else "340", fmt(196), fmt(198 + flare), fmt(hem),
                   fmt(hem + 4), fmt(102 - flare), fmt(hem), fmt(104)))
        c.shape(body, colour, _pattern(c, row))
        for x in (116, 184):
            c.path("M%d,342 L%d,304" % (x, x + (6 if x < 150 else -6)), stroke=darker(colour), width=c.sw * 2.6)
            c.path("M%d,342 L%d,304" % (x, x + (6 if x < 150 else -6)), stroke=colour, width=c.sw * 1.4)
        return
    c.shape(d, colour, _pattern(c, row))


def _neck_back(row):
    neck = row.get("neck", "round")
    return {
        "round": "Q150,320 132,298",
        "v": "L150,346 L132,298",
        "square": "L166,318 L134,318 L132,298",
        "high": "Q150,308 132,298",
        "collar": "Q150,320 132,298",
        "sailor": "L150,346 L132,298",
        "hood": "Q150,320 132,298",
        "turtle": "Q150,308 132,298",
    }[neck]


def collar(c, row):
    neck = row.get("neck")
    trim = row.get("trim", "#ffffff")
    if neck == "collar":
        for side in (-1, 1):
            c.path("M150,318 L%s,300 Q%s,322 %s,334 Z" % (fmt(150 + side * 20), fmt(150 + side * 28), fmt(150 + side * 6)),
                   fill=c.soft(trim), stroke=darker(trim))
    elif neck == "sailor":
        c.path("M128,298 L150,346 L172,298 L186,304 L196,330 L150,360 L104,330 L114,304 Z", fill=c.soft(trim), stroke=darker(trim))
        c.path("M120,318 L150,352 L180,318", stroke=row.get("trim2", row["colour"]), width=c.sw * 1.2)
        c.path("M142,348 L150,362 L158,348 Z", fill=row.get("trim2", "#e8475f"), stroke=darker(row.get("trim2", "#e8475f")))
    elif neck == "turtle":
        c.path("M132,290 L168,290 L170,312 Q150,320 130,312 Z", fill=c.soft(row["colour"], amount=0.4), stroke=darker(row["colour"]))
        for x in (138, 146, 154, 162):
            c.path("M%d,294 L%d,312" % (x, x), stroke=darker(row["colour"], 0.2), width=c.sw * 0.5)
    elif neck == "hood":
        c.path("M120,302 Q150,330 180,302 Q176,318 150,326 Q124,318 120,302 Z", fill=c.soft(darker(row["colour"], 0.1)),
               stroke=darker(row["colour"]))
        for x in (142, 158):
            c.path("M%d,322 L%d,352" % (x, x + (-2 if x < 150 else 2)), stroke=trim, width=c.sw * 0.8)
            c.circle(x + (-2 if x < 150 else 2), 354, 2.5, trim)


def motif(c, row, y=380, colour=None):
    m = row.get("motif")
    if not m:
        return
    col = colour or row.get("motif_colour", "#ffffff")
    if m == "heart":
        c.path(heart_path(150, y, 15), fill=c.soft(col), stroke=darker(col), width=c.sw * 0.8)
    elif m == "star":
        c.path(star_path(150, y, 17, 7.5), fill=c.soft(col), stroke=darker(col), width=c.sw * 0.8)
    elif m == "flower":
        c.add('<g>%s</g>' % flower_svg(150, y, 20, col, "#fff3a8"))
    elif m == "buttons":
        for k in range(3):
            c.circle(150, y - 28 + 22 * k, 3.5, c.soft(col), darker(col), width=c.sw * 0.6)
    elif m == "bow":
        for side in (-1, 1):
            c.path("M150,%s Q%s,%s %s,%s Q%s,%s 150,%s Z" % (fmt(y), fmt(150 + side * 14), fmt(y - 12), fmt(150 + side * 16), fmt(y),
                                                             fmt(150 + side * 14), fmt(y + 10), fmt(y)),
                   fill=c.soft(col), stroke=darker(col))
        c.circle(150, y, 4, col, darker(col))
    elif m == "pocket":
        c.path("M132,%s L168,%s L166,%s Q150,%s 134,%s Z" % (y + 20, y + 20, y + 44, y + 50, y + 44),
               fill=c.soft(darker(row["colour"], 0.08)), stroke=darker(row["colour"]))
    elif m == "plane":
        c.path("M128,%s L172,%s L176,%s L160,%s L150,%s L146,%s L138,%s L132,%s Z"
               % (y, y - 4, y, y + 4, y + 18, y + 4, y + 4, y + 14), fill=c.soft(col), stroke=darker(col), width=c.sw * 0.8)


# ---- tops ------------------------------------------------------------------------------------------

def top(row, close_up=False, back=False):
    c = canvas("shangyi_hou" if back else "shangyi", close_up)
    if back:
        top_back(c, row)
        return c.svg()
    sleeves(c, row)
    top_body(c, row, row.get("hem", 480), row.get("flare", 4))
    if row.get("hem_trim"):
        hem, flare = row.get("hem", 480), row.get("flare", 4)
        c.path("M%s,%s Q150,%s %s,%s" % (fmt(103 - flare), fmt(hem - 4), fmt(hem + 2), fmt(197 + flare), fmt(hem - 4)),
               stroke=row["hem_trim"], width=c.sw * 2.2)
    collar(c, row)
    motif(c, row, row.get("motif_y", 392))
    return c.svg()


def top_back(c, row):
    """What shows of a top behind her: the back of a collar or a hood, the back of a long hem."""
    colour = darker(row["colour"], 0.12)
    back = row.get("back")
    if back == "hood":
        c.path("M108,306 Q100,250 150,236 Q200,250 192,306 Z", fill=c.soft(colour), stroke=darker(colour))
    elif back == "collar":
        c.path("M124,300 Q150,282 176,300 L172,312 Q150,300 128,312 Z", fill=c.soft(row.get("trim", colour)),
               stroke=darker(row.get("trim", colour)))
    elif back == "sailor":
        c.path("M110,302 L190,302 L196,346 L104,346 Z", fill=c.soft(row.get("trim", "#ffffff")), stroke=darker(row.get("trim", "#ffffff")))
        c.path("M112,336 L188,336", stroke=row.get("trim2", row["colour"]), width=c.sw * 1.2)
    elif back == "tail":
        hem = row.get("hem", 480)
        c.path("M100,%s L200,%s L208,%s Q150,%s 92,%s Z" % (hem - 40, hem - 40, hem + 26, hem + 40, hem + 26),
               fill=c.soft(colour), stroke=darker(colour))
    elif back == "ruffle":
        c.path("M116,302 Q150,286 184,302 L196,312 Q150,296 104,312 Z", fill=c.soft(row.get("trim", colour)),
               stroke=darker(row.get("trim", colour)))
        c.path("M112,306 Q116,292 128,298 Q138,286 150,294 Q162,286 172,298 Q184,292 188,306",
               fill="none", stroke=darker(row.get("trim", colour)), width=c.sw * 0.8)


# ---- bottoms ---------------------------------------------------------------------------------------

def bottom(row, close_up=False):
    c = canvas("xiayi", close_up)
    cut = row["cut"]
    colour, pat = row["colour"], _pattern(c, row)
    if cut in ("skirt", "pleated", "tutu", "aline"):
        hem = row.get("hem", 560)
        flare = row.get("flare", 40)
        d = ("M104,414 L196,414 L%s,%s Q150,%s %s,%s Z"
             % (fmt(196 + flare), fmt(hem), fmt(hem + 14), fmt(104 - flare), fmt(hem)))
        if cut == "tutu":
            n = 9
            scallop = ""
            for k in range(n):
                x0 = 104 - flare + (92 + 2 * flare) * k / n
                x1 = 104 - flare + (92 + 2 * flare) * (k + 1) / n
                scallop += "Q%s,%s %s,%s " % (fmt((x0 + x1) / 2), fmt(hem + 18), fmt(x1), fmt(hem))
            c.shape("M104,414 L%s,%s %s L196,414 Z" % (fmt(104 - flare), fmt(hem), scallop), lighter(colour, 0.35), None)
            short = hem - 24
            c.shape("M104,414 L196,414 L%s,%s Q150,%s %s,%s Z" % (fmt(196 + flare * 0.8), fmt(short), fmt(short + 12),
                                                                 fmt(104 - flare * 0.8), fmt(short)), colour, pat)
            for k in range(6):
                c.path(star_path(118 + k * 13, short - 30 + (k % 2) * 16, 3.2, 1.3), fill="#ffffff", opacity=0.9)
        else:
            c.shape(d, colour, pat)
            if cut == "pleated":
                for k in range(1, 7):
                    x = 104 + 92 * k / 7.0
                    c.path("M%s,418 L%s,%s" % (fmt(x), fmt(150 + (x - 150) * (1 + 2.0 * flare / 92)), fmt(hem + 6)),
                           stroke=darker(colour, 0.2), width=c.sw * 0.7)
        waistband(c, row)
    elif cut == "shorts":
        hem = row.get("hem", 520)
        legs = []
        for side in (-1, 1):
            x = 150 + side * 30
            legs.append("M%s,440 L%s,%s L%s,%s L%s,440 Z" % (fmt(150), fmt(150 + side * 4), fmt(hem),
                                                            fmt(150 + side * 58), fmt(hem - 4), fmt(150 + side * 50)))
        d = "M104,414 L196,414 L202,%s L154,%s L150,470 L146,%s L98,%s Z" % (hem - 4, hem, hem, hem - 4)
        c.shape(d, colour, pat)
        c.path("M150,430 L150,470", stroke=darker(colour), width=c.sw * 0.7)
        if row.get("cuff"):
            for side in (-1, 1):
                c.path("M%s,%s L%s,%s" % (fmt(150 + side * 6), fmt(hem - 6), fmt(150 + side * 52), fmt(hem - 10)),
                       stroke=row["cuff"], width=c.sw * 2)
        waistband(c, row)
    elif cut in ("trousers", "flares", "leggings"):
        t = row.get("length", 0.95)
        grow = {"trousers": 5, "flares": 5, "leggings": 1.5}[cut]
        for side in ("left", "right"):
            outline = leg_outline(0.0, t, grow, side)
            if cut == "flares":
                n = len(outline) // 2
                outline = [(x + (-10 if (i < n) == (side == "left") else 10) * max(0, (i if i < n else 2 * n - 1 - i) - n + 5) / 5.0, y)
                           for i, (x, y) in enumerate(outline)]
            c.shape(poly_path(outline), colour, pat)
        c.shape("M104,414 L196,414 L200,480 L150,492 L100,480 Z", colour, pat)
        if row.get("cuff"):
            for side in ("left", "right"):
                p = limb_point(LEG, t - 0.02, side)
                c.ellipse(p[0], p[1], LEG_W[2] / 2 + grow + 2, 5, c.soft(row["cuff"]), darker(row["cuff"]))
        if cut != "leggings":
            c.path("M150,424 L150,480", stroke=darker(colour), width=c.sw * 0.7)
        waistband(c, row)
    if row.get("motif"):
        motif(c, row, row.get("motif_y", 470), row.get("motif_colour"))
    return c.svg()


def waistband(c, row):
    band = row.get("band", darker(row["colour"], 0.1))
    c.path("M103,412 L197,412 L197,424 Q150,428 103,424 Z", fill=c.soft(band), stroke=darker(band))
    if row.get("belt_bow"):
        c.circle(150, 418, 5, row["belt_bow"], darker(row["belt_bow"]))


# ---- dresses ---------------------------------------------------------------------------------------

def dress(row, close_up=False, back=False):
    c = canvas("lianyiqun_hou" if back else "lianyiqun", close_up)
    colour, pat = row["colour"], _pattern(c, row)
    hem = row.get("hem", 600)
    flare = row.get("flare", 50)
    skirt_colour = row.get("skirt_colour", colour)
    if back:
        # The back of the skirt: longer or wider than the front, in the lining's shade.
        lining = darker(skirt_colour, 0.15)
        back_hem = hem + row.get("back_extra", 40)
        c.path("M100,424 L200,424 L%s,%s Q150,%s %s,%s Z" % (fmt(206 + flare + 14), fmt(back_hem), fmt(back_hem + 16),
                                                             fmt(94 - flare - 14), fmt(back_hem)),
               fill=c.soft(lining), stroke=darker(lining))
        if row.get("back_bow"):
            for side in (-1, 1):
                c.path("M150,424 L%s,%s L%s,%s Z" % (fmt(150 + side * 70), fmt(470), fmt(150 + side * 60), fmt(520)),
                       fill=c.soft(row["back_bow"]), stroke=darker(row["back_bow"]))
        return c.svg()
    sleeves(c, row)
    top_body(c, row, 426, 0)
    skirt = ("M104,418 L196,418 L%s,%s Q150,%s %s,%s Z" % (fmt(196 + flare), fmt(hem), fmt(hem + 16), fmt(104 - flare), fmt(hem)))
    c.shape(skirt, skirt_colour, pat if row.get("print_skirt", True) else None)
    if row.get("tiers"):
        for k in range(1, row["tiers"]):
            y = 418 + (hem - 418) * k / row["tiers"]
            f = flare * (y - 418) / (hem - 418)
            c.path("M%s,%s Q150,%s %s,%s" % (fmt(104 - f), fmt(y), fmt(y + 12), fmt(196 + f), fmt(y)),
                   stroke=darker(skirt_colour, 0.25), width=c.sw * 0.9)
    if row.get("hem_trim"):
        c.path("M%s,%s Q150,%s %s,%s" % (fmt(106 - flare), fmt(hem - 5), fmt(hem + 11), fmt(194 + flare), fmt(hem - 5)),
               stroke=row["hem_trim"], width=c.sw * 2.2)
    belt = row.get("belt")
    if belt:
        c.path("M103,414 L197,414 L197,428 Q150,432 103,428 Z", fill=c.soft(belt), stroke=darker(belt))
    collar(c, row)
    motif(c, row, row.get("motif_y", 380))
    return c.svg()


# ---- coats -----------------------------------------------------------------------------------------

def coat(row, close_up=False, back=False):
    c = canvas("waitao_hou" if back else "waitao", close_up)
    colour, pat = row["colour"], _pattern(c, row)
    hem = row.get("hem", 520)
    flare = row.get("flare", 10)
    gap = row.get("gap", 22)           # half the width of the open front
    if back:
        lining = row.get("lining", darker(colour, 0.2))
        c.path("M112,300 L188,300 L%s,%s Q150,%s %s,%s Z" % (fmt(206 + flare), fmt(hem), fmt(hem + 8), fmt(94 - flare), fmt(hem)),
               fill=c.soft(lining), stroke=darker(lining))
        if row.get("hood"):
            c.path("M106,306 Q98,246 150,232 Q202,246 194,306 Z", fill=c.soft(colour), stroke=darker(colour))
        return c.svg()
    if row.get("sleeve", 1.0) > 0:
        sleeves(c, dict(row, sleeve=row.get("sleeve", 1.0), puff=False), grow=6.5)
    if row.get("cape"):
        d = "M130,296 Q150,304 170,296 L210,320 L%s,%s Q150,%s %s,%s L90,320 Z" % (fmt(236 + flare), fmt(hem), fmt(hem + 14),
                                                                                 fmt(64 - flare), fmt(hem))
        c.shape(d, colour, pat)
        c.path("M130,298 Q150,312 170,298", stroke=darker(colour), width=c.sw)
        for y in (330, 360):
            c.circle(150, y, 4, c.soft(row.get("button", "#ffe08a")), darker(row.get("button", "#ffe08a")))
        motif(c, row, row.get("motif_y", 400))
        return c.svg()
    for side in (-1, 1):
        inner = 150 + side * gap
        outer_sh = 150 + side * 52
        pts = [(150 + side * 18, 296), (150 + side * 34, 304), (outer_sh, 318), (150 + side * 56, 344),
               (150 + side * 52, 380), (150 + side * 50, 420), (150 + side * (52 + flare), hem),
               (150 + side * (gap * 0.6), hem + 6), (inner, 420), (inner, 350)]
        d = poly_path(pts)
        c.shape(d, colour, pat)
        # Lapel.
        lap = row.get("lapel", darker(colour, 0.1))
        if row.get("lapel", True) is not False:
            c.path("M%s,298 L%s,350 L%s,330 L%s,304 Z" % (fmt(150 + side * 18), fmt(inner), fmt(150 + side * 40), fmt(150 + side * 34)),
                   fill=c.soft(lap), stroke=darker(lap))
        if row.get("pockets"):
            c.path("M%s,%s L%s,%s" % (fmt(150 + side * 28), fmt(hem - 50), fmt(150 + side * 48), fmt(hem - 50)),
                   stroke=darker(colour), width=c.sw * 1.2)
    if row.get("buttons"):
        for k in range(3):
            y = 370 + k * (hem - 400) / 3.0
            for side in (-1, 1):
                c.circle(150 + side * (gap + 8), y, 3.5, c.soft(row["buttons"]), darker(row["buttons"]), width=c.sw * 0.6)
    if row.get("fur"):
        c.path("M%s,%s Q150,%s %s,%s" % (fmt(98 - flare), fmt(hem - 2), fmt(hem + 10), fmt(202 + flare), fmt(hem - 2)),
               stroke=row["fur"], width=c.sw * 3.4)
        c.path("M118,298 Q150,322 182,298", stroke=row["fur"], width=c.sw * 4)
    motif(c, row, row.get("motif_y", 400))
    return c.svg()


# ---- shoes -----------------------------------------------------------------------------------------

@drawn_on("xiezi")
def shoes(c, row):
    colour = row["colour"]
    cut = row["cut"]
    for side in ("left", "right"):
        sx = -1 if side == "left" else 1
        fx, fy = FOOT[0] if side == "left" else 2 * CX - FOOT[0], FOOT[1]
        fx += sx * 3
        if cut in ("boots", "rainboots"):
            top = 0.72 if cut == "boots" else 0.8
            shaft = leg_outline(top, 1.0, 4, side)
            c.shape(poly_path(shaft), colour, None)
            if cut == "rainboots":
                p = limb_point(LEG, top + 0.01, side)
                c.ellipse(p[0], p[1], 20, 6, c.soft(row.get("trim", lighter(colour, 0.4))), darker(colour))
        body = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z"
                % (fmt(fx - 17), fmt(fy - 10), fmt(fx), fmt(fy - 26), fmt(fx + 17), fmt(fy - 10),
                   fmt(fx + 28), fmt(fy + 16), fmt(fx), fmt(fy + 16), fmt(fx - 28), fmt(fy + 16), fmt(fx - 17), fmt(fy - 10)))
        if cut == "sandals":
            c.path("M%s,%s L%s,%s" % (fmt(fx - 20), fmt(fy + 10), fmt(fx + 20), fmt(fy + 10)), stroke=darker(colour), width=c.sw * 2.4)
            c.path("M%s,%s Q%s,%s %s,%s" % (fmt(fx - 14), fmt(fy + 2), fmt(fx), fmt(fy - 10), fmt(fx + 14), fmt(fy + 2)),
                   stroke=colour, width=c.sw * 1.8)
            c.path("M%s,%s Q%s,%s %s,%s" % (fmt(fx - 12), fmt(fy - 12), fmt(fx), fmt(fy - 18), fmt(fx + 12), fmt(fy - 12)),
                   stroke=colour, width=c.sw * 1.4)
            c.circle(fx, fy - 8, 4, row.get("trim", "#ffd166"), darker(row.get("trim", "#ffd166")), width=c.sw * 0.5)
            continue
        c.shape(body, colour, None)
        sole = row.get("sole")
        if sole:
            c.path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z"
                   % (fmt(fx - 28), fmt(fy + 11), fmt(fx), fmt(fy + 16), fmt(fx + 28), fmt(fy + 11), fmt(fx + 28), fmt(fy + 19),
                      fmt(fx), fmt(fy + 24), fmt(fx - 28), fmt(fy + 19)), fill=c.soft(sole), stroke=darker(sole))
        if cut == "sneakers":
            for k in range(3):
                c.path("M%s,%s L%s,%s" % (fmt(fx - 7), fmt(fy - 10 + k * 5), fmt(fx + 7), fmt(fy - 10 + k * 5)),
                       stroke=row.get("trim", "#ffffff"), width=c.sw * 0.8)
        elif cut == "maryjanes":
            c.path("M%s,%s L%s,%s" % (fmt(fx - 15), fmt(fy - 9), fmt(fx + 15), fmt(fy - 9)), stroke=darker(colour), width=c.sw * 1.6)
            c.circle(fx + sx * 10, fy - 9, 2.8, row.get("trim", "#ffd166"))
        elif cut == "flats":
            bx = fx
            for s2 in (-1, 1):
                c.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(bx), fmt(fy - 6), fmt(bx + s2 * 9), fmt(fy - 11), fmt(bx + s2 * 9), fmt(fy - 1)),
                       fill=row.get("trim", "#ffffff"), stroke=darker(row.get("trim", "#ffffff")), width=c.sw * 0.6)
        elif cut == "hightops":
            c.circle(fx + sx * 14, fy - 2, 5, row.get("trim", "#ffffff"), darker(colour), width=c.sw * 0.6)
            c.path(star_path(fx + sx * 14, fy - 2, 4, 1.7), fill=colour)
        elif cut == "loafers":
            c.path("M%s,%s L%s,%s" % (fmt(fx - 10), fmt(fy - 6), fmt(fx + 10), fmt(fy - 6)), stroke=row.get("trim", "#ffd166"), width=c.sw * 1.4)
        c.ellipse(fx - 6, fy - 4, 5, 3, "#ffffff", opacity=0.5)


# ---- accessories -----------------------------------------------------------------------------------


EARLOBES = [(52, 226), (248, 226)]


@drawn_on("erhuan")
def earrings(c, row):
    kind, colour = row["kind"], row["colour"]
    for x, y in EARLOBES:
        if kind == "stud":
            c.ball(x, y + 2, 5, colour)
        elif kind == "hoop":
            c.circle(x, y + 16, 13, "none", darker(colour), width=c.sw * 2.2)
            c.circle(x, y + 16, 13, "none", colour, width=c.sw * 1.2)
        elif kind == "drop":
            c.path("M%s,%s L%s,%s" % (fmt(x), fmt(y), fmt(x), fmt(y + 14)), stroke=row.get("chain", "#d9a93a"), width=c.sw * 0.8)
            c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (fmt(x), fmt(y + 12), fmt(x + 10), fmt(y + 28), fmt(x), fmt(y + 34),
                                                           fmt(x - 10), fmt(y + 28), fmt(x), fmt(y + 12)),
                   fill=c.soft(colour, amount=0.5), stroke=darker(colour))
        elif kind == "heart":
            c.path("M%s,%s L%s,%s" % (fmt(x), fmt(y), fmt(x), fmt(y + 10)), stroke=row.get("chain", "#d9a93a"), width=c.sw * 0.8)
            c.path(heart_path(x, y + 20, 9), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
        elif kind == "star":
            c.path("M%s,%s L%s,%s" % (fmt(x), fmt(y), fmt(x), fmt(y + 10)), stroke=row.get("chain", "#d9a93a"), width=c.sw * 0.8)
            c.path(star_path(x, y + 20, 11, 5), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
        elif kind == "pearls":
            for k in range(3):
                c.ball(x, y + 4 + k * 10, 5 - k * 0.6 + (1 if k == 2 else 0), colour)
        elif kind == "cherries":
            c.path("M%s,%s Q%s,%s %s,%s M%s,%s Q%s,%s %s,%s" % (fmt(x), fmt(y), fmt(x - 6), fmt(y + 10), fmt(x - 6), fmt(y + 22),
                                                                fmt(x), fmt(y), fmt(x + 6), fmt(y + 10), fmt(x + 6), fmt(y + 20)),
                   stroke="#4f9a3f", width=c.sw * 0.8)
            c.ball(x - 6, y + 26, 6, colour)
            c.ball(x + 6, y + 24, 6, colour)
        elif kind == "flower":
            c.add(flower_svg(x, y + 6, 11, colour, row.get("centre", "#fff3a8")))
        elif kind == "shell":
            c.path("M%s,%s L%s,%s Q%s,%s %s,%s Z" % (fmt(x), fmt(y + 6), fmt(x - 11), fmt(y + 22), fmt(x), fmt(y + 32), fmt(x + 11), fmt(y + 22)),
                   fill=c.soft(colour, amount=0.4), stroke=darker(colour))
            for dx in (-5, 0, 5):
                c.path("M%s,%s L%s,%s" % (fmt(x), fmt(y + 8), fmt(x + dx), fmt(y + 28)), stroke=darker(colour, 0.2), width=c.sw * 0.5)
        elif kind == "moon":
            # A crescent: the outer half circle round the left, back by a flatter arc of a larger circle.
            c.path("M%s,%s A12,12 0 1 0 %s,%s A16,16 0 0 1 %s,%s Z" % (fmt(x + 4), fmt(y + 6), fmt(x + 4), fmt(y + 30), fmt(x + 4), fmt(y + 6)),
                   fill=c.soft(colour, amount=0.4), stroke=darker(colour))


@drawn_on("xianglian")
def necklace(c, row):
    kind, colour = row["kind"], row["colour"]
    chain = row.get("chain", "#d9a93a")
    deep = row.get("depth", 340)
    d = "M124,300 Q150,%s 176,300" % fmt(2 * deep - 300)
    if kind == "beads" or kind == "pearls":
        for k in range(13):
            t = k / 12.0
            x = (1 - t) ** 2 * 124 + 2 * (1 - t) * t * 150 + t * t * 176
            y = (1 - t) ** 2 * 300 + 2 * (1 - t) * t * (2 * deep - 300) + t * t * 300
            col = colour if kind == "pearls" else row["beads"][k % len(row["beads"])]
            c.ball(x, y, 5.2, col)
        return
    if kind == "choker":
        c.path("M134,290 Q150,298 166,290", stroke=darker(colour), width=c.sw * 3.2)
        c.path("M134,290 Q150,298 166,290", stroke=colour, width=c.sw * 2.2)
        c.ball(150, 300, 5, row.get("gem", "#ff7fa8"))
        return
    if kind == "lei":
        for k in range(11):
            t = k / 10.0
            x = (1 - t) ** 2 * 118 + 2 * (1 - t) * t * 150 + t * t * 182
            y = (1 - t) ** 2 * 302 + 2 * (1 - t) * t * (2 * deep - 300) + t * t * 302
            c.add(flower_svg(x, y, 10, row["beads"][k % len(row["beads"])], "#fff3a8"))
        return
    c.path(d, stroke=darker(chain, 0.2), width=c.sw * 1.3)
    c.path(d, stroke=chain, width=c.sw * 0.7)
    py = deep + 9
    if kind == "heart":
        c.path(heart_path(150, py, 13), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
    elif kind == "star":
        c.path(star_path(150, py, 16, 7), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
    elif kind == "locket":
        c.circle(150, py, 9, c.soft(colour, amount=0.4), darker(colour))
        c.path(heart_path(150, py, 3.5), fill=darker(colour, 0.2))
    elif kind == "shell":
        c.path("M150,%s L135,%s Q150,%s 165,%s Z" % (fmt(py - 10), fmt(py + 10), fmt(py + 24), fmt(py + 10)),
               fill=c.soft(colour, amount=0.4), stroke=darker(colour))
    elif kind == "plane":
        c.path("M132,%s L168,%s L172,%s L158,%s L150,%s L145,%s L138,%s L136,%s Z"
               % (py - 2, py - 6, py - 1, py + 3, py + 16, py + 3, py + 3, py + 12), fill=c.soft(colour), stroke=darker(colour))


@drawn_on("weijin")
def scarf(c, row):
    kind, colour, pat = row["kind"], row["colour"], _pattern(c, row)
    if kind == "knit":
        c.shape("M126,292 Q150,302 174,292 L180,316 Q150,330 120,316 Z", colour, pat)
        c.shape("M156,316 L176,314 L182,420 L160,424 Z", colour, pat)
        for x in (162, 168, 174, 180):
            c.path("M%d,422 L%d,436" % (x, x), stroke=row.get("fringe", darker(colour)), width=c.sw * 0.9)
    elif kind == "bandana":
        c.shape("M122,294 Q150,304 178,294 L150,352 Z", colour, pat)
        c.shape("M170,296 L188,286 L184,306 Z", colour, pat)
    elif kind == "bow":
        c.shape("M130,294 Q150,304 170,294 L170,308 Q150,318 130,308 Z", colour, pat)
        for side in (-1, 1):
            c.shape("M150,310 Q%s,%s %s,%s Q%s,%s 150,310 Z" % (fmt(150 + side * 26), fmt(288), fmt(150 + side * 30), fmt(314),
                                                               fmt(150 + side * 22), fmt(330)), colour, pat)
            c.shape("M150,312 L%s,%s L%s,%s Z" % (fmt(150 + side * 16), fmt(352), fmt(150 + side * 4), fmt(356)), colour, pat)
        c.circle(150, 310, 6, c.soft(darker(colour, 0.1)), darker(colour))
    elif kind == "long":
        c.shape("M124,290 Q150,304 176,290 L182,316 Q150,332 118,316 Z", colour, pat)
        c.shape("M122,314 L140,318 L132,460 L112,456 Z", colour, pat)
        c.shape("M160,318 L178,314 L190,430 L170,434 Z", colour, pat)
    elif kind == "fluffy":
        balls = [(124 + 52 * k / 8.0, 298 + 16 * math.sin(math.pi * k / 8.0)) for k in range(9)]
        # One contour round the whole chain, not a line between the pompoms: a pale scarf still
        # shows on a pale top or tile.
        for x, y in balls:
            c.circle(x, y, 11.6, row.get("line", darker(colour)))
        for x, y in balls:
            c.ball(x, y, 10, colour, outline=False)
        c.path("M116,298 Q150,330 184,298", stroke=darker(colour, 0.2), width=c.sw * 0.6, opacity=0.5)
    elif kind == "tie":
        c.shape("M134,294 Q150,302 166,294 L164,306 Q150,312 136,306 Z", colour, pat)
        c.shape("M146,306 L154,306 L160,380 L150,392 L140,380 Z", colour, pat)


@drawn_on("shuozhou")
def bracelet(c, row):
    kind, colour = row["kind"], row["colour"]
    for side in ("left", "right"):
        x, y = limb_point(ARM, 0.9, side)
        rot = 12 if side == "left" else -12
        if kind == "bangle":
            c.ellipse(x, y, 16, 6, "none", darker(colour), width=c.sw * 3.2, rotate=rot)
            c.ellipse(x, y, 16, 6, "none", c.soft(colour, amount=0.5), width=c.sw * 2.0, rotate=rot)
        elif kind == "beads":
            for k in range(6):
                a = math.radians(180 * k / 5.0)
                c.ball(x - 14 * math.cos(a), y + 5 * math.sin(a), 5.2, row["beads"][k % len(row["beads"])])
        elif kind == "charm":
            c.ellipse(x, y, 15, 5, "none", row.get("chain", "#d9a93a"), width=c.sw * 1.2, rotate=rot)
            c.path(heart_path(x, y + 12, 8), fill=c.soft(colour), stroke=darker(colour), width=c.sw * 0.8)
        elif kind == "watch":
            c.ellipse(x, y, 15, 6, "none", colour, width=c.sw * 2.4, rotate=rot)
            c.circle(x, y + 2, 7, "#ffffff", darker(colour))
            c.path("M%s,%s L%s,%s L%s,%s" % (fmt(x), fmt(y - 2), fmt(x), fmt(y + 2), fmt(x + 3), fmt(y + 3)), stroke=darker(colour), width=c.sw * 0.5)
        elif kind == "flower":
            c.ellipse(x, y, 15, 5, "none", "#6fbf5a", width=c.sw * 0.9, rotate=rot)
            c.add(flower_svg(x, y + 4, 10, colour, "#fff3a8"))
        elif kind == "cuff":
            c.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(x - 15), fmt(y - 7 + rot * 0.2), fmt(x + 15), fmt(y - 7 - rot * 0.2),
                                                      fmt(x + 15), fmt(y + 5 - rot * 0.2), fmt(x - 15), fmt(y + 5 + rot * 0.2)),
                   fill=c.soft(colour, amount=0.5), stroke=darker(colour))
            c.ball(x, y - 1, 3.5, row.get("gem", "#ff7fa8"))
        elif kind == "ribbon":
            c.ellipse(x, y, 15, 5, "none", colour, width=c.sw * 1.6, rotate=rot)
            c.path("M%s,%s L%s,%s L%s,%s Z M%s,%s L%s,%s L%s,%s Z"
                   % (fmt(x), fmt(y + 4), fmt(x - 9), fmt(y - 3), fmt(x - 9), fmt(y + 11), fmt(x), fmt(y + 4), fmt(x + 9), fmt(y - 3),
                      fmt(x + 9), fmt(y + 11)), fill=c.soft(colour), stroke=darker(colour), width=c.sw * 0.6)
        elif kind == "pearls":
            for k in range(7):
                a = math.radians(180 * k / 6.0)
                c.ball(x - 14 * math.cos(a), y + 5 * math.sin(a), 4.6, colour)


# ---- head wear -------------------------------------------------------------------------------------

def _head_wear(c, row):
    """Hats and head ornaments: both sit on the crown of the head."""
    kind, colour = row["kind"], row["colour"]
    band = row.get("band", "#ff7fa8")
    if kind == "sunhat":
        c.ellipse(150, 112, 142, 28, c.soft(colour, amount=0.3), darker(colour))
        c.path("M80,112 Q82,40 150,36 Q218,40 220,112 Z", fill=c.soft(colour, amount=0.35), stroke=darker(colour))
        c.path("M82,98 Q150,112 218,98 L219,112 Q150,126 81,112 Z", fill=c.soft(band), stroke=darker(band))
        c.add(flower_svg(200, 104, 18, row.get("flower", "#ffffff"), "#ffd166"))
    elif kind == "beret":
        c.ellipse(140, 80, 110, 40, c.soft(colour, amount=0.35), darker(colour), rotate=-8)
        c.path("M62,96 Q150,130 234,92", stroke=darker(colour, 0.15), width=c.sw * 3)
        c.circle(140, 40, 6, c.soft(colour), darker(colour))
    elif kind == "cap":
        c.path("M58,118 Q56,36 150,32 Q244,36 242,118 Z", fill=c.soft(colour, amount=0.35), stroke=darker(colour))
        c.path("M150,118 Q220,104 282,128 Q250,146 200,134 Q170,128 150,130 Z", fill=c.soft(row.get("visor", darker(colour, 0.1))),
               stroke=darker(colour))
        c.circle(150, 34, 6, row.get("visor", darker(colour, 0.1)), darker(colour))
        motif(c, dict(row, motif=row.get("motif", "star"), motif_colour=row.get("motif_colour", "#ffffff")), 80)
    elif kind == "beanie":
        c.path("M54,128 Q50,30 150,28 Q250,30 246,128 Z", fill=c.soft(colour, amount=0.3), stroke=darker(colour))
        c.path("M50,112 L250,112 L250,136 Q150,146 50,136 Z", fill=c.soft(band), stroke=darker(band))
        for x in range(60, 250, 12):
            c.path("M%d,116 L%d,134" % (x, x), stroke=darker(band, 0.2), width=c.sw * 0.5)
        c.ball(150, 24, 20, row.get("pompom", "#ffffff"))
    elif kind == "pilot":
        c.path("M62,112 Q60,52 150,40 Q240,52 238,112 Z", fill=c.soft(colour, amount=0.3), stroke=darker(colour))
        c.path("M56,92 Q150,60 244,92 L244,104 Q150,80 56,104 Z", fill=c.soft(lighter(colour, 0.2)), stroke=darker(colour))
        c.path("M70,112 L230,112 L234,126 Q150,140 66,126 Z", fill=c.soft("#2f2f4a"), stroke="#1f1f33")
        wing = band
        c.path("M120,76 L150,70 L180,76 L160,82 L150,92 L140,82 Z", fill=c.soft(wing), stroke=darker(wing), width=c.sw * 0.8)
    elif kind == "bucket":
        c.path("M84,110 Q88,40 150,38 Q212,40 216,110 Z", fill=c.soft(colour, amount=0.35), stroke=darker(colour))
        c.path("M70,104 L230,104 L262,140 Q150,160 38,140 Z", fill=c.soft(colour, amount=0.2), stroke=darker(colour))
        c.path("M86,96 L214,96 L216,108 L84,108 Z", fill=c.soft(band), stroke=darker(band))
    elif kind == "tophat":
        c.ellipse(176, 104, 62, 14, c.soft(colour, amount=0.3), darker(colour), rotate=12)
        c.path("M140,96 L150,24 L216,36 L206,110 Z", fill=c.soft(colour, amount=0.3), stroke=darker(colour))
        c.path("M147,80 L212,91 L209,104 L143,94 Z", fill=c.soft(band), stroke=darker(band))
        c.add(flower_svg(170, 90, 18, row.get("flower", "#ffffff"), "#ffd166"))
    elif kind == "catears":
        c.path("M54,128 Q50,36 150,30 Q250,36 246,128 Z", fill=c.soft(colour, amount=0.3), stroke=darker(colour))
        for side in (-1, 1):
            c.path("M%s,70 L%s,10 L%s,50 Z" % (fmt(150 + side * 50), fmt(150 + side * 80), fmt(150 + side * 94)),
                   fill=c.soft(colour), stroke=darker(colour))
            c.path("M%s,62 L%s,26 L%s,52 Z" % (fmt(150 + side * 60), fmt(150 + side * 78), fmt(150 + side * 86)),
                   fill=row.get("inner", "#ffc1d9"))
        c.path("M50,112 Q150,132 250,112 L250,132 Q150,150 50,132 Z", fill=c.soft(band), stroke=darker(band))
    elif kind == "sailor":
        c.path("M74,118 Q72,58 150,54 Q228,58 226,118 Z", fill=c.soft(colour, amount=0.3), stroke=darker(colour))
        c.path("M66,108 Q150,94 234,108 L236,124 Q150,112 64,124 Z", fill=c.soft(band), stroke=darker(band))
        c.path(star_path(150, 80, 12, 5), fill=c.soft("#ffd166"), stroke=darker("#ffd166"), width=c.sw * 0.7)
    # head ornaments
    elif kind == "flowercrown":
        for k in range(9):
            a = math.radians(200 + 140 * k / 8.0)
            x, y = 150 + 100 * math.cos(a), 150 + 80 * math.sin(a)
            c.add(flower_svg(x, y, 16, row["flowers"][k % len(row["flowers"])], "#fff3a8"))
    elif kind == "bigbow":
        for side in (-1, 1):
            c.path("M150,72 Q%s,%s %s,%s Q%s,%s 150,72 Z" % (fmt(150 + side * 50), fmt(22), fmt(150 + side * 62), fmt(76),
                                                            fmt(150 + side * 50), fmt(112)), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
        c.circle(150, 72, 11, c.soft(colour), darker(colour))
        pat = _pattern(c, row)
        if pat:
            for side in (-1, 1):
                c.path("M150,72 Q%s,%s %s,%s Q%s,%s 150,72 Z" % (fmt(150 + side * 50), fmt(22), fmt(150 + side * 62), fmt(76),
                                                                fmt(150 + side * 50), fmt(112)), fill=pat)
    elif kind == "tiara":
        c.path("M98,92 L110,60 L126,82 L150,40 L174,82 L190,60 L202,92 Q150,80 98,92 Z", fill=c.soft(colour, amount=0.5), stroke=darker(colour))
        for x, y, col in ((150, 60, row.get("gem", "#ff7fa8")), (112, 74, "#8fd3ff"), (188, 74, "#8fd3ff")):
            c.ball(x, y, 5, col)
    elif kind == "hibiscus":
        c.add(flower_svg(224, 110, 40, colour, "#ffd166"))
        c.path("M224,110 L240,92", stroke="#d9484f", width=c.sw)
    elif kind == "starclips":
        for x, y, r in ((202, 100, 16), (232, 128, 13), (86, 102, 14)):
            c.path(star_path(x, y, r, r * 0.45), fill=c.soft(colour, amount=0.4), stroke=darker(colour))
    elif kind == "headband":
        c.path("M60,150 Q60,56 150,52 Q240,56 240,150", stroke=darker(colour), width=c.sw * 5)
        c.path("M60,150 Q60,56 150,52 Q240,56 240,150", stroke=colour, width=c.sw * 3.4)
        for k in range(7):
            a = math.radians(210 + 120 * k / 6.0)
            c.ball(150 + 90 * math.cos(a), 150 + 98 * math.sin(a) * 1.0, 4.5, row.get("gem", "#ffffff"))
    elif kind == "sunnies":
        for side in (-1, 1):
            c.ellipse(150 + side * 34, 92, 28, 18, c.soft(colour, amount=0.2), darker(colour, 0.5))
            c.ellipse(150 + side * 34 - 8, 86, 8, 5, "#ffffff", opacity=0.6)
        c.path("M116,88 Q150,80 184,88", stroke=darker(colour, 0.5), width=c.sw)
    elif kind == "bunny":
        for side in (-1, 1):
            c.ellipse(150 + side * 40, 40, 16, 44, c.soft(colour, amount=0.4), darker(colour), rotate=side * 12)
            c.ellipse(150 + side * 40, 44, 7, 30, row.get("inner", "#ffc1d9"), rotate=side * 12)
        c.path("M60,150 Q60,70 150,66 Q240,70 240,150", stroke=darker(colour), width=c.sw * 4)
        c.path("M60,150 Q60,70 150,66 Q240,70 240,150", stroke=colour, width=c.sw * 2.6)


@drawn_on("yanjing_glasses")
def glasses(c, row):
    kind, colour = row["kind"], row["colour"]
    tint = row.get("tint")
    for x, y in ((112, 206), (188, 206)):
        if kind == "round":
            d = None
            c.circle(x, y, 27, "none", darker(colour), width=c.sw * 1.8)
            c.circle(x, y, 27, "none", colour, width=c.sw * 0.9)
        elif kind == "heart":
            d = heart_path(x, y + 2, 21)
        elif kind == "star":
            d = star_path(x, y + 2, 33, 17)
        elif kind == "cateye":
            s = -1 if x < 150 else 1          # the pointed corner is on the outer side
            d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z"
                 % (fmt(x + s * 28), fmt(y - 8), fmt(x), fmt(y - 20), fmt(x - s * 28), fmt(y - 10), fmt(x - s * 26), fmt(y + 24),
                    fmt(x), fmt(y + 24), fmt(x + s * 26), fmt(y + 24), fmt(x + s * 28), fmt(y - 8)))
        if d:
            c.path(d, fill=tint or "none", opacity=0.55 if tint else None)
            c.path(d, stroke=colour, width=c.sw * 1.8)
        c.path("M%s,%s Q%s,%s %s,%s" % (fmt(x - 14), fmt(y - 12), fmt(x - 8), fmt(y - 16), fmt(x - 2), fmt(y - 14)),
               stroke="#ffffff", width=c.sw * 0.9, opacity=0.8)
    c.path("M136,200 Q150,192 164,200", stroke=colour, width=c.sw * 1.3)
    for side in (-1, 1):
        c.path("M%s,198 L%s,194" % (fmt(150 + side * 64), fmt(150 + side * 84)), stroke=colour, width=c.sw * 1.3)


hat = drawn_on("maozi")(_head_wear)
head_ornament = drawn_on("toushi")(_head_wear)
