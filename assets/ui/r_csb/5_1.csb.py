# The travel makeup screen: the girl's close-up in front of the shell mirror (her face centred on it,
# the list's strip free at the right), the rattan vanity in front of her, and the dialogue bubble
# "duihua" with its text "info" below her chin, its tail pointing at her mouth.
from heroine.nodes import nv_node

BUBBLE = {
    "type": "Sprite", "name": "duihua", "file": "r_5/huazhuang/ui/r_duihua.png", "position": [330, 385], "z": 10,
    "children": [
        {"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 27,
         "textColor": [38, 110, 104, 255], "dimensions": [470, 170], "hAlign": "center", "vAlign": "center",
         "position": [280, 110]},
    ],
}

TABLE = {"type": "Sprite", "name": "zhuozi", "file": "r_5/huazhuang/bj/r_huazhuang_tai.png", "position": [340, 150],
         "z": 5}

# She stands low enough that her hat keeps clear of the coin counter at the top of the window.
SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [nv_node("travel", "close", position=[10, 255]), TABLE, BUBBLE]},
}
