"""The two travel styling rooms and their furniture, drawn as SVG text.

The travel makeup screen is a seaside hotel room in aqua: a shell mirror glowing behind the girl's
head, round windows on the sea, a rattan vanity in front of her. The travel dress-up screen is a
holiday room in coral: a window on the beach, a clothes rail, the open suitcase, a round rug the
girl stands on. Both keep the right edge quiet, where the item list slides in.
"""

import math

from heroine.svg import darker, fmt, lighter, star_path


def doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>'
            % (w, h, w, h, defs, body))


def linear(gid, stops, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">%s</linearGradient>' % (gid, x2, y2, s)


def radial(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a)) for o, c, a in stops)
    return '<radialGradient id="%s">%s</radialGradient>' % (gid, s)


def sparkle(x, y, r, colour="#ffffff", opacity=0.8):
    return '<path d="%s" fill="%s" opacity="%s"/>' % (star_path(x, y, r, r * 0.35, 4, -90), colour, fmt(opacity))


def starfish(x, y, r, colour, turn=0):
    return ('<g transform="rotate(%s %s %s)"><path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.5"/></g>'
            % (fmt(turn), fmt(x), fmt(y), star_path(x, y, r, r * 0.45), colour, darker(colour, 0.3),
               fmt(x - r * 0.15), fmt(y - r * 0.2), fmt(r * 0.12)))


def sea_view(cx, cy, r, gid):
    """A round window on the sea: sky, sun, a sailing boat, waves; the clip is `gid`."""
    return ('<clipPath id="{g}"><circle cx="{x}" cy="{y}" r="{r}"/></clipPath>'
            '<circle cx="{x}" cy="{y}" r="{rr}" fill="#f6d58a" stroke="#d9a54a" stroke-width="4"/>'
            '<g clip-path="url(#{g})">'
            '<rect x="{x0}" y="{y0}" width="{d}" height="{d}" fill="#9fdcff"/>'
            '<circle cx="{sx}" cy="{sy}" r="{sr}" fill="#ffe07a"/>'
            '<rect x="{x0}" y="{cy2}" width="{d}" height="{d}" fill="#3fb7d8"/>'
            '<path d="M{x0},{w1} q{q},-10 {q2},0 t{q2},0 t{q2},0 t{q2},0" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.7"/>'
            '<path d="M{bx},{by} l30,0 l-8,12 l-16,0 z M{mx},{by} l0,-36 l20,30 z" fill="#ffffff" stroke="#4a8fb5" stroke-width="2"/>'
            '</g><circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="#c98f3a" stroke-width="4"/>'
            '<path d="M{hx},{hy} a{hr},{hr} 0 0 1 {hd},-{hd}" stroke="#ffffff" stroke-width="6" fill="none" opacity="0.6" stroke-linecap="round"/>'
            ).format(g=gid, x=fmt(cx), y=fmt(cy), r=fmt(r), rr=fmt(r + 12), x0=fmt(cx - r), y0=fmt(cy - r), d=fmt(2 * r),
                     sx=fmt(cx + r * 0.35), sy=fmt(cy - r * 0.35), sr=fmt(r * 0.2), cy2=fmt(cy + r * 0.15),
                     w1=fmt(cy + r * 0.4), q=fmt(r * 0.25), q2=fmt(r * 0.5), bx=fmt(cx - r * 0.45), by=fmt(cy + r * 0.1),
                     mx=fmt(cx - r * 0.3), hx=fmt(cx - r * 0.7), hy=fmt(cy - r * 0.1), hr=fmt(r * 0.7), hd=fmt(r * 0.5))


# ---- the travel makeup room ---------------------------------------------------------------------

AQUA = "#bdeee8"
MIRROR = (310, 430, 250)          # the shell mirror behind her face (centre from the top, radius)


