# The makeup screen: the girl's close-up in front of the mirror (her face centred on it, the list's
# strip free at the right), the vanity table in front of her, and the dialogue bubble "duihua" with
# its text "info" below her chin, its tail pointing at her mouth.
from heroine.nodes import nv_node

BUBBLE = {
    "type": "Sprite", "name": "duihua", "file": "r_2/huazhuang/ui/r_duihua.png", "position": [350, 385],
    "z": 10,
    "children": [
        {"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 27,
         "textColor": [122, 52, 104, 255], "dimensions": [456, 170], "hAlign": "center", "vAlign": "center",
         "position": [270, 128]},
    ],
}

# The vanity table in front of her hides the lower edge of the close-up.
TABLE = {"type": "Sprite", "name": "zhuozi", "file": "r_2/huazhuang/bj/r_huazhuang_tai.png", "position": [340, 150],
         "z": 5}

# She stands low enough that her hat keeps clear of the coin counter at the top of the window.
SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [nv_node("first", "close", position=[10, 255]), TABLE, BUBBLE]},
}
