"""Placing the heroine's pictures inside other pictures, and the two frames they are shown in: a
rounded tile (list icons) and a round candy button (category buttons).

The heroine's pictures have their part's rectangle of her frame as their viewBox, so several of
them stacked in one box with the frame's coordinates line up as they do on her.
"""

from heroine.svg import placed


def window(pictures, view, box):
    """The square `view` (x, y, side, in frame units) of the stacked pictures, shown in `box`
    (x, y, side, in the outer picture's units)."""
    vx, vy, vs = view
    bx, by, bs = box
    inner = "".join(placed(p, "w%d_" % i) for i, p in enumerate(pictures))
    return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g" preserveAspectRatio="xMidYMid meet">'
            '%s</svg>' % (bx, by, bs, bs, vx, vy, vs, vs, inner))


def tile(art, fill, line, size=130):
    """A list icon: a rounded tile with a soft gradient of its category's colour and `art` on it."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
            '<defs><linearGradient id="tile" x1="0.2" y1="0" x2="0.6" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{fill}"/></linearGradient></defs>'
            '<rect x="7" y="11" width="{i}" height="{i}" rx="28" fill="{line}" opacity="0.45"/>'
            '<rect x="7" y="5" width="{i}" height="{i}" rx="28" fill="url(#tile)" stroke="{line}" stroke-width="4"/>'
            '<path d="M22 30 Q24 18 38 16" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"/>'
            '{art}</svg>').format(s=size, i=size - 14, fill=fill, line=line, art=art)


def round_button(art, fill, light, dark, size=112):
    """A round candy button (darker base, light from the top left) with `art` in its face."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 116 116">'
            '<defs><linearGradient id="face" x1="0.2" y1="0" x2="0.6" y2="1">'
            '<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{fill}"/></linearGradient>'
            '<clipPath id="inside"><circle cx="58" cy="53" r="44"/></clipPath></defs>'
            '<ellipse cx="58" cy="108" rx="38" ry="6" fill="#3a2040" opacity="0.15"/>'
            '<circle cx="58" cy="58" r="50" fill="{dark}"/>'
            '<circle cx="58" cy="53" r="48" fill="url(#face)" stroke="{dark}" stroke-width="4"/>'
            '<g clip-path="url(#inside)">{art}</g>'
            '<path d="M27 38 A36 36 0 0 1 56 18" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" fill="none" '
            'stroke-linecap="round"/></svg>').format(s=size, fill=fill, light=light, dark=dark, art=art)
