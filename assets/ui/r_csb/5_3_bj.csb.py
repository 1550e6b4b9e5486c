# The travel stop's backgrounds, one per destination, tagged as the strip's cards choose them:
# 1 the beach, 2 the city, 3 the mountains, 4 the fair. The beach shows until a card is chosen.
DESTINATIONS = 4

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bj", "tag": tag, "file": "r_5/lvxing/bj/r_bj_%d.png" % tag,
             "position": [340, 605], "visible": tag == 1}
            for tag in range(1, DESTINATIONS + 1)],
    },
}
