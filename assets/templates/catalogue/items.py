"""The catalogue's rows, in the order of the game's catalogue, and the shop's pictures drawn from
them: the shelf picture of every item and the category buttons of the shop's strip."""

from heroine import clothes, wardrobe as wd
from heroine.sheet import TOP_BAND_UNDER_COAT, travel_dress, travel_top
from travelkit import wardrobe as travel
from travelkit.svgkit import round_button, window

SHELF = "r_4/wupin/"
BUTTONS = "r_4/fenlei/"
WORN = "r_5/huanzhuang/ren/"
SHELF_SIZE = 176
SHELF_BOX = (10, 2, 156)       # where the item sits in its shelf picture (x, y, side)
BUTTON_SIZE = 104


def _coat(n):
    files = dict(travel_top(1), waitao="r_waitaoqian_%d.png" % n, waitao_hou="r_waitaohou_%d.png" % n)
    files["@band"] = TOP_BAND_UNDER_COAT.get(n)
    return files


def _one(part, prefix):
    return lambda n: {part: "%s%d.png" % (prefix, n)}


# Shop category, the wardrobe table it sells (name for the manifest, rows), the picture of the
# garment she wears (its front piece) and the parts the heroine sheet sets to show her wearing it.
SHOP = [
    ("lianyiqun", "DRESSES", wd.DRESSES, "r_qunziqian_", travel_dress),
    ("shangyi", "TRAVEL_TOPS", wd.TRAVEL_TOPS, "r_syqian_", travel_top),
    ("xiayi", "TRAVEL_BOTTOMS", wd.TRAVEL_BOTTOMS, "r_xy_", _one("xiayi", "r_xy_")),
    ("waitao", "COATS", wd.COATS, "r_waitaoqian_", _coat),
    ("shouzhuo", "BRACELETS", wd.BRACELETS, "r_shouzhuo_", _one("shuozhou", "r_shouzhuo_")),
    ("xianglian", "NECKLACES", wd.NECKLACES, "r_xianglian_", _one("xianglian", "r_xianglian_")),
    ("erhuan", "TRAVEL_EARRINGS", wd.TRAVEL_EARRINGS, "r_erzhui_", _one("erhuan", "r_erzhui_")),
    ("toushi", "HEAD_ORNAMENTS", wd.HEAD_ORNAMENTS, "r_toushi_", _one("toushi", "r_toushi_")),
    ("yanjing", "GLASSES", wd.GLASSES, "r_yanjing_", _one("yanjing", "r_yanjing_")),
    ("xiezi", "TRAVEL_SHOES", wd.TRAVEL_SHOES, "r_xie_", _one("xiezi", "r_xie_")),
]

# The travel dress-up screen's drawing of each category: icon prefix, pictures of a row, the square
# of her frame that icons show, and the colours of its round button.
DRAWN = {c[0]: c for c in travel.CATEGORIES}

# Where the shelf shows a piece otherwise than its icon: a coat closer up, and what she wears on her
# head on its own, as it lies in the shop (the icons show it on her head). Pictures and square.
SHELF_CUTS = {
    "waitao": (DRAWN["waitao"][3], (-46, 266, 392)),
    "yanjing": (lambda r: [clothes.glasses(r)], (62, 119, 176)),
    "toushi": (lambda r: [clothes.head_ornament(r)], (20, -50, 260)),
}


def colours(row):
    """The colours of a row, its main colour first, each once."""
    found = []

    def visit(value):
        if isinstance(value, str) and value.startswith("#") and value not in found:
            found.append(value)
        elif isinstance(value, (list, tuple)):
            for v in value:
                visit(v)
    visit(row.get("colour"))
    for key in sorted(row):
        visit(row[key])
    return found


class Item:
    def __init__(self, category, table, number, row, worn_prefix, wearing):
        _name, icon_prefix, _rows, pictures, view, *_ = DRAWN[category]
        self.category, self.table, self.number, self.row = category, table, number, row
        self.pictures, self.view = pictures, view
        self.shelf_pictures, self.shelf_view = SHELF_CUTS.get(category, (pictures, view))
        self.shelf = "%s%s_%d.png" % (SHELF, category, number)
        self.icon = "%s%d.png" % (icon_prefix, number)
        self.worn = "%s%s%d.png" % (WORN, worn_prefix, number)
        self.wearing = wearing(number)

    def source(self):
        return "%s[%d]" % (self.table, self.number)


def items():
    return [Item(category, table, n, row, worn, wearing)
            for category, table, rows, worn, wearing in SHOP
            for n, row in enumerate(rows, start=1)]


def shelf_picture(item):
    """The piece standing in its cubby, cut from the pictures she wears (mostly as its list icon
    shows it, bigger), on a soft shadow."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
            '<ellipse cx="{c}" cy="{f}" rx="58" ry="8" fill="#6a3a5a" opacity="0.14"/>{art}</svg>'
            .format(s=SHELF_SIZE, c=SHELF_SIZE / 2, f=SHELF_SIZE - 10,
                    art=window(item.shelf_pictures(item.row), item.shelf_view, SHELF_BOX)))


def button_picture(category):
    """A category button of the shop's strip: item 1 of the category in a round candy button, the
    travel dress-up screen's button of the same category at the strip's size."""
    _name, _prefix, rows, pictures, view, _f, _l, fill, light, dark = DRAWN[category]
    return round_button(window(pictures(rows[0]), view, travel.BUTTON_BOX), fill, light, dark, size=BUTTON_SIZE)


def pictures():
    return ([(item.shelf, shelf_picture(item)) for item in items()]
            + [(BUTTONS + "%s.png" % category, button_picture(category)) for category, *_ in SHOP])


def manifest():
    """Where every item's pictures come from: one source row and its colours."""
    return {"items": [{"type": item.category, "index": item.number, "source": item.source(),
                       "colours": colours(item.row), "shelf": item.shelf, "icon": item.icon, "worn": item.worn}
                      for item in items()]}
