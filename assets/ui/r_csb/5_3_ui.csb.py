# The travel stop's strip at the right edge: a rail with one postcard per destination in the group
# "tool" / "tool1", each tagged with the background it shows.
UI = "r_5/lvxing/ui/"
DESTINATIONS = 4
X, TOP, STEP = 596, 860, 172

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": UI + "r_tool_bg.png", "position": [X, TOP - 1.5 * STEP]},
            {"type": "Node", "name": "tool", "children": [
                {"type": "Node", "name": "tool1", "children": [
                    {"type": "Sprite", "name": "bj", "tag": tag, "file": UI + "r_icon_%d.png" % tag,
                     "position": [X, TOP - (tag - 1) * STEP]}
                    for tag in range(1, DESTINATIONS + 1)]},
            ]},
        ],
    },
}
