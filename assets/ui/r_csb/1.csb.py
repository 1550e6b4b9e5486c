# The luggage screen's UI. Two spaces matter:
#   UI space: the 680 x 1210 design, origin bottom left.
#   case space: the children of the suitcase "xingli"/"xiangzi", a node of 421 x 405 anchored at
#   its middle (210.5, 202.5), placed on "xingli" at (0, 0); "xingli" stands at CASE_AT, so a case
#   point (x, y) is the UI point (x, y + CASE_AT[1] - 202.5) until the closed case moves 120 right.
# The grid's cells in case space: columns 75..167..256.5..343.5, rows (top to bottom)
# 313.5..232.5..158.5..91.5; the screen places the packed items at the cells' middles.
import math

CASE_AT = (210.5, 450)
CASE_MIDDLE = (210.5, 202.5)
UI_DY = CASE_AT[1] - CASE_MIDDLE[1]
COLUMNS = [75, 167, 256.5, 343.5]
ROWS = [313.5, 232.5, 158.5, 91.5]

# Shelf items by tag, in UI space: picture, and where each rests on the wall shelf (the top board
# carries the tall and square things, the lower one the flat and small ones).
# The top row keeps clear of the button column in the upper left corner.
ITEMS = {1: (524, 1000), 2: (123, 792), 3: (489, 792), 4: (329, 792),
         5: (202, 1000), 6: (620, 1000), 7: (378, 1000), 8: (603, 792)}

# The zipper: three sides of the lid, hinge on the right. Opening runs from the lower right corner
# round the left to the upper right; closing runs the trace upside down (the screen mirrors it).
# The pull of "r_csb/1_liantou_animate.csb" (opening) and "r_csb/1_liantou2_animate.csb" (closing,
# drawn where the case stood, the screen adds it 120 to the right) travels these corners in UI space
# in 2.1 s, turning its tab down, left, up; move them together.
ZIP_CORNERS = [(348.6, 82.6), (62.5, 82.6), (62.5, 322.4), (348.6, 322.4)]
ZIP_DOTS = 17


def zip_dots():
    # Evenly along the three sides, first dot at the pull, last at the far end.
    lengths = [math.dist(a, b) for a, b in zip(ZIP_CORNERS, ZIP_CORNERS[1:])]
    total = sum(lengths)
    dots = []
    for i in range(ZIP_DOTS):
        d = total * i / (ZIP_DOTS - 1)
        for (a, b), length in zip(zip(ZIP_CORNERS, ZIP_CORNERS[1:]), lengths):
            if d <= length + 1e-6:
                t = d / length
                dots.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                break
            d -= length
    return [[round(x - CASE_MIDDLE[0], 1), round(y - CASE_MIDDLE[1], 1)] for x, y in dots]


def cell_highlights():
    cells = []
    for row in range(1, 4):
        for column in range(1, 4):
            w = COLUMNS[column] - COLUMNS[column - 1]
            h = ROWS[row - 1] - ROWS[row]
            x = (COLUMNS[column] + COLUMNS[column - 1]) / 2
            y = (ROWS[row] + ROWS[row - 1]) / 2 + UI_DY
            cells.append({"type": "Sprite", "name": "ge", "tag": column + 3 * row - 3,
                          "file": "r_2/xingli/gege.png", "position": [x, y],
                          "scale": [round((w - 6) / 84, 3), round((h - 6) / 64, 3)]})
    return cells


def sprite(name, file, x, y, **more):
    node = {"type": "Sprite", "name": name, "file": file, "position": [x, y]}
    node.update(more)
    return node


suitcase = {
    "type": "Node", "name": "xiangzi", "size": [421, 405], "anchor": [0.5, 0.5], "position": [0, 0],
    "children": [
        sprite("xiangzi", "r_2/xingli/xiangzi_ti.png", *CASE_MIDDLE),
        {"type": "Node", "name": "wupin1"},
        # The divider; its lift loop "la" sits on its top edge, above the grid, so nothing packed
        # on the divider half covers it.
        sprite("geceng", "r_2/xingli/xiangzi_geceng.png", 209, 202.5, children=[
            sprite("la", "r_2/xingli/xiangzi_geceng_la.png", 144, 238)]),
        {"type": "Node", "name": "wupin2"},
        sprite("kai", "r_2/xingli/xiangzi_kai.png", 517.5, 202.5),
        sprite("guan", "r_2/xingli/xiangzi_guan.png", *CASE_MIDDLE),
        sprite("lalian", "r_2/xingli/xiangzi_lalian.png", *CASE_MIDDLE),
        # The slider sits on the track; the heart tab hangs below it.
        sprite("liantou", "r_2/xingli/xiangzi_liantou.png", *ZIP_CORNERS[0], anchor=[0.5, 0.833]),
    ],
}

packing = {
    "type": "Node", "name": "xingli", "position": list(CASE_AT),
    "children": [
        sprite("jiazi", "r_2/xingli/xingli_jiazi.png", 340 - CASE_AT[0], 911 - CASE_AT[1]),
        # The shelf node sits so that its children are placed in UI space.
        {"type": "Node", "name": "wupin", "position": [-CASE_AT[0], -CASE_AT[1]],
         "children": [sprite("wupin_%d" % tag, "r_2/xingli/wupin_%d.png" % tag, x, y, tag=tag)
                      for tag, (x, y) in sorted(ITEMS.items())]},
        suitcase,
    ],
}

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            packing,
            {"type": "Node", "name": "gege", "children": cell_highlights()},
            {"type": "Node", "name": "jindu", "position": list(CASE_AT),
             "children": [sprite("dian", "r_2/xingli/lalian_dian.png", x, y, opacity=1) for x, y in zip_dots()]},
            # The heroine (heroine/pictures.py, luggage_girl): the case's handle and the checklist in her hands.
            sprite("ren", "r_2/xingli/ren.png", 340, 440, children=[
                sprite("xiangzi", "r_2/xingli/ren_xiangzi.png", 78, 152),
                sprite("qingdan", "r_2/xingli/ren_qingdan.png", 222, 235),
            ]),
            sprite("duihua", "r_2/xingli/duihua.png", 340, 925, children=[
                {"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 30,
                 "textColor": [106, 74, 122, 255], "dimensions": [400, 150], "hAlign": "center",
                 "vAlign": "center", "position": [230, 128]},
            ]),
            sprite("xinfeng", "r_2/xingli/xinfeng.png", 560, 250),
        ],
    },
}
