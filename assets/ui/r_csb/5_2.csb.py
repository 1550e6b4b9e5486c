# The travel dress-up screen: the girl in her travel look standing on the round rug of the holiday
# room, left of the category panel and the list, and the shop shortcut "shangdian" (the screen
# puts it near the lower-left corner of the window).
from heroine.nodes import nv_node

SHOP = {"type": "Sprite", "name": "shangdian", "file": "r_5/huanzhuang/ui/r_shangdian.png", "position": [66, 121],
        "z": 10}

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [nv_node("travel", "full", position=[40, 150]), SHOP]},
}
