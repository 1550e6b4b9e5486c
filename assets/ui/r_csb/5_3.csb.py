# The travel stop: the girl in her travel look standing on the ground of the destination, left of
# the strip of destination cards, and the camera button "paizhao" below the strip.
from heroine.nodes import nv_node

CAMERA = {"type": "Sprite", "name": "paizhao", "file": "r_5/lvxing/ui/r_paizhao.png", "position": [590, 140],
          "scale": 0.65, "z": 10}

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [nv_node("travel", "full", position=[70, 120]), CAMERA]},
}
