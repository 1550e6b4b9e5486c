# The makeup tool panel: the mat "bg" on the vanity table and six pages "tool1" .. "tool6" of tools standing on
# it, each with its shadow "yingzi" of the same tag. The eye-shadow brush "yanying" lies beside its
# palette on page 2.
SY = "r_2/huazhuang/sy/"

# Per page: (node name, tag, picture, centre x, centre y). The tools keep to the left of the strip the
# item list covers when it slides in.
PAGES = [
    [("yanjing", 1, "r_yanjing_he.png", 190, 140), ("yanxian", 2, "r_yanxian_sy.png", 410, 160)],
    [("yanying_ping", 3, "r_yanying_ping.png", 200, 145), ("yanying", 4, "r_kh_sy.png", 410, 160)],
    [("jiemao1", 5, "r_jeimao_sy_1.png", 110, 160), ("jiemao2", 6, "r_jeimao_sy_2.png", 280, 160),
     ("jiemao3", 7, "r_jeimao_sy_3.png", 450, 160)],
    [("meimao1", 8, "r_meibi_sy_1.png", 150, 166), ("meimao2", 9, "r_meibi_sy_2.png", 290, 166),
     ("meimao3", 10, "r_meibi_sy_3.png", 430, 166)],
    [("saihong", 11, "r_saihong_he.png", 190, 145), ("kouhong", 12, "r_kouhong_tool.png", 410, 160)],
    [("toufa", 13, "r_toufa_tool.png", 100, 160), ("erhuan", 14, "r_erhuan_tool.png", 250, 145),
     ("maozi", 15, "r_maozi_tool.png", 418, 140)],
]
# Half the height of each picture, so the shadow lies under the tool's foot.
HALF_HEIGHT = {"r_yanjing_he.png": 52, "r_yanxian_sy.png": 85, "r_yanying_ping.png": 70, "r_kh_sy.png": 60,
               "r_jeimao_sy_1.png": 72, "r_jeimao_sy_2.png": 72, "r_jeimao_sy_3.png": 72, "r_meibi_sy_1.png": 103,
               "r_meibi_sy_2.png": 103, "r_meibi_sy_3.png": 103, "r_saihong_he.png": 65, "r_kouhong_tool.png": 75,
               "r_toufa_tool.png": 85, "r_erhuan_tool.png": 65, "r_maozi_tool.png": 62}


def page(k, tools):
    children = []
    for name, tag, picture, x, y in tools:
        children.append({"type": "Sprite", "name": "yingzi", "tag": tag, "file": SY + "yingzi.png",
                         "position": [x + 6, y - HALF_HEIGHT[picture] + 8]})
    for name, tag, picture, x, y in tools:
        children.append({"type": "Sprite", "name": name, "tag": tag, "file": SY + picture, "position": [x, y]})
    return {"type": "Node", "name": "tool%d" % k, "position": [(k - 1) * 680, 0], "children": children}


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "r_2/huazhuang/bj/r_huazhuang_tuopan.png", "position": [340, 150]},
            {"type": "Node", "name": "tool", "children": [page(k, tools) for k, tools in enumerate(PAGES, start=1)]},
        ],
    },
}
