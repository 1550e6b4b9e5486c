"""Every picture of the makeup screen, as (resource name, SVG text)."""

from heroine import face

from . import icons, panel, room, tools

SY = "r_2/huazhuang/sy/"
UI = "r_2/huazhuang/ui/"
BJ = "r_2/huazhuang/bj/"


def tool_pictures():
    out = [(SY + "r_meibi_sy_%d.png" % k, tools.brow_pencil(k)) for k in (1, 2, 3)]
    out += [(SY + "r_jeimao_sy_%d.png" % k, tools.lash_wand(k)) for k in (1, 2, 3)]
    out += [(SY + "r_yanxian_sy.png", tools.eyeliner()), (SY + "r_kh_sy.png", tools.shadow_brush()),
            (SY + "r_saihong_sy.png", tools.blush_brush()), (SY + "r_kouhong_sy.png", tools.lipstick_case())]
    out += [(SY + "r_yanyin_%d.png" % n, tools.shadow_dab(*row)) for n, row in enumerate(face.SHADOWS, 1)]
    out += [(SY + "r_kouhong_%d.png" % n, tools.lipstick_bullet(*row)) for n, row in enumerate(face.LIPSTICKS, 1)]
    out += [
        (SY + "r_yanying_ping.png", panel.palette([c for c, _ in face.SHADOWS])),
        (SY + "r_saihong_he.png", panel.blush_compact(face.BLUSHES[0][0])),
        (SY + "r_kouhong_tool.png", panel.lipstick_standing(face.LIPSTICKS[1][0])),
        (SY + "r_yanjing_he.png", panel.lens_case()),
        (SY + "r_toufa_tool.png", panel.hair_tool("#8a5a3b")),
        (SY + "r_erhuan_tool.png", panel.earring_box()),
        (SY + "r_maozi_tool.png", panel.hat_tool()),
        (SY + "yingzi.png", panel.shadow()),
    ]
    return out


def room_pictures():
    return [(BJ + "r_huazhuang_bj.png", room.background()), (BJ + "r_huazhuang_tai.png", room.table()),
            (BJ + "r_huazhuang_tuopan.png", room.tray()),
            (UI + "r_duihua.png", room.bubble()), (UI + "r_list_bg.png", room.list_frame()),
            (UI + "r_list_jindu_tiao.png", room.thumb_track()), (UI + "r_list_jindu.png", room.thumb())]


def icon_pictures():
    return icons.icon_pictures(UI, icons.ICONS)


def all_pictures():
    return tool_pictures() + room_pictures() + icon_pictures()
