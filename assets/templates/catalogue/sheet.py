"""The catalogue sheet: for every item of the shop its shelf picture, its list icon on the travel
dress-up screen and the heroine wearing it, side by side, four items a line, with the source row
they are all drawn from."""

from heroine.sheet import Sheet, figure

from .items import SHELF_SIZE, items

PER_LINE = 4
ICON = 130
GIRL_W, GIRL_H = 170, 250      # the window on her full figure, drawn at GIRL_SCALE
GIRL_SCALE = 0.62
PAD = 10
CELL_W = PAD + SHELF_SIZE + PAD + ICON + PAD + GIRL_W + PAD
CELL_H = 22 + GIRL_H + PAD
TOP = 70


def _text(x, y, text, size=15, weight="normal", colour="#5a3d5c"):
    return ('<text x="%g" y="%g" font-family="Noto Sans" font-size="%d" font-weight="%s" fill="%s">%s</text>'
            % (x, y, size, weight, colour, text))


def _cell(s, item, x, y):
    s.body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="#ffffff" stroke="#f1c6da" stroke-width="2"/>'
                  % (x, y, CELL_W - PAD, CELL_H - 4))
    s.body.append(_text(x + PAD, y + 18, "%s %d  ·  %s  %s" % (item.category, item.number, item.source(),
                                                               item.row.get("colour", ""))))
    top = y + 24
    s.use(item.shelf, x + PAD, top + (GIRL_H - SHELF_SIZE) / 2, 1)
    s.use(item.icon, x + 2 * PAD + SHELF_SIZE, top + (GIRL_H - ICON) / 2, 1)
    # Her figure, moved so that the square the icon shows is in the middle of the window.
    vx, vy, side = item.view
    gx = x + 3 * PAD + SHELF_SIZE + ICON
    s.body.append('<svg x="%g" y="%g" width="%d" height="%d" overflow="hidden">' % (gx, top, GIRL_W, GIRL_H))
    s.body.append('<rect width="100%" height="100%" rx="10" fill="#fff1f7"/>')
    cx = (vx + side / 2) * GIRL_SCALE
    cy = (vy + side / 2) * GIRL_SCALE
    figure(s, "travel", "full", item.wearing, GIRL_W / 2 - cx, min(0, max(GIRL_H - 800 * GIRL_SCALE, GIRL_H / 2 - cy)),
           GIRL_SCALE)
    s.body.append("</svg>")


def sheet(uri):
    s = Sheet(uri)
    catalogue = items()
    for i, item in enumerate(catalogue):
        _cell(s, item, 20 + (i % PER_LINE) * CELL_W, TOP + (i // PER_LINE) * CELL_H)
    lines = (len(catalogue) + PER_LINE - 1) // PER_LINE
    width, height = 40 + PER_LINE * CELL_W, TOP + lines * CELL_H + 20
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            '<defs>%s</defs><rect width="100%%" height="100%%" fill="#fff7fb"/>%s%s</svg>'
            % (width, height, "".join(s.defs),
               _text(20, 46, "The catalogue: shelf picture, travel wardrobe icon and the heroine wearing it", 30, "bold",
                     "#b04a7a"),
               "".join(s.body)))
