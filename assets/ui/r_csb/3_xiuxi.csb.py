# The rest tray at the bottom of the cabin: four plates in "tool", named after what they hold
# (blanket, eye mask, headphones, neck pillow). The mask and the pillow start flat; their popups
# fill them.
SLOTS = [("maotan", 6), ("yanzhao", 2), ("erji", 3), ("uzhen", 5)]
SLOTS_X = [110, 257, 403, 550]

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "xiuxi_bg", "file": "r_3/jicang/xiuxi_bg.png", "position": [340, 130]},
            {"type": "Node", "name": "tool", "children": [
                {"type": "Sprite", "name": name, "file": "r_3/jicang/fan_slot.png", "position": [x, 120],
                 "children": [{"type": "Sprite", "name": name, "file": "r_3/jicang/r_gongjuleibie_%d.png" % picture,
                               "position": [60, 55]}]}
                for (name, picture), x in zip(SLOTS, SLOTS_X)]},
        ],
    },
}
