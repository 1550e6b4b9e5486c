# The map's UI: the road, the five stop buttons "step" (tags 1..5, in the order of the trip), the
# numbered marker "level" beside each (same tag) and the flag on top. Markers come after the buttons,
# so a touch on the overlap picks the marker, which chooses the same stop.
STOPS = [(170, 230), (500, 420), (190, 620), (490, 820), (250, 960)]


def marker_position(x, y):
    # Beside the button, on the side that faces the middle of the island.
    return [x + 82 if x < 340 else x - 82, y + 72]


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": (
            [{"type": "Sprite", "name": "lu", "file": "r_2/ditu/ditu_lu.png", "position": [340, 605]}]
            + [{"type": "Sprite", "name": "step", "tag": tag, "file": "r_2/ditu/ditu_step_%d.png" % tag,
                "position": [x, y]} for tag, (x, y) in enumerate(STOPS, start=1)]
            + [{"type": "Sprite", "name": "level", "tag": tag, "file": "r_2/ditu/ditu_level_%d.png" % tag,
                "position": marker_position(x, y)} for tag, (x, y) in enumerate(STOPS, start=1)]
            # The pole stands on top of its marker: the anchor lies below the picture.
            + [{"type": "Sprite", "name": "flag", "file": "r_2/ditu/ditu_flag.png",
                "position": marker_position(*STOPS[0]), "anchor": [0.18, -0.22]}]
        ),
    },
}
