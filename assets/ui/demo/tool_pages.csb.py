# A demo paged tool panel: six pages "tool1" .. "tool6", one design width (680) apart, three
# round tools on each, in the colour of the page, on a lavender strip the player swipes on.
COLOURS = ["pink", "blue", "mint", "lilac", "sun", "coral"]

def page(k):
    return {
        "type": "Node", "name": "tool%d" % k, "position": [(k - 1) * 680, 0],
        "children": [
            {"type": "Sprite", "name": "tool_%d_%d" % (k, i), "tag": 10 * k + i,
             "file": "demo/panel_%s.png" % COLOURS[k - 1], "position": [170 * i, 120]}
            for i in (1, 2, 3)
        ],
    }

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "demo/panel_bg.png", "position": [340, 120],
             "scale": [1, 1.1]},
            {"type": "Node", "name": "tool", "children": [page(k) for k in range(1, 7)]},
        ],
    },
}
