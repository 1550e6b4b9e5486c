# The cabin of the flight: eight seats "zuowei" in two rows (tags 1..8, back row first), the
# passengers "guke" who board one by one at the door (a passenger's tag is its seat), the mood
# bubble with three hearts, the belt hints, the progress panel, the wish bubbles over the seats,
# the nine lost items with their owners, the owner's bubble and the point the reward coins leave.
#
# Tags 1, 3, 4 and 7 are men and boys (the passenger voices go by tag): 1 grandpa, 2 grandma,
# 3 the man in a suit, 4 the boy, 5 the mum with her baby, 6 the little girl, 7 the young man,
# 8 the young woman.
SEATS = {1: (90, 820), 2: (230, 820), 3: (450, 820), 4: (590, 820),
         5: (90, 560), 6: (230, 560), 7: (450, 560), 8: (590, 560)}
CHILDREN = {4, 6}
# Seats whose belt the player fastens; the others are fastened by the passengers themselves.
OPEN_BELTS = {2, 4, 5, 6, 8}
FLOOR = 95            # where the standing passengers' feet are
SEAT_SCALE = 0.72     # a seated passenger is drawn smaller, behind the seat's cushion and armrests

# Lost item i (the picture r_3/jicang/shiwu_<i+1>.png, tag i + 1) and the tag of its owner.
ITEM_OWNERS = [6, 5, 1, 2, 3, 4, 7, 8, 2]
ITEM_PLACES = [SEATS[6], SEATS[5], SEATS[1], SEATS[2], SEATS[3], SEATS[4], SEATS[7], SEATS[8]]
# The wish bubbles float over the seats; the back row's lean towards the right, because the global
# buttons take the top-left corner of the window, and fan out so that neighbours never overlap.
BUBBLE_SHIFT = {1: 95, 2: 95, 3: 10, 4: 12}


def picture_height(tag):
    return 248 if tag in CHILDREN else 320


def waist_from_feet(tag):
    # Neck at 112 (adult) or 88 (child) from the top, waist 100 body units below it.
    return 248 - 88 - 76 if tag in CHILDREN else 320 - 112 - 100


def standing(name, tag, x, extra=None):
    node = {"type": "Sprite", "name": name, "tag": tag, "file": "r_3/jicang/guke_%d.png" % tag,
            "position": [x, FLOOR + picture_height(tag) / 2]}
    node.update(extra or {})
    return node


def passenger(tag):
    width = 130 if tag in CHILDREN else 170
    return standing("guke_%d" % tag, tag, 340, {"children": [
        {"type": "Sprite", "name": "yingzi", "tag": tag, "file": "r_3/jicang/yingzi.png", "position": [width / 2, 8]},
        # The ticket shows the seat's number and colour, held out beside the passenger.
        {"type": "Sprite", "name": "piao", "tag": tag, "file": "r_3/jicang/piao_%d.png" % tag,
         "position": [width / 2 + 78 * (0.76 if tag in CHILDREN else 1), picture_height(tag) * 0.38]},
    ]})


def seat(tag):
    x, y = SEATS[tag]
    ren_y = 88 - waist_from_feet(tag) * SEAT_SCALE
    children = [
        # The seat's number and colour on the headrest, as on its passenger's ticket; the seated
        # passenger covers it.
        {"type": "Sprite", "name": "hao", "file": "r_3/jicang/zuowei_hao_%d.png" % tag, "position": [70, 198]},
        {"type": "Sprite", "name": "ren", "tag": tag, "file": "r_3/jicang/guke_%d.png" % tag, "anchor": [0.5, 0],
         "position": [70, ren_y], "scale": SEAT_SCALE},
        {"type": "Sprite", "name": "qian", "file": "r_3/jicang/zuowei_qian.png", "position": [70, 48]},
        {"type": "Sprite", "name": "anquandai", "file": "r_3/jicang/anquandai.png", "position": [70, 86]},
    ]
    if tag == 5:  # the baby in her arms has a little loop belt of its own
        children.append({"type": "Sprite", "name": "anquandai", "file": "r_3/jicang/anquandai.png",
                         "position": [60, 118], "scale": [0.5, 0.7]})
    if tag in OPEN_BELTS:
        children.append({"type": "Sprite", "name": "anquandai_kai", "file": "r_3/jicang/anquandai_kai.png",
                         "position": [70, 66]})
    children.append({"type": "Node", "name": "zuo", "position": [70, 120]})
    return {"type": "Sprite", "name": "zuowei_%d" % tag, "tag": tag, "file": "r_3/jicang/zuowei.png",
            "position": [x, y], "children": children}


def heart(i):
    return {"type": "Sprite", "name": "xin_%d" % (i + 1), "file": "r_3/jicang/xin.png", "position": [50 + 48 * i, 54]}


def jindu():
    return {"type": "Sprite", "name": "jindu", "file": "r_3/jicang/jindu_bg.png", "position": [340, 1062],
            "children": [{"type": "LoadingBar", "name": "bar", "file": "r_3/jicang/jindu_bar.png", "percent": 0,
                          "position": [245, 38]}]}


SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1210],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0],
        "children": [
            {"type": "Node", "name": "zuowei", "children": [seat(tag) for tag in range(1, 9)]},
            {"type": "Node", "name": "shiwu", "children": [
                {"type": "Sprite", "name": "shiwu_%d" % (i + 1), "tag": i + 1, "file": "r_3/jicang/shiwu_%d.png" % (i + 1),
                 "position": [x, y - 62]} for i, (x, y) in enumerate(ITEM_PLACES)]
                + [{"type": "Sprite", "name": "shiwu_9", "tag": 9, "file": "r_3/jicang/shiwu_9.png", "position": [340, 430]}]},
            {"type": "Node", "name": "anquandai_tishi", "children": [
                {"type": "Sprite", "name": "tishi_%d" % tag, "tag": tag, "file": "r_3/jicang/anquandai_tishi.png",
                 "position": [SEATS[tag][0] + 40, SEATS[tag][1] - 14]} for tag in sorted(OPEN_BELTS)]},
            {"type": "Node", "name": "xiangfa", "children": [
                {"type": "Sprite", "name": "xiangfa_%d" % tag, "tag": tag, "file": "r_3/jicang/xiangfa.png",
                 "position": [SEATS[tag][0] + BUBBLE_SHIFT.get(tag, 0), SEATS[tag][1] + 150]} for tag in range(1, 9)]},
            {"type": "Node", "name": "guke", "children": [passenger(tag) for tag in range(1, 9)]},
            {"type": "Sprite", "name": "guke_xin", "file": "r_3/jicang/xin_kuang.png", "position": [486, 446],
             "children": [heart(i) for i in range(3)]},
            {"type": "Node", "name": "shiwu_guke", "children": [
                standing("shiwu_guke_%d" % (i + 1), owner, 220) for i, owner in enumerate(ITEM_OWNERS)]},
            # The owner's thought bubble floats beside him, below the front row, clear of every lost item.
            {"type": "Sprite", "name": "shiwu_xiangfa", "file": "r_3/jicang/shiwu_xiangfa.png", "position": [480, 300]},
            jindu(),
            {"type": "Node", "name": "jinbi", "position": [340, 700]},
        ],
    },
}
