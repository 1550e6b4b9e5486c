# Zipping shut: the pull runs back along the zipper from the upper right corner round the left side
# to the lower right (tab up, then left, then down), in 2.1 s. Laid out where the case stood; the
# screen adds it 120 units to the right, where the closed case has moved.
UI_DY = 247.5
CORNERS = [(348.6, 82.6), (62.5, 82.6), (62.5, 322.4), (348.6, 322.4)]
FRAMES = [0, 44, 81, 126]      # proportional to the three sides' lengths
TURNS = [0, 90, 180]           # the tab's rotation along each side


def pull_scene(corners, turns):
    positions = [{"frame": f, "value": [x, y + UI_DY]} for f, (x, y) in zip(FRAMES, corners)]
    rotations = []
    for side, turn in enumerate(turns):
        start, end = FRAMES[side], FRAMES[side + 1]
        rotations.append({"frame": start + (4 if side else 0), "value": turn})
        rotations.append({"frame": end - (4 if side < len(turns) - 1 else 0), "value": turn})
    return {
        "format": "mv-scene", "version": 1, "designSize": [680, 1210],
        "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0], "children": [
            {"type": "Sprite", "name": "liantou", "id": "pull", "file": "r_2/xingli/xiangzi_liantou.png",
             "anchor": [0.5, 0.833], "position": positions[0]["value"], "rotation": turns[0]}]},
        "timeline": {"frameRate": 60, "duration": FRAMES[-1], "tracks": [
            {"id": "pull", "property": "position", "keys": positions},
            {"id": "pull", "property": "rotation", "keys": rotations}]},
    }


SCENE = pull_scene(CORNERS[::-1], [180, 90, 0])
