# The crew girl of the flight's chapter lines: the player's girl "nv" (the heroine's full figure with
# the first wardrobe, which the screen dresses from the styling screens' choices) at the lower left,
# and her speech bubble "duihua" with the line in "info".
from heroine.nodes import nv_node

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            nv_node("first", "full", position=[24, 36], scale=0.8),
            {"type": "Sprite", "name": "duihua", "file": "r_3/ren/duihua.png", "position": [440, 820],
             "children": [{"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 30,
                           "textColor": [120, 50, 90, 255], "dimensions": [370, 190], "hAlign": "center",
                           "vAlign": "center", "position": [220, 128]}]},
        ],
    },
}
