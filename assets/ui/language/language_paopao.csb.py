# The language bubble of the home screen: one bubble picture per language, tagged with its code;
# the view shows the one of the current language. Anchored at the bottom right of a 680 x 1024 design.
SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1024],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1024], "anchor": [0, 0],
        "children": [{
            "type": "Node", "name": "paopao", "position": [586, 150],
            "children": [
                {"type": "Sprite", "name": "paopao_%d" % code, "tag": code,
                 "file": "language/paopao_%d.png" % code, "visible": code == 2}
                for code in range(1, 14)
            ],
        }],
    },
}