def makeup_background():
    cx, cy, r = MIRROR
    defs = (linear("wall", [(0, "#e3fbf7"), (1, AQUA)]) + linear("glass", [(0, "#f2fbff"), (0.6, "#d6f0f6"), (1, "#e4e9fb")], 1, 1)
            + radial("glow", [(0, "#fff8da", 1), (0.6, "#fff1c8", 0.85), (1, "#d9f7f1", 0)]))
    body = ['<rect width="680" height="1210" fill="url(#wall)"/>']
    for x in range(-10, 700, 76):
        body.append('<rect x="%d" y="0" width="34" height="1210" fill="#aee6df" opacity="0.45"/>' % x)
    body.append('<path d="M0,1040 C160,1010 300,1070 460,1040 S640,1010 680,1030 V1210 H0 Z" fill="#9fdcd3" opacity="0.6"/>')
    body.append(sea_view(92, 150, 62, "win1"))
    body.append(sea_view(600, 980, 52, "win2"))
    body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#glow)"/>' % (cx, cy, r + 170, r + 190))
    # The shell frame: scallops round the glass.
    for i in range(28):
        a = 2 * math.pi * i / 28
        body.append('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="#e0a0a0" stroke-width="3"/>'
                    % (fmt(cx + (r + 28) * math.cos(a)), fmt(cy + (r + 48) * math.sin(a)), "#ffd3c8" if i % 2 else "#ffe6d9"))
    body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#fff3e6" stroke="#e8a99a" stroke-width="4"/>' % (cx, cy, r + 14, r + 34))
    body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#glass)" stroke="#9fd3d8" stroke-width="4"/>' % (cx, cy, r, r + 20))
    for dx, w in ((-130, 40), (-60, 18)):
        body.append('<path d="M%d,%d L%d,%d" stroke="#ffffff" stroke-width="%d" opacity="0.45" stroke-linecap="round"/>'
                    % (cx + dx, cy + 150, cx + dx + 140, cy - 170, w))
    body.append(starfish(cx + 210, cy - 220, 34, "#ff9f8a", 12))
    body.append(starfish(cx - 230, cy + 250, 26, "#ffc46b", -18))
    for x, y, s in ((40, 420, 14), (640, 320, 16), (600, 620, 12), (60, 760, 12), (330, 60, 12)):
        body.append(sparkle(x, y, s))
    return doc(680, 1210, "".join(body), defs)


def makeup_table():
    """The rattan vanity in front of her; the tools stand on its mat."""
    defs = linear("top", [(0, "#fff6e4"), (1, "#f3dcb4")]) + linear("edge", [(0, "#6fd3c6"), (1, "#3fb0a3")])
    body = ['<rect x="0" y="24" width="680" height="276" fill="url(#top)"/>']
    for y in range(60, 300, 34):
        body.append('<path d="M0,%d H680" stroke="#e8c99a" stroke-width="3" opacity="0.6" stroke-dasharray="18 10"/>' % y)
    body.append('<rect x="-10" y="8" width="700" height="26" rx="13" fill="url(#edge)" stroke="#2f8f84" stroke-width="3"/>')
    body.append('<path d="M20,16 H300" stroke="#ffffff" stroke-width="5" opacity="0.6" stroke-linecap="round"/>')
    return doc(680, 300, "".join(body), defs)


def makeup_mat():
    """The mat the tool pages stand on."""
    defs = linear("mat", [(0, "#f4fffd"), (1, "#cfeee9")])
    body = ('<rect x="24" y="26" width="632" height="230" rx="46" fill="#7cc8bd" opacity="0.35"/>'
            '<rect x="20" y="16" width="640" height="230" rx="46" fill="url(#mat)" stroke="#5fb9ad" stroke-width="4"/>'
            '<rect x="34" y="30" width="612" height="202" rx="36" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="12 10"/>')
    return doc(680, 270, body, defs)


def bubble(fill, line, w=560, h=250, tail_up=True):
    """A speech bubble; its tail points up at the speaker's mouth (or left at her face)."""
    defs = linear("b", [(0, "#ffffff"), (1, fill)])
    if tail_up:
        tail = 'M%d,40 L%d,0 L%d,40 Z' % (w * 0.3, w * 0.22, w * 0.42)
    else:
        tail = 'M20,%d L0,%d L20,%d Z' % (h * 0.35, h * 0.25, h * 0.55)
    body = ('<rect x="14" y="44" width="%d" height="%d" rx="60" fill="%s" opacity="0.35"/>'
            '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="10" y="36" width="%d" height="%d" rx="60" fill="url(#b)" stroke="%s" stroke-width="5"/>'
            '<path d="%s" fill="#ffffff"/>'
            '<path d="M44,80 Q48,58 72,54" stroke="#ffffff" stroke-width="7" fill="none" stroke-linecap="round"/>'
            % (w - 24, h - 50, line, tail, line, w - 20, h - 46, line, tail))
    return doc(w, h, body, defs)


