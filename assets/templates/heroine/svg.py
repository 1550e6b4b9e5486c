"""Small SVG writing helpers: colours, soft gradients, patterns, paths and a picture canvas.

Coordinates are those of the full figure (300 x 800 units, y down, the girl's middle at x = 150);
a picture shows one rectangle of that frame, at scale 1 (full figure) or 2 (the close-up).
"""

import math
import re


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(colour, t=0.35):
    # Outlines are the fill in a deeper, slightly warmer shade, never black.
    return mix(colour, "#4a2038", t)


def lighter(colour, t=0.45):
    return mix(colour, "#ffffff", t)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def smooth_path(points, closed=True):
    """A smooth path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points) + (" Z" if closed else "")
    out = ["M%s,%s" % (fmt(points[0][0]), fmt(points[0][1]))]
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        out.append("C%s,%s %s,%s %s,%s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1])))
    return " ".join(out) + (" Z" if closed else "")


def mirror_x(points, cx=150):
    return [(2 * cx - x, y) for x, y in points]


def both_sides(left_points, cx=150):
    """A closed outline from its left half (top to bottom), mirrored about the middle."""
    return left_points + list(reversed(mirror_x(left_points, cx)))


def offset_polyline(centre, widths):
    """The outline of a tapered band along a polyline: the left edge, then the right edge back."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        if i == 0:
            dx, dy = centre[1][0] - x, centre[1][1] - y
        elif i == n - 1:
            dx, dy = x - centre[i - 1][0], y - centre[i - 1][1]
        else:
            dx, dy = centre[i + 1][0] - centre[i - 1][0], centre[i + 1][1] - centre[i - 1][1]
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        w = widths[i] / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left, right


class Canvas:
    """One picture: a rectangle (x0, y0, x1, y1) of the figure frame drawn at a scale."""

    def __init__(self, frame, scale=1, stroke=3.0):
        self.frame = frame
        self.scale = scale
        self.sw = stroke / scale          # outline width in frame units; stroke is in pixels
        self.defs = []
        self.body = []
        self._ids = {}

    def uid(self, kind):
        self._ids[kind] = self._ids.get(kind, 0) + 1
        return "%s%d" % (kind, self._ids[kind])

    def add(self, text):
        self.body.append(text)

    # ---- paints
    def soft(self, colour, angle="tl", amount=0.32):
        """A gradient fill: light from the top left, the plain colour further down."""
        key = ("soft", colour, angle, amount)
        if key in self._ids:
            return self._ids[key]
        gid = self.uid("g")
        x2, y2 = {"tl": ("0.6", "1"), "down": ("0", "1"), "up": ("0", "0")}[angle]
        y1 = "1" if angle == "up" else "0"
        self.defs.append('<linearGradient id="%s" x1="0" y1="%s" x2="%s" y2="%s">'
                         '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>'
                         % (gid, y1, x2, y2, lighter(colour, amount), colour, mix(colour, darker(colour, 0.3), 0.5)))
        self._ids[key] = "url(#%s)" % gid
        return self._ids[key]

    def radial(self, inner, outer=None, inner_opacity=1.0, outer_opacity=0.0, cx="50%", cy="50%", r="50%"):
        gid = self.uid("r")
        outer = outer or inner
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                         % (gid, cx, cy, r, inner, fmt(inner_opacity), outer, fmt(outer_opacity)))
        return "url(#%s)" % gid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("l")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def pattern(self, kind, colour, size=18, background=None):
        """A repeating print over a garment (stripes, dots, hearts, stars, checks, flowers)."""
        if kind in (None, "plain"):
            return None
        pid = self.uid("p")
        s = size
        bg = '<rect width="%s" height="%s" fill="%s"/>' % (fmt(s), fmt(s), background) if background else ""
        c = colour
        motif = {
            "stripes": '<rect width="%s" height="%s" fill="%s"/>' % (fmt(s), fmt(s * 0.4), c),
            "vstripes": '<rect width="%s" height="%s" fill="%s"/>' % (fmt(s * 0.4), fmt(s), c),
            "dots": '<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="0" cy="0" r="%s" fill="%s"/>'
                    '<circle cx="%s" cy="0" r="%s" fill="%s"/><circle cx="0" cy="%s" r="%s" fill="%s"/>'
                    '<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                    % (fmt(s / 2), fmt(s / 2), fmt(s * 0.16), c, fmt(s * 0.16), c, fmt(s), fmt(s * 0.16), c,
                       fmt(s), fmt(s * 0.16), c, fmt(s), fmt(s), fmt(s * 0.16), c),
            "hearts": '<path d="%s" fill="%s"/>' % (heart_path(s / 2, s / 2, s * 0.32), c),
            "stars": '<path d="%s" fill="%s"/>' % (star_path(s / 2, s / 2, s * 0.34, s * 0.15), c),
            "checks": '<rect width="%s" height="%s" fill="%s" opacity="0.55"/><rect width="%s" height="%s" '
                      'fill="%s" opacity="0.55"/>' % (fmt(s / 2), fmt(s), c, fmt(s), fmt(s / 2), c),
            "flowers": flower_svg(s / 2, s / 2, s * 0.3, c, "#fff6b0"),
            "zigzag": '<path d="M0,%s L%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s"/>'
                      % (fmt(s * 0.7), fmt(s / 2), fmt(s * 0.3), fmt(s), fmt(s * 0.7), c, fmt(s * 0.14)),
        }[kind]
        self.defs.append('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">%s%s</pattern>'
                         % (pid, fmt(s), fmt(s), bg, motif))
        return "url(#%s)" % pid

    # ---- shapes
    def path(self, d, fill="none", stroke=None, width=None, opacity=None, extra=""):
        attrs = ['d="%s"' % d, 'fill="%s"' % fill]
        if stroke:
            attrs.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                         % (stroke, fmt(width if width is not None else self.sw)))
        if opacity is not None:
            attrs.append('opacity="%s"' % fmt(opacity))
        self.add("<path %s%s/>" % (" ".join(attrs), extra))

    def shape(self, d, colour, pattern=None, outline=True, shade="tl", pattern_opacity=1.0):
        """A garment piece: soft fill, an optional print, a darker outline."""
        self.path(d, fill=self.soft(colour, shade))
        if pattern:
            self.path(d, fill=pattern, opacity=pattern_opacity)
        if outline:
            self.path(d, stroke=darker(colour), width=self.sw)

    def circle(self, cx, cy, r, fill, stroke=None, width=None, opacity=None):
        extra = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width or self.sw)) if stroke else ""
        op = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, extra, op))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=None, opacity=None, rotate=0):
        extra = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width or self.sw)) if stroke else ""
        op = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        rot = ' transform="rotate(%s %s %s)"' % (fmt(rotate), fmt(cx), fmt(cy)) if rotate else ""
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s%s/>'
                 % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, extra, op, rot))

    def ball(self, cx, cy, r, colour, outline=True):
        """A round bead or pompom: gradient, outline, highlight."""
        self.circle(cx, cy, r, self.soft(colour, amount=0.45), darker(colour) if outline else None,
                    width=min(self.sw, r * 0.35))
        self.circle(cx - r * 0.35, cy - r * 0.38, r * 0.28, "#ffffff", opacity=0.75)

    def highlight(self, d, opacity=0.45):
        self.path(d, fill="#ffffff", opacity=opacity)

    def group(self, inner, transform):
        self.add('<g transform="%s">%s</g>' % (transform, inner))

    def svg(self):
        x0, y0, x1, y1 = self.frame
        w, h = x1 - x0, y1 - y0
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
                '<defs>%s</defs>%s</svg>'
                % (round(w * self.scale), round(h * self.scale), fmt(x0), fmt(y0), fmt(w), fmt(h),
                   "".join(self.defs), "".join(self.body)))


