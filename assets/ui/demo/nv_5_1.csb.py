# The heroine alone on a 680 x 1210 screen: the close-up of the makeup screens (600 x 880) with the travel wardrobe (r_5/),
# every part in place. Tests dress her through these nodes; screens embed the same "nv" tree.
from heroine.nodes import nv_node

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
             "children": [nv_node("travel", "close", position=[40, 290])]},
}
