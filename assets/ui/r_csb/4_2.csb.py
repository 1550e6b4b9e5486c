# The shop's display "kuang": a cabinet of 2 x 4 cubbies, one group per category named like the
# category (in the order of the catalogue), each item a picture tagged with its number. An item's
# first child is its price tag, whose first child is the price label. The button "zhuangban" (back
# to the travel dress-up screen) sits in the bottom-left corner.
CATEGORIES = [("lianyiqun", 8), ("shangyi", 8), ("xiayi", 8), ("waitao", 8), ("shouzhuo", 8),
              ("xianglian", 8), ("erhuan", 8), ("toushi", 8), ("yanjing", 4), ("xiezi", 8)]
CABINET = (272, 500)        # centre of the cabinet picture (500 x 840) in the design
CABINET_SCALE = 0.9
COLUMNS = [130, 370]        # cubby centres in the cabinet's own space
ROWS = [600, 420, 240, 60]  # the floor of each cubby, top row first
ITEM_SCALE = 0.84


def item(category, number):
    column = COLUMNS[(number - 1) % 2]
    floor = ROWS[(number - 1) // 2]
    return {
        "type": "Sprite", "name": category, "tag": number, "file": "r_4/wupin/%s_%d.png" % (category, number),
        "position": [column, floor + 82], "scale": ITEM_SCALE,
        "children": [
            {"type": "Sprite", "name": "biaoqian", "file": "r_4/biaoqian.png", "position": [150, 10],
             "scale": 1 / ITEM_SCALE,
             "children": [
                 {"type": "NumberLabel", "name": "jiage", "text": "0", "charMap": "r_4/num_jiage.png",
                  "itemWidth": 20, "itemHeight": 30, "startChar": "0", "position": [84, 25]},
             ]},
        ],
    }


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "kuang", "file": "r_4/kuang.png", "position": list(CABINET), "scale": CABINET_SCALE,
             "children": [
                 {"type": "Node", "name": category, "size": [500, 840],
                  "children": [item(category, n) for n in range(1, count + 1)]}
                 for category, count in CATEGORIES
             ]},
            {"type": "Sprite", "name": "zhuangban", "file": "r_4/zhuangban.png", "position": [80, 62]},
        ],
    },
}
