"""Every picture of the two travel styling screens, as (resource name, SVG text). The makeup
list's icons are the first makeup screen's drawings in the travel colours."""

from vanity import icons as vanity_icons

from . import rooms, wardrobe

MAKEUP_BJ = "r_5/huazhuang/bj/"
MAKEUP_UI = "r_5/huazhuang/ui/"
DRESS_BJ = "r_5/huanzhuang/bj/"
DRESS_UI = "r_5/huanzhuang/ui/"


def room_pictures():
    return [
        (MAKEUP_BJ + "r_huazhuang_bj.png", rooms.makeup_background()),
        (MAKEUP_BJ + "r_huazhuang_tai.png", rooms.makeup_table()),
        (MAKEUP_BJ + "r_huazhuang_tuopan.png", rooms.makeup_mat()),
        (MAKEUP_UI + "r_duihua.png", rooms.bubble("#dcf7f2", "#4fb8aa")),
        (DRESS_BJ + "r_huanzhuang_bj.png", rooms.dressup_background()),
        (DRESS_UI + "r_tool_bg.png", rooms.rail()),
        (DRESS_UI + "r_list_bg.png", rooms.list_board()),
        (DRESS_UI + "r_list_jindu_tiao.png", rooms.thumb_track()),
        (DRESS_UI + "r_list_jindu.png", rooms.thumb()),
        (DRESS_UI + "r_shangdian.png", rooms.shop_button()),
        (DRESS_UI + "r_meigoumai.png", rooms.notice_card()),
    ]


def all_pictures():
    return (room_pictures() + vanity_icons.icon_pictures(MAKEUP_UI, vanity_icons.TRAVEL_ICONS)
            + wardrobe.icon_pictures() + wardrobe.button_pictures())
