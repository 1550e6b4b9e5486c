# The luggage screen's background: the bedroom, and the door with its letter slot ("youjian"),
# which the screen hides once the packing begins.
SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "r_2/xingli/xingli_bj.png", "position": [340, 605]},
            {"type": "Sprite", "name": "youjian", "file": "r_2/xingli/xingli_youjian.png", "position": [575, 601]},
        ],
    },
}
