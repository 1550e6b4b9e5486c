"""The node tree "nv" of the heroine, for the scene files of the screens that show her.

    from heroine.nodes import nv_node
    nv_node("first", "full", position=[190, 80])

`kit` is "first" (pictures under r_2/) or "travel" (r_5/); `view` is "close" (the makeup screens'
close-up, 600 x 880) or "full" (the full figure, 300 x 800). `position` is where the lower-left
corner of her frame goes in the parent. Every part is a sprite at the centre of its rectangle of
the shared frame, so any picture of a kind swaps in place. The face is a sprite with the face parts
as children; in the full figure it shows the close-up's face pictures at half size.
"""

from .figure import BUST_BOTTOM, BUST_SCALE, FRAMES, H, W

FACE_PARTS = ["yanying", "yanjing", "yanxian", "jiemao", "meimao", "saihong", "kouhong"]

# Parts under "nv", back to front: (node name, frame kind).
LAYERS = {
    ("first", "close"): ["toufa_hou", "shenti", "face", "erhuan", "toufa", "maozi"],
    ("first", "full"): ["toufa_hou", "shenti", "xiayi", "shangyi", "xiezi", "xianglian", "weijin", "face", "erhuan",
                        "toufa", "maozi"],
    ("travel", "close"): ["toufa_hou", "shenti", "face", "toufa"],
    ("travel", "full"): ["toufa_hou", "lianyiqun_hou", "shangyi_hou", "waitao_hou", "shenti", "xiayi", "shangyi",
                         "lianyiqun", "waitao", "xiezi", "shuozhou", "xianglian", "face", "erhuan", "yanjing",
                         "toufa", "toushi"],
}

# What each part shows in the scene file, before the screen dresses her (None: the part is hidden).
FACE_FILES = {
    "first": {"yanjing": "r_meitong_1.png", "yanying": "r_yanying_0.png", "yanxian": "r_yanxiancs.png",
              "jiemao": "r_jiemao_0.png", "meimao": "r_meimaocs.png", "saihong": "r_saihong_0.png",
              "kouhong": "r_kouhongcs.png"},
    "travel": {"yanjing": "r_meitong_1.png", "yanying": "r_yanying_0.png", "yanxian": "r_yainxiancs.png",
               "jiemao": "r_jienao_0.png", "meimao": "r_meimaocs.png", "saihong": "r_saihong_0.png",
               "kouhong": "r_kouhongcs.png"},
}

PART_FILES = {
    ("first", "close"): {"toufa_hou": "r_toufahou_1.png", "shenti": "r_shenti.png", "erhuan": "r_erzhui_0.png",
                         "toufa": "r_toufaqian_1.png", "maozi": "r_maozi_0.png"},
    ("first", "full"): {"toufa_hou": "r_toufahou_1.png", "shenti": "r_shenti.png", "xiayi": "r_xiayi_1.png",
                        "shangyi": "r_shangyi_1.png", "xiezi": "r_xie_1.png", "xianglian": "r_xianglian_0.png",
                        "weijin": "r_weijin_0.png", "erhuan": "r_erzhui_0.png", "toufa": "r_toufaqian_1.png",
                        "maozi": "r_maozi_0.png"},
    ("travel", "close"): {"toufa_hou": "r_tfh_1.png", "shenti": "r_shenti.png", "toufa": "r_tfq_1.png"},
    ("travel", "full"): {"toufa_hou": "r_toufahou_1.png", "lianyiqun_hou": None, "shangyi_hou": "r_syhou_1.png",
                         "waitao_hou": None, "shenti": "r_shenti.png", "xiayi": "r_xy_1.png",
                         "shangyi": "r_syqian_1.png", "lianyiqun": None, "waitao": None, "xiezi": "r_xie_1.png",
                         "shuozhou": "r_shouzhuo_0.png", "xianglian": "r_xianglian_0.png",
                         "erhuan": "r_erzhui_0.png", "yanjing": "r_yanjing_0.png", "toufa": "r_toufaqian_1.png",
                         "toushi": "r_toushi_0.png"},
}

# A hidden part still names a picture of its kind, so the node has its size.
HIDDEN_FILES = {"lianyiqun_hou": "r_qunzihou_2.png", "waitao_hou": "r_waitaohou_1.png",
                "lianyiqun": "r_qunziqian_1.png", "waitao": "r_waitaoqian_1.png"}

ROOTS = {"first": "r_2", "travel": "r_5"}


def frame_kind(name):
    return "yanjing_glasses" if name == "yanjing" else name


def folder(kit, view, name):
    """The picture folder of a part: the face is drawn once, at the close-up's size."""
    if name == "face" or view == "close":
        return "%s/huazhuang/ren/" % ROOTS[kit]
    return "%s/huanzhuang/ren/" % ROOTS[kit]


def size(view):
    return [W * BUST_SCALE, BUST_BOTTOM * BUST_SCALE] if view == "close" else [W, H]


def centre(kind, view):
    """The centre of a part's rectangle in the node space of "nv" (y up)."""
    x0, y0, x1, y1 = FRAMES[kind]
    if view == "close":
        y1 = min(y1, BUST_BOTTOM)
        return [(x0 + x1) / 2.0 * BUST_SCALE, (BUST_BOTTOM - (y0 + y1) / 2.0) * BUST_SCALE]
    return [(x0 + x1) / 2.0, H - (y0 + y1) / 2.0]


def face_child_position(kind):
    """Where a face part sits in the face sprite's node space (both at the close-up's size)."""
    fx0, fy0, fx1, fy1 = FRAMES["face"]
    x0, y0, x1, y1 = FRAMES[kind]
    return [((x0 + x1) / 2.0 - fx0) * BUST_SCALE, (fy1 - (y0 + y1) / 2.0) * BUST_SCALE]


def face_node(kit, view):
    ren = folder(kit, view, "face")
    children = [{"type": "Sprite", "name": part, "file": ren + FACE_FILES[kit][part],
                 "position": face_child_position(part), "z": z}
                for z, part in enumerate(FACE_PARTS, start=1)]
    node = {"type": "Sprite", "name": "face", "file": ren + "r_lian.png", "position": centre("face", view),
            "children": children}
    if view == "full":
        node["scale"] = 1.0 / BUST_SCALE
    return node


def nv_node(kit, view, position=(0, 0), scale=1.0):
    children = []
    for z, name in enumerate(LAYERS[(kit, view)], start=1):
        if name == "face":
            node = face_node(kit, view)
        else:
            picture = PART_FILES[(kit, view)][name]
            node = {"type": "Sprite", "name": name, "position": centre(frame_kind(name), view),
                    "file": folder(kit, view, name) + (picture or HIDDEN_FILES[name])}
            if picture is None:
                node["visible"] = False
        node["z"] = z
        children.append(node)
    node = {"type": "Node", "name": "nv", "size": size(view), "anchor": [0, 0], "position": list(position),
            "children": children}
    if scale != 1.0:
        node["scale"] = scale
    return node
