# The result card of a flight stage: the card (the first child, which a tap closes), three gold
# stars "xin" (tags 1..3) over the empty star slots of the card, and three review pictures
# "pinglun" (tags 1..3: one, two and three stars) under them.
CARD = (340, 640)
STARS = [(180, 690), (340, 714), (500, 690)]

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "kuang", "file": "r_3/jieguo/jieguo_kuang.png", "position": list(CARD)},
            {"type": "Node", "name": "xin", "children": [
                {"type": "Sprite", "name": "xing", "tag": tag, "file": "r_3/jieguo/jieguo_xing.png", "position": [x, y]}
                for tag, (x, y) in enumerate(STARS, start=1)]},
            {"type": "Node", "name": "pinglun", "children": [
                {"type": "Sprite", "name": "pinglun_%d" % tag, "tag": tag, "file": "r_3/jieguo/jieguo_pinglun_%d.png" % tag,
                 "position": [340, 480]} for tag in (1, 2, 3)]},
        ],
    },
}