# ---- the travel dress-up room -------------------------------------------------------------------

CORAL = "#ffd6c4"


def dressup_background():
    defs = (linear("wall", [(0, "#fff1e8"), (1, CORAL)]) + linear("floor", [(0, "#f6c9a2"), (1, "#e7ab7f")])
            + linear("sky", [(0, "#8fd6ff"), (1, "#d8f3ff")]) + radial("rug", [(0, "#fff6e0", 1), (1, "#ffd08a", 1)]))
    body = ['<rect width="680" height="1210" fill="url(#wall)"/>']
    for x in range(0, 700, 60):
        body.append('<path d="M%d,0 V900" stroke="#ffc4ad" stroke-width="14" opacity="0.35"/>' % x)
    # The window on the beach, with a palm and the sea.
    body.append('<rect x="60" y="90" width="330" height="380" rx="30" fill="#fff" stroke="#e59a7a" stroke-width="6"/>')
    body.append('<clipPath id="w"><rect x="76" y="106" width="298" height="348" rx="20"/></clipPath><g clip-path="url(#w)">'
                '<rect x="76" y="106" width="298" height="348" fill="url(#sky)"/>'
                '<circle cx="300" cy="170" r="34" fill="#ffe07a"/>'
                '<rect x="76" y="300" width="298" height="80" fill="#3fb7d8"/>'
                '<path d="M76,318 q25,-10 50,0 t50,0 t50,0 t50,0 t50,0 t50,0" stroke="#fff" stroke-width="4" fill="none" opacity="0.7"/>'
                '<rect x="76" y="378" width="298" height="80" fill="#ffe3a8"/>'
                '<path d="M130,440 Q140,330 170,250" stroke="#a0693f" stroke-width="14" fill="none" stroke-linecap="round"/>'
                + "".join('<path d="M170,250 q%d,%d %d,%d" stroke="#4fb56a" stroke-width="16" fill="none" stroke-linecap="round"/>'
                          % (dx, dy, ex, ey) for dx, dy, ex, ey in ((40, -30, 90, 10), (-40, -30, -90, 10), (10, -50, 50, -60),
                                                                     (-20, -50, -60, -50)))
                + '</g>')
    body.append('<path d="M70,98 H380 L346,150 H104 Z" fill="#ff9f8a" opacity="0.0"/>')
    for i, x in enumerate(range(48, 402, 44)):
        body.append('<path d="M%d,70 q22,34 44,0" fill="%s" stroke="#e07a6a" stroke-width="3"/>' % (x, "#ff9f8a" if i % 2 else "#ffffff"))
    body.append('<rect x="40" y="60" width="370" height="14" rx="7" fill="#e07a6a"/>')
    # The floor and the rug she stands on.
    body.append('<rect x="0" y="900" width="680" height="310" fill="url(#floor)"/>')
    for x in range(-40, 700, 90):
        body.append('<path d="M%d,900 L%d,1210" stroke="#d99a6e" stroke-width="3" opacity="0.6"/>' % (x, x - 60))
    body.append('<ellipse cx="190" cy="1060" rx="200" ry="56" fill="url(#rug)" stroke="#f0a85a" stroke-width="5"/>')
    body.append('<ellipse cx="190" cy="1060" rx="160" ry="40" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="14 10"/>')
    # The open suitcase in the corner, its lid against the wall.
    body.append('<rect x="420" y="900" width="180" height="40" rx="10" fill="#5fc9c0" stroke="#2f948c" stroke-width="4" transform="rotate(-8 510 920)"/>'
                '<rect x="410" y="930" width="200" height="110" rx="18" fill="#7fd8d0" stroke="#2f948c" stroke-width="4"/>'
                '<rect x="430" y="944" width="160" height="26" rx="8" fill="#ffb3c7"/>'
                '<rect x="490" y="930" width="40" height="110" fill="#ffd166" opacity="0.8"/>')
    for x, y, s in ((450, 120, 16), (600, 220, 12), (470, 560, 14), (620, 760, 12), (40, 620, 12)):
        body.append(sparkle(x, y, s))
    return doc(680, 1210, "".join(body), defs)