def heart_path(cx, cy, r):
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % (fmt(cx), fmt(cy + r * 0.9),
               fmt(cx - r * 1.6), fmt(cy - r * 0.1), fmt(cx - r * 0.8), fmt(cy - r * 1.3), fmt(cx), fmt(cy - r * 0.45),
               fmt(cx + r * 0.8), fmt(cy - r * 1.3), fmt(cx + r * 1.6), fmt(cy - r * 0.1), fmt(cx), fmt(cy + r * 0.9)))


def star_path(cx, cy, r, inner, points=5, rotate=-90):
    p = []
    for i in range(points * 2):
        a = math.radians(rotate + i * 180.0 / points)
        rr = r if i % 2 == 0 else inner
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in p) + " Z"


def flower_svg(cx, cy, r, petal, centre):
    out = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                   % (fmt(cx + r * 0.55 * math.cos(a)), fmt(cy + r * 0.55 * math.sin(a)), fmt(r * 0.48), petal))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx), fmt(cy), fmt(r * 0.32), centre))
    return "".join(out)


# ---- placing a picture inside another -------------------------------------------------------------

OPENING = re.compile(r'^<svg [^>]*viewBox="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)"[^>]*>')


def _prefixed(svg, prefix):
    svg = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), svg)
    svg = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), svg)
    return re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), svg)


def placed(svg, prefix):
    """A picture as a nested <svg> at its own rectangle of the frame (ids given a prefix)."""
    match = OPENING.match(svg.strip())
    if not match:
        raise ValueError("a picture without a viewBox cannot be placed in the frame")
    x, y, w, h = match.groups()
    body = svg.strip()[match.end():]
    return _prefixed('<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s" overflow="visible">'
                     % (x, y, w, h, x, y, w, h) + body, prefix)
