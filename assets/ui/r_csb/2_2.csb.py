# The dress-up screen: the girl standing on her round stage in the wardrobe room (left of the
# category panel and the list), her speech bubble "duihua" with its text "info" beside her head,
# its tail pointing at her face, and the camera button "paizhao" in the lower right corner.
from heroine.nodes import nv_node

BUBBLE = {
    "type": "Sprite", "name": "duihua", "file": "r_2/huanzhuang/ui/r_duihua.png", "position": [484, 830],
    "z": 10,
    "children": [
        {"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 24,
         "textColor": [112, 64, 150, 255], "dimensions": [284, 150], "hAlign": "center", "vAlign": "center",
         "position": [170, 126]},
    ],
}

# Her round stage, under her feet whatever the window's shape (the room behind is scaled to cover it).
STAGE = {"type": "Sprite", "name": "wutai", "file": "r_2/huanzhuang/ui/r_wutai.png", "position": [210, 146]}

CAMERA = {"type": "Sprite", "name": "paizhao", "file": "r_2/huanzhuang/ui/r_paizhao.png", "position": [580, 150],
          "scale": 0.65, "z": 10}

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [STAGE, nv_node("first", "full", position=[60, 148]), BUBBLE, CAMERA]},
}
