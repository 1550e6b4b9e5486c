"""Small helpers for the vanity's pictures: a document, tilted tools, soft fills and outlines.

Coordinates are SVG ones (y down, one unit = one pixel of the picture). Outlines are the fill in a
deeper shade (never black), light comes from the top left.
"""

import math
import re

from heroine.svg import darker, fmt, heart_path, lighter, mix, star_path  # noqa: F401 (re-exported)


class Doc:
    """One picture: a width, a height, gradient definitions and shapes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body = [], []
        self._n = 0

    def uid(self, kind="g"):
        self._n += 1
        return "%s%d" % (kind, self._n)

    def add(self, text):
        self.body.append(text)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0.6, y2=1):
        gid = self.uid("l")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a)) for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def soft(self, colour, amount=0.4):
        """Light from the top left, the plain colour lower down."""
        return self.linear([(0, lighter(colour, amount), 1), (1, colour, 1)])

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a)) for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), s))
        return "url(#%s)" % gid

    def embed(self, svg_text, prefix):
        """The shapes of another picture whose viewBox is this picture's coordinate system; its ids
        get a prefix so that they cannot clash with ours."""
        inner = re.sub(r"^<svg[^>]*>", "", svg_text.strip())
        inner = re.sub(r"</svg>$", "", inner)
        inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), inner)
        inner = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), inner)
        self.body.append(inner)

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>'
                % (self.width, self.height, self.width, self.height, "".join(self.defs), "".join(self.body)))


def attrs(fill=None, stroke=None, width=3.0, opacity=None, extra=""):
    out = ['fill="%s"' % (fill or "none")]
    if stroke:
        out.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(width)))
    if opacity is not None:
        out.append('opacity="%s"' % fmt(opacity))
    if extra:
        out.append(extra)
    return " ".join(out)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), attrs(**kw))


def circle(cx, cy, r, **kw):
    return ellipse(cx, cy, r, r, **kw)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), attrs(**kw))


def poly(points):
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points) + " Z"


def tilted(tip, end):
    """A transform that puts a tool drawn along +y (its tip at the origin) with its tip at `tip`
    and its axis pointing at `end`; also returns the length from tip to end."""
    dx, dy = end[0] - tip[0], end[1] - tip[1]
    length = math.hypot(dx, dy)
    angle = -math.degrees(math.asin(dx / length))
    return 'transform="translate(%s %s) rotate(%s)"' % (fmt(tip[0]), fmt(tip[1]), fmt(angle)), length


def group(transform, shapes):
    return "<g %s>%s</g>" % (transform, "".join(shapes))


def shine(x, y0, y1, width=3.0, opacity=0.65):
    """The highlight line along the lit (left) side of a barrel."""
    return path("M%s,%s L%s,%s" % (fmt(x), fmt(y0), fmt(x), fmt(y1)), stroke="#ffffff", width=width, opacity=opacity)


def sparkle(cx, cy, r, colour="#ffffff", opacity=0.9):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z"
         % (fmt(cx), fmt(cy - r), fmt(cx + k), fmt(cy - k), fmt(cx + r), fmt(cy), fmt(cx + k), fmt(cy + k),
            fmt(cx), fmt(cy + r), fmt(cx - k), fmt(cy + k), fmt(cx - r), fmt(cy), fmt(cx - k), fmt(cy - k),
            fmt(cx), fmt(cy - r)))
    return path(d, fill=colour, opacity=opacity)
