# The dress-up screen's category panel at the right edge: a rail with the four category buttons
# (top, bottom, scarf, shoes) one above the other in the group "tool" / "tool1".
UI = "r_2/huanzhuang/ui/"
CATEGORIES = ["shangyi", "xiayi", "weijin", "xiezi"]
X, TOP, STEP = 596, 830, 150

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": UI + "r_tool_bg.png", "position": [X, 605]},
            {"type": "Node", "name": "tool", "children": [
                {"type": "Node", "name": "tool1", "children": [
                    {"type": "Sprite", "name": name, "tag": tag, "file": UI + "r_btn_%s.png" % name,
                     "position": [X, TOP - (tag - 1) * STEP]}
                    for tag, name in enumerate(CATEGORIES, start=1)]},
            ]},
        ],
    },
}
