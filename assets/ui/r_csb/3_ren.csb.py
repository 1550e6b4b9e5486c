# The crew girl of the flight's chapter lines: the player's girl "nv" (her parts share one
# 260 x 520 canvas, so any garment lines up; the face is a face-sized picture on her head) and her
# speech bubble "duihua" with the line in "info".
CANVAS = [130, 260]
PARTS = [("toufa_hou", "nv_toufa_hou"), ("shen", "nv_shen"), ("xiezi", "nv_xiezi"), ("xiayi", "nv_xiayi"),
         ("shangyi", "nv_shangyi"), ("weijin", "kong"), ("xianglian", "kong")]
FRONT = [("erhuan", "kong"), ("toufa", "nv_toufa"), ("maozi", "kong")]


def part(name, picture):
    return {"type": "Sprite", "name": name, "file": "r_3/ren/%s.png" % picture, "position": CANVAS}


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Node", "name": "nv", "size": [260, 520], "position": [10, 40], "scale": 1.2,
             "children": [part(n, p) for n, p in PARTS]
             + [{"type": "Sprite", "name": "face", "file": "r_3/ren/nv_face.png", "position": [130, 408]}]
             + [part(n, p) for n, p in FRONT]},
            {"type": "Sprite", "name": "duihua", "file": "r_3/ren/duihua.png", "position": [440, 800],
             "children": [{"type": "Text", "name": "info", "text": "", "font": "fonts/NotoSans-Bold.ttf", "fontSize": 30,
                           "textColor": [120, 50, 90, 255], "dimensions": [370, 190], "hAlign": "center",
                           "vAlign": "center", "position": [220, 128]}]},
        ],
    },
}
