# The travel makeup tool panel: the mat "bg" on the rattan vanity and six pages "tool1" .. "tool6" of
# the same tools as the first makeup screen (no earrings, no hat: the hair tool stands alone on the
# last page), each with its shadow "yingzi" of the same tag. The eye-shadow brush "yanying" lies
# beside its palette on page 2. The tools keep to the left of the strip the item list covers when it
# slides in (the list takes the touches there first).
SY = "r_2/huazhuang/sy/"

# Per page: (node name, tag, picture, centre x, centre y, half the picture's height).
PAGES = [
    [("yanjing", 1, "r_yanjing_he.png", 210, 140, 52), ("yanxian", 2, "r_yanxian_sy.png", 470, 160, 85)],
    [("yanying_ping", 3, "r_yanying_ping.png", 240, 145, 70), ("yanying", 4, "r_kh_sy.png", 470, 160, 60)],
    [("jiemao1", 5, "r_jeimao_sy_1.png", 100, 160, 72), ("jiemao2", 6, "r_jeimao_sy_2.png", 265, 160, 72),
     ("jiemao3", 7, "r_jeimao_sy_3.png", 430, 160, 72)],
    [("meimao1", 8, "r_meibi_sy_1.png", 200, 166, 103), ("meimao2", 9, "r_meibi_sy_2.png", 340, 166, 103),
     ("meimao3", 10, "r_meibi_sy_3.png", 480, 166, 103)],
    [("saihong", 11, "r_saihong_he.png", 230, 145, 65), ("kouhong", 12, "r_kouhong_tool.png", 470, 160, 75)],
    [("toufa", 13, "r_toufa_tool.png", 340, 160, 85)],
]


def page(k, tools):
    shadows = [{"type": "Sprite", "name": "yingzi", "tag": tag, "file": SY + "yingzi.png",
                "position": [x + 6, y - half + 8]} for name, tag, picture, x, y, half in tools]
    items = [{"type": "Sprite", "name": name, "tag": tag, "file": SY + picture, "position": [x, y]}
             for name, tag, picture, x, y, half in tools]
    return {"type": "Node", "name": "tool%d" % k, "position": [(k - 1) * 680, 0], "children": shadows + items}


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "r_5/huazhuang/bj/r_huazhuang_tuopan.png", "position": [340, 150]},
            {"type": "Node", "name": "tool", "children": [page(k, tools) for k, tools in enumerate(PAGES, start=1)]},
        ],
    },
}
