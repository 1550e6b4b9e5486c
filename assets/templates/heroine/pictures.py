"""Every picture of the heroine, as (resource name, SVG text).

Names are a prefix, the item number in decimal and ".png"; number 0 is the empty picture of the
parts that can be taken off. Close-up pictures (the makeup screens, "huazhuang") are drawn at twice
the size of the full-figure ones (the other screens, "huanzhuang").
"""

from . import clothes, face, figure, hair, wardrobe as wd
from .figure import canvas
from .svg import placed


def _numbered(prefix, rows, draw, empty=None):
    """prefix + n + ".png" for every row (n from 1), and prefix + "0.png" drawn from `empty`."""
    out = []
    if empty is not None:
        out.append(("%s0.png" % prefix, empty()))
    for n, row in enumerate(rows, start=1):
        out.append(("%s%d.png" % (prefix, n), draw(row)))
    return out


def _empty(kind, close_up=False):
    return lambda: canvas(kind, close_up).svg()


def _body(close_up):
    c = canvas("shenti", close_up)
    if close_up:
        figure.draw_bust_body(c)
    else:
        figure.draw_body(c)
    return c.svg()


def face_pictures(root, names, lenses, shadows, liners, brows, blushes, lipsticks):
    """The face and its painted parts of one makeup screen; `names` maps a part to its file names."""
    ren = root + "/huazhuang/ren/"
    out = [(ren + "r_lian.png", face.head())]
    out += [(ren + "r_meitong_%d.png" % n, face.eyes(*row)) for n, row in enumerate(lenses, 1)]
    out.append((ren + names["yanying_canvas"], face.shadow(None, None, True)))
    out += [(ren + "r_yanying_%d.png" % n, face.shadow(*row)) for n, row in enumerate(shadows, 1)]
    out.append((ren + names["yanxian_canvas"], face.liner(None)))
    out += [(ren + "r_yanxian_%d.png" % n, face.liner(col)) for n, col in enumerate(liners, 1)]
    out.append((ren + names["jiemao_canvas"], face.lashes(None)))
    out += [(ren + names["jiemao_source"] + "%d.png" % n, face.lashes(style)) for n, style in enumerate(face.LASHES, 1)]
    out.append((ren + "r_meimaocs.png", face.brows()))
    for pencil, shape in enumerate(face.BROW_SHAPES, 1):
        out += [(ren + "r_meimao%d_%d.png" % (pencil, n), face.brows(shape, col)) for n, col in enumerate(brows, 1)]
    out.append((ren + "r_saihong_0.png", face.blush()))
    out += [(ren + "r_saihong_%d.png" % n, face.blush(*row)) for n, row in enumerate(blushes, 1)]
    out.append((ren + "r_kouhongcs.png", face.lips()))
    out += [(ren + "r_kouhong_%d.png" % n, face.lips(*row)) for n, row in enumerate(lipsticks, 1)]
    return out


def hair_pictures(front_prefix, back_prefix, styles, close_up):
    out = []
    for n, (style, colour, accent) in enumerate(styles, 1):
        out.append(("%s%d.png" % (front_prefix, n), hair.hair(style, colour, accent, "front", close_up)))
        out.append(("%s%d.png" % (back_prefix, n), hair.hair(style, colour, accent, "back", close_up)))
    return out


def first_set():
    out = face_pictures("r_2", dict(yanying_canvas="r_yanying_0.png", yanxian_canvas="r_yanxiancs.png",
                                    jiemao_canvas="r_jiemao_0.png", jiemao_source="r_jiemao_"),
                        face.LENSES, face.SHADOWS, face.LINERS, face.BROW_COLOURS, face.BLUSHES, face.LIPSTICKS)
    for view, close_up in (("huazhuang", True), ("huanzhuang", False)):
        ren = "r_2/%s/ren/" % view
        out.append((ren + "r_shenti.png", _body(close_up)))
        out += hair_pictures(ren + "r_toufaqian_", ren + "r_toufahou_", wd.HAIR, close_up)
        out += _numbered(ren + "r_erzhui_", wd.EARRINGS, lambda r, c=close_up: clothes.earrings(r, c), _empty("erhuan", close_up))
        out += _numbered(ren + "r_maozi_", wd.HATS, lambda r, c=close_up: clothes.hat(r, c), _empty("maozi", close_up))
        # No screen of the first pass chooses a necklace: only the empty one is shown.
        out.append((ren + "r_xianglian_0.png", _empty("xianglian", close_up)()))
    ren = "r_2/huanzhuang/ren/"
    out += _numbered(ren + "r_shangyi_", wd.TOPS, clothes.top)
    out += _numbered(ren + "r_xiayi_", wd.BOTTOMS, clothes.bottom)
    out += _numbered(ren + "r_weijin_", wd.SCARVES, clothes.scarf, _empty("weijin"))
    out += _numbered(ren + "r_xie_", wd.SHOES, clothes.shoes)
    return out


