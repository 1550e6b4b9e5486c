# The meal trolley at the bottom of the cabin: three tabs ("leibie": drinks, snacks, food) and the
# three trays of five plates each, tagged with the item number; each plate holds one item picture.
# The trays are hidden until a tab is tapped.
KINDS = ["yinliao", "lingshi", "shiwu"]
PLATES_X = [80, 210, 340, 470, 600]


def tray(kind):
    return {"type": "Node", "name": kind, "visible": False, "children": [
        {"type": "Sprite", "name": "slot", "tag": n, "file": "r_3/jicang/fan_slot.png", "position": [x, 120],
         "children": [{"type": "Sprite", "name": kind, "tag": n, "file": "r_3/jicang/r_%s_%d.png" % (kind, n),
                       "position": [60, 55], "scale": 0.9}]}
        for n, x in enumerate(PLATES_X, start=1)]}


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "fan_bg", "file": "r_3/jicang/fan_bg.png", "position": [340, 130]},
            {"type": "Node", "name": "leibie", "children": [
                {"type": "Sprite", "name": kind, "file": "r_3/jicang/fan_tab_%d.png" % i, "position": [x, 290]}
                for i, (kind, x) in enumerate(zip(KINDS, [190, 340, 490]), start=1)]},
        ] + [tray(kind) for kind in KINDS],
    },
}
