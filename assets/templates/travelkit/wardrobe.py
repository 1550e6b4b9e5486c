"""The travel dress-up screen's eleven categories as pictures: the list icon of every item (the item
cut from the girl's own pictures, on a tile of its category's colour) and the category buttons
(item 1 of the category in a round button). Icon n of a category is item n of the travel
wardrobe, so an icon always shows what a tap puts on her.
"""

from heroine import clothes, face, hair
from heroine import wardrobe as wd

from .svgkit import round_button, tile, window

UI = "r_5/huanzhuang/ui/"
HAIR_UI = "r_5/huazhuang/ui/"


def _hair_parts(row):
    style, colour, accent = row
    return hair.hair(style, colour, accent, "back", False), hair.hair(style, colour, accent, "front", False)


def bare_face():
    """Her head with the natural features (as the scene files show her before any makeup)."""
    return [face.head(False), face.eyes(*face.LENSES[0]), face.liner(None), face.brows(), face.lips(None)]


def with_head(row, extra=()):
    back, front = _hair_parts(row)
    return [back] + bare_face() + [front] + list(extra)


def on_head(draw):
    return lambda row: with_head(wd.TRAVEL_HAIR[0], [draw(row)])


# Category name (the button, the shop's key), icon prefix, items, the pictures of item `row`, the
# square of the frame the icon shows (x, y, side), tile colour and outline, button fill, light, dark.
CATEGORIES = [
    ("yanjing", UI + "r_yanjing_", wd.GLASSES, on_head(clothes.glasses), (40, 80, 220),
     "#e4f4ff", "#8fc3ea", "#8fd0ff", "#e0f3ff", "#4a8fc9"),
    ("erhuan", UI + "r_erzhui_", wd.TRAVEL_EARRINGS, lambda r: [clothes.earrings(r)], (22, 206, 70),
     "#ffe9f1", "#f0a9c4", "#ffadc9", "#ffe6ef", "#d2668f"),
    ("xianglian", UI + "r_xianglian_", wd.NECKLACES, lambda r: [clothes.necklace(r)], (95, 280, 110),
     "#fff4d6", "#e8c66c", "#ffd77a", "#fff3cc", "#c99a2a"),
    ("shouzhuo", UI + "r_shouzhuo_", wd.BRACELETS, lambda r: [clothes.bracelet(r)], (40, 451, 64),
     "#f0e8ff", "#b9a2ea", "#c3abf5", "#efe7ff", "#7f63cf"),
    ("lianyiqun", UI + "r_qunzi_", wd.DRESSES, lambda r: [clothes.dress(r)], (-55, 284, 410),
     "#ffe6ee", "#f09bb8", "#ff9fbe", "#ffe3ec", "#cf5f86"),
    ("shangyi", UI + "r_shangyi_", wd.TRAVEL_TOPS, lambda r: [clothes.top(r)], (27, 284, 246),
     "#ffeede", "#f0b27f", "#ffb98a", "#ffeadb", "#d27a45"),
    ("xiayi", UI + "r_xiayi_", wd.TRAVEL_BOTTOMS, lambda r: [clothes.bottom(r)], (-12, 406, 325),
     "#e0efff", "#93b9e6", "#9cc4ff", "#ddebff", "#4d84c9"),
    ("waitao", UI + "r_waitao_", wd.COATS, lambda r: [clothes.coat(r, back=True), clothes.coat(r)],
     (-72, 228, 445), "#e4f8ef", "#8fd3b0", "#8fe0bc", "#e0f8ec", "#3f9f76"),
    ("xiezi", UI + "r_xie_", wd.TRAVEL_SHOES, lambda r: [clothes.shoes(r)], (87, 657, 126),
     "#efe6ff", "#b3a0e6", "#b9a2f5", "#e9e0ff", "#7a5fcf"),
    ("toufa", HAIR_UI + "r_toufa_", wd.TRAVEL_HAIR, with_head, (20, 40, 260),
     "#e6f7f7", "#86cfcf", "#7fd8d4", "#dcf7f5", "#2f9a96"),
    ("toushi", UI + "r_toushi_", wd.HEAD_ORNAMENTS, on_head(clothes.head_ornament), (35, 0, 232),
     "#fff0e4", "#f0bb8f", "#ffc59b", "#fff0e2", "#d9864a"),
]

ICON_BOX = (15, 11, 100)      # where the item sits on its 130 x 130 tile
BUTTON_BOX = (12, 7, 92)      # and in the round button (116 units across)


def icon_pictures():
    out = []
    for _name, prefix, rows, pictures, view, fill, line, *_ in CATEGORIES:
        for n, row in enumerate(rows, start=1):
            out.append(("%s%d.png" % (prefix, n), tile(window(pictures(row), view, ICON_BOX), fill, line)))
    return out


def button_pictures():
    return [(UI + "r_btn_%s.png" % name, round_button(window(pictures(rows[0]), view, BUTTON_BOX), bfill, blight, bdark))
            for name, _prefix, rows, pictures, view, _f, _l, bfill, blight, bdark in CATEGORIES]