def travel_set():
    turn = wd.travel_palette
    out = face_pictures("r_5", dict(yanying_canvas="r_yanying_0.png", yanxian_canvas="r_yainxiancs.png",
                                    jiemao_canvas="r_jienao_0.png", jiemao_source="r_jeimao_"),
                        turn(face.LENSES, "lenses"), turn(face.SHADOWS, "shadows"), turn(face.LINERS, "liners"),
                        turn(face.BROW_COLOURS, "brows"), turn(face.BLUSHES, "blushes"), turn(face.LIPSTICKS, "lipsticks"))
    ren = "r_5/huazhuang/ren/"
    out.append((ren + "r_shenti.png", _body(True)))
    out += hair_pictures(ren + "r_tfq_", ren + "r_tfh_", wd.TRAVEL_HAIR, True)
    style, colour, accent = wd.TRAVEL_HAIR_NATURAL
    out.append((ren + "r_tfqcs.png", hair.hair(style, colour, accent, "front", True)))
    out.append((ren + "r_tfhcs.png", hair.hair(style, colour, accent, "back", True)))

    ren = "r_5/huanzhuang/ren/"
    out.append((ren + "r_shenti.png", _body(False)))
    out += hair_pictures(ren + "r_toufaqian_", ren + "r_toufahou_", wd.TRAVEL_HAIR, False)
    out += _numbered(ren + "r_shouzhuo_", wd.BRACELETS, clothes.bracelet, _empty("shuozhou"))
    out += _numbered(ren + "r_erzhui_", wd.TRAVEL_EARRINGS, clothes.earrings, _empty("erhuan"))
    out += _numbered(ren + "r_xianglian_", wd.NECKLACES, clothes.necklace, _empty("xianglian"))
    out += _numbered(ren + "r_qunziqian_", wd.DRESSES, clothes.dress)
    out += [(ren + "r_qunzihou_%d.png" % n, clothes.dress(wd.DRESSES[n - 1], back=True)) for n in wd.DRESS_BACKS]
    out += _numbered(ren + "r_syqian_", wd.TRAVEL_TOPS, clothes.top)
    out += [(ren + "r_syhou_%d.png" % n, clothes.top(wd.TRAVEL_TOPS[n - 1], back=True)) for n in wd.TOP_BACKS]
    out += _numbered(ren + "r_xy_", wd.TRAVEL_BOTTOMS, clothes.bottom)
    out += _numbered(ren + "r_waitaoqian_", wd.COATS, clothes.coat)
    out += _numbered(ren + "r_waitaohou_", wd.COATS, lambda r: clothes.coat(r, back=True))
    out += _numbered(ren + "r_toushi_", wd.HEAD_ORNAMENTS, clothes.head_ornament, _empty("toushi"))
    out += _numbered(ren + "r_yanjing_", wd.GLASSES, clothes.glasses, _empty("yanjing_glasses"))
    out += _numbered(ren + "r_xie_", wd.TRAVEL_SHOES, clothes.shoes, _empty("xiezi"))
    return out


def luggage_girl():
    """The girl of the luggage screen, "r_2/xingli/ren.png" (280 x 600): her full figure in the
    first wardrobe's starting look (hair, top, bottom and shoes 1) with her bare face, the frame
    scaled to the picture's height and centred, so her hands are at (78, 382) and (202, 382)."""
    parts = [hair.hair(*wd.HAIR[0], "back", False), _body(False), clothes.bottom(wd.BOTTOMS[0]),
             clothes.top(wd.TOPS[0]), clothes.shoes(wd.SHOES[0]), face.head(False), face.eyes(*face.LENSES[0]),
             face.liner(None), face.brows(), face.lips(None), hair.hair(*wd.HAIR[0], "front", False)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="280" height="600" viewBox="0 0 280 600">'
            '<ellipse cx="140" cy="590" rx="80" ry="9" fill="#5a3d5c" opacity="0.16"/>'
            '<svg x="27.5" y="0" width="225" height="600" viewBox="0 0 %d %d">%s</svg></svg>'
            % (figure.W, figure.H, "".join(placed(p, "g%d_" % i) for i, p in enumerate(parts))))


def all_pictures():
    return first_set() + travel_set() + [("r_2/xingli/ren.png", luggage_girl())]
