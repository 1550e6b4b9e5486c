# The shop's category strip along the right edge: one round button per category, named like the
# category, in one group "tool1" of "tool", on a rounded backing "bg".
CATEGORIES = ["lianyiqun", "shangyi", "xiayi", "waitao", "shouzhuo", "xianglian", "erhuan", "toushi",
              "yanjing", "xiezi"]
X = 612
TOP = 1010
STEP = 97

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "r_4/fenlei_bg.png", "position": [X, TOP - STEP * 4.5]},
            {"type": "Node", "name": "tool", "children": [
                {"type": "Node", "name": "tool1", "children": [
                    {"type": "Sprite", "name": name, "tag": i + 1, "file": "r_4/fenlei/%s.png" % name,
                     "position": [X, TOP - STEP * i]}
                    for i, name in enumerate(CATEGORIES)
                ]},
            ]},
        ],
    },
}