def rail():
    """The board behind the eleven category buttons, in two columns."""
    defs = linear("g", [(0, "#fff4ee"), (1, "#ffd9c9")], 1, 0)
    body = ('<rect x="12" y="18" width="250" height="930" rx="70" fill="#e59a7a" opacity="0.35"/>'
            '<rect x="8" y="8" width="250" height="930" rx="70" fill="url(#g)" stroke="#e08a6a" stroke-width="4"/>'
            '<rect x="22" y="22" width="222" height="902" rx="58" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="12 10"/>')
    return doc(266, 950, body, defs)


def list_board():
    """The board of the item list at the right edge, open to the edge."""
    defs = linear("g", [(0, "#fffaf6"), (1, "#ffece2")], 1, 0)
    body = ('<path d="M212 16 H58 Q12 16 12 62 V948 Q12 994 58 994 H212 Z" fill="#eea98c" opacity="0.4" transform="translate(0 8)"/>'
            '<path d="M212 8 H58 Q8 8 8 58 V952 Q8 1002 58 1002 H212 Z" fill="url(#g)" stroke="#ef8f6d" stroke-width="5"/>'
            '<path d="M212 22 H62 Q22 22 22 62 V948 Q22 988 62 988 H212" fill="none" stroke="#ffcdb8" stroke-width="3" stroke-dasharray="12 10"/>')
    return doc(180, 1010, body, defs)


def thumb_track():
    return doc(14, 860, '<rect x="2" y="2" width="10" height="856" rx="5" fill="#ffe0d2" stroke="#f5b49a" stroke-width="2"/>')


def thumb():
    return doc(20, 96, '<rect x="2" y="2" width="16" height="92" rx="8" fill="#ff9f7e" stroke="#dc6f4e" stroke-width="3"/>'
                       '<path d="M7 12 V34" stroke="#ffd9c9" stroke-width="3" stroke-linecap="round"/>')


def shop_button():
    """The shortcut to the shop: a round coral button with a shopping bag and a heart."""
    defs = (linear("face", [(0, "#ffe4d8"), (1, "#ff9f7e")], 0.6, 1)
            + linear("bag", [(0, "#ffffff"), (1, "#ffd166")], 0.6, 1))
    body = ('<ellipse cx="70" cy="130" rx="46" ry="7" fill="#3a2040" opacity="0.15"/>'
            '<circle cx="70" cy="70" r="60" fill="#d6623f"/>'
            '<circle cx="70" cy="64" r="58" fill="url(#face)" stroke="#d6623f" stroke-width="5"/>'
            '<path d="M52,54 V44 A18,18 0 0 1 88,44 V54" stroke="#b5582f" stroke-width="6" fill="none" stroke-linecap="round"/>'
            '<path d="M36,52 H104 L98,102 Q97,108 90,108 H50 Q43,108 42,102 Z" fill="url(#bag)" stroke="#c98a2a" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M70,96 C56,86 54,76 62,72 C66,70 69,72 70,75 C71,72 74,70 78,72 C86,76 84,86 70,96 Z" fill="#ff6f91"/>'
            '<path d="M32,44 A42,42 0 0 1 62,16" stroke="#ffffff" stroke-width="7" fill="none" opacity="0.7" stroke-linecap="round"/>')
    return doc(140, 140, body, defs)


def notice_card():
    """The not-bought notice: a card with an empty hanger; its text is the scene file's."""
    defs = linear("c", [(0, "#ffffff"), (1, "#ffe8df")])
    body = ('<rect x="14" y="22" width="532" height="196" rx="48" fill="#d9826a" opacity="0.35"/>'
            '<rect x="10" y="10" width="532" height="196" rx="48" fill="url(#c)" stroke="#e98a6c" stroke-width="6"/>'
            '<rect x="24" y="24" width="504" height="168" rx="38" fill="none" stroke="#ffc9b6" stroke-width="3" stroke-dasharray="12 10"/>'
            '<circle cx="96" cy="108" r="56" fill="#ffe4d8" stroke="#f0a58a" stroke-width="4"/>'
            '<path d="M96,84 q0,-14 10,-14 q10,0 10,10 q0,8 -10,12 v8 M60,130 L96,100 L132,130 Z" stroke="#c96a4e" stroke-width="6" '
            'fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M40,60 A40,40 0 0 1 70,36" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round"/>')
    return doc(552, 226, body, defs)
