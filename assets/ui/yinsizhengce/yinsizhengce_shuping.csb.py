# The privacy-policy button at the bottom centre of the home screen: one picture per language, tagged
# with its code; the view shows the one of the current language.
SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1024],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1024], "anchor": [0, 0],
        "children": [{
            "type": "Node", "name": "yinsizhengce", "position": [340, 56],
            "children": [
                {"type": "Sprite", "name": "yinsizhengce_%d" % code, "tag": code,
                 "file": "yinsizhengce/yinsizhengce_%d.png" % code, "visible": code == 2}
                for code in range(1, 14)
            ],
        }],
    },
}
