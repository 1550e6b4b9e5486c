# The map's background: the island in the sea, two clouds drifting to and fro and a boat rocking
# on the waves (a 10 s timeline that the map plays in a loop).
CLOUDS = [("yun1", 110, 1120, 90), ("yun2", 560, 60, -70)]
BOAT = ("chuan", 628, 48)

timeline_tracks = []
for cloud_id, x, y, swing in CLOUDS:
    timeline_tracks.append({"id": cloud_id, "property": "position", "keys": [
        {"frame": 0, "value": [x, y], "ease": "easeInOut"},
        {"frame": 300, "value": [x + swing, y], "ease": "easeInOut"},
        {"frame": 600, "value": [x, y]}]})
timeline_tracks.append({"id": "chuan", "property": "rotation", "keys": [
    {"frame": frame, "value": (-6 if (frame // 60) % 2 == 0 else 6), "ease": "easeInOut"}
    for frame in range(0, 601, 60)]})
timeline_tracks.append({"id": "chuan", "property": "position", "keys": [
    {"frame": 0, "value": [BOAT[1], BOAT[2]], "ease": "easeInOut"},
    {"frame": 300, "value": [BOAT[1] - 24, BOAT[2] + 4], "ease": "easeInOut"},
    {"frame": 600, "value": [BOAT[1], BOAT[2]]}]})

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "r_2/ditu/ditu_bj.png", "position": [340, 605]},
            {"type": "Sprite", "name": "chuan", "id": "chuan", "file": "r_2/ditu/ditu_chuan.png",
             "position": [BOAT[1], BOAT[2]]},
        ] + [
            {"type": "Sprite", "name": "yun", "id": cloud_id, "file": "r_2/ditu/ditu_yun.png",
             "position": [x, y], "scale": 0.8 if cloud_id == "yun2" else 1}
            for cloud_id, x, y, swing in CLOUDS
        ],
    },
    "timeline": {"frameRate": 60, "duration": 600, "tracks": timeline_tracks},
}
