# The travel dress-up screen's category panel at the right edge: a board with the eleven category
# buttons in two columns in the group "tool" / "tool1". When a list opens the panel steps right,
# under the list board.
UI = "r_5/huanzhuang/ui/"
CATEGORIES = ["lianyiqun", "shangyi", "xiayi", "waitao", "xiezi", "toufa", "toushi", "yanjing", "erhuan", "xianglian",
              "shouzhuo"]
COLUMNS = (485, 605)
TOP, STEP = 1000, 158
CENTRE_X = (COLUMNS[0] + COLUMNS[1]) / 2


def place(i):
    """Two columns, the right one half a step lower, so the buttons interlock."""
    column = i % 2
    return [COLUMNS[column], TOP - (i // 2) * STEP - column * STEP / 2]


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": UI + "r_tool_bg.png", "position": [CENTRE_X, 605]},
            {"type": "Node", "name": "tool", "children": [
                {"type": "Node", "name": "tool1", "children": [
                    {"type": "Sprite", "name": name, "tag": tag, "file": UI + "r_btn_%s.png" % name,
                     "position": place(tag - 1)}
                    for tag, name in enumerate(CATEGORIES, start=1)]},
            ]},
        ],
    },
}
