// The travel makeup screen's tables: the kinds of the first makeup screen without earrings and the
// hat, its own scene files, face canvases and colour sources under "r_5/", its own lock keys and the
// travel fields of the run state. The tools the finger carries are the first screen's pictures.
#include "makeup/HuaZhuangTables.h"

#include <vector>

#include "painting/SaveFaceManager.h"

namespace {
using D = DataManager;
using S = SaveFaceManager;

// Thirteen tool names lead to eight list kinds. Several tools may share one list: jiemao1 to
// jiemao3 all open the lash list, and yanying and yanying_ping both open the eye shadow list.
// Lenses and hair appear here but not in kPickUps, so they can be tapped but not carried.
constexpr MakeupToolTap kTaps[] = {
    {"yanjing", HUAZHUANG_LIST_YANJING}, {"yanying", HUAZHUANG_LIST_YANYING},
    {"yanying_ping", HUAZHUANG_LIST_YANYING}, {"yanxian", HUAZHUANG_LIST_YANXIAN},
    {"jiemao1", HUAZHUANG_LIST_JIEMAO}, {"jiemao2", HUAZHUANG_LIST_JIEMAO},
    {"jiemao3", HUAZHUANG_LIST_JIEMAO}, {"meimao1", HUAZHUANG_LIST_MEIMAO},
    {"meimao2", HUAZHUANG_LIST_MEIMAO}, {"meimao3", HUAZHUANG_LIST_MEIMAO},
    {"saihong", HUAZHUANG_LIST_SAIHONG}, {"kouhong", HUAZHUANG_LIST_KOUHONG},
    {"toufa", HUAZHUANG_LIST_TOUFA},
};

// The travel tools are the first screen's, with the same pictures and tips; their colour numbers
// (and the blush's "has a colour" check) are the travel fields of the run state.
MakeupIndexGetter travelColour(int list) {
    switch (list) {
        case HUAZHUANG_LIST_YANYING: return &D::getHuaZhuangYanYing_LvXing;
        case HUAZHUANG_LIST_SAIHONG: return &D::getHuaZhuangSaiHong_LvXing;
        case HUAZHUANG_LIST_KOUHONG: return &D::getHuaZhuangKouHong_LvXing;
        default: return nullptr;
    }
}

std::vector<MakeupPickUp> travelPickUps() {
    std::vector<MakeupPickUp> rows(huaZhuangTables().pickUps.begin(), huaZhuangTables().pickUps.end());
    for (MakeupPickUp& row : rows) {
        if (row.colourIndex) row.colourIndex = travelColour(row.list);
        if (row.required) row.required = travelColour(row.list);
    }
    return rows;
}

// Ties a tool to the canvas it paints, the prefix of its colour sources and the getter of the
// chosen colour. The three brow pencils share one canvas and one getter but have their own
// prefixes, r_meimao1_ to r_meimao3_, so the pencil decides the source set and the list decides
// the colour. The three lash wands are alike in all but name. Each canvas path must be spelled
// exactly as in kLists and kExitCanvases, since all three tables refer to the same picture by that
// text.
constexpr MakeupPaint kPaints[] = {
    {"meimao1", 0.8f, 0.8f, "meimao", "r_5/huazhuang/ren/r_meimaocs.png", "r_5/huazhuang/ren/r_meimao1_",
     &D::getHuaZhuangMeiMao_LvXing},
    {"meimao2", 0.8f, 0.8f, "meimao", "r_5/huazhuang/ren/r_meimaocs.png", "r_5/huazhuang/ren/r_meimao2_",
     &D::getHuaZhuangMeiMao_LvXing},
    {"meimao3", 0.8f, 0.8f, "meimao", "r_5/huazhuang/ren/r_meimaocs.png", "r_5/huazhuang/ren/r_meimao3_",
     &D::getHuaZhuangMeiMao_LvXing},
    {"yanxian", 0.8f, 0.8f, "yanxian", "r_5/huazhuang/ren/r_yainxiancs.png", "r_5/huazhuang/ren/r_yanxian_",
     &D::getHuaZhuangYanXian_LvXing},
    {"yanying", 0.8f, 0.8f, "yanying", "r_5/huazhuang/ren/r_yanying_0.png", "r_5/huazhuang/ren/r_yanying_",
     &D::getHuaZhuangYanYing_LvXing},
    {"jiemao1", 0.7f, 0.68f, "jiemao", "r_5/huazhuang/ren/r_jienao_0.png", "r_5/huazhuang/ren/r_jeimao_",
     &D::getHuaZhuangJieMao_LvXing},
    {"jiemao2", 0.7f, 0.68f, "jiemao", "r_5/huazhuang/ren/r_jienao_0.png", "r_5/huazhuang/ren/r_jeimao_",
     &D::getHuaZhuangJieMao_LvXing},
    {"jiemao3", 0.7f, 0.68f, "jiemao", "r_5/huazhuang/ren/r_jienao_0.png", "r_5/huazhuang/ren/r_jeimao_",
     &D::getHuaZhuangJieMao_LvXing},
    {"saihong", 0.3f, 0.3f, "saihong", "r_5/huazhuang/ren/r_saihong_0.png", "r_5/huazhuang/ren/r_saihong_",
     &D::getHuaZhuangSaiHong_LvXing},
    // The travel lipstick paints nearer its bullet's lower edge than the first one (0.85, 0.85).
    {"kouhong", 0.62f, 0.34f, "kouhong", "r_5/huazhuang/ren/r_kouhongcs.png", "r_5/huazhuang/ren/r_kouhong_",
     &D::getHuaZhuangKouHong_LvXing},
};

// A row takes one of two forms. The six painted kinds name a canvas and a face part and leave the
// composer call null, as the makeup reaches the face by painting. Lenses and hair do the reverse:
// no canvas, but a composer call that puts the item on at once. Each setter stores into the field
// that the getter in kPaints reads for the same kind, so a new colour takes effect through the run
// state. Hair uses the same setter and composer call as kEntry.
constexpr MakeupListKind kLists[] = {
    {HUAZHUANG_LIST_YANJING, 12, "r_5/huazhuang/ui/r_meitong_", "icon_huazhuang_lvxing_yanjing",
     &D::setHuaZhuangYanJing_LvXing, nullptr, nullptr, &S::addHuaZhuangYanJing_LvXing, 1},
    {HUAZHUANG_LIST_YANYING, 12, "r_5/huazhuang/ui/r_yanying_", "icon_huazhuang_lvxing_yanying",
     &D::setHuaZhuangYanYing_LvXing, "r_5/huazhuang/ren/r_yanying_0.png", "yanying", nullptr, 1},
    {HUAZHUANG_LIST_YANXIAN, 12, "r_5/huazhuang/ui/r_yanxian_", "icon_huazhuang_lvxing_yanxian",
     &D::setHuaZhuangYanXian_LvXing, "r_5/huazhuang/ren/r_yainxiancs.png", "yanxian", nullptr, 1},
    {HUAZHUANG_LIST_JIEMAO, 6, "r_5/huazhuang/ui/r_jeimao_", "icon_huazhuang_lvxing_jiemao",
     &D::setHuaZhuangJieMao_LvXing, "r_5/huazhuang/ren/r_jienao_0.png", "jiemao", nullptr, 1},
    {HUAZHUANG_LIST_MEIMAO, 6, "r_5/huazhuang/ui/r_meimao_", "icon_huazhuang_lvxing_meimao",
     &D::setHuaZhuangMeiMao_LvXing, "r_5/huazhuang/ren/r_meimaocs.png", "meimao", nullptr, 1},
    {HUAZHUANG_LIST_SAIHONG, 12, "r_5/huazhuang/ui/r_saihong_", "icon_huazhuang_lvxing_saihong",
     &D::setHuaZhuangSaiHong_LvXing, "r_5/huazhuang/ren/r_saihong_0.png", "saihong", nullptr, 1},
    {HUAZHUANG_LIST_KOUHONG, 12, "r_5/huazhuang/ui/r_kouhong_", "icon_huazhuang_lvxing_kouhong",
     &D::setHuaZhuangKouHong_LvXing, "r_5/huazhuang/ren/r_kouhongcs.png", "kouhong", nullptr, 1},
    {HUAZHUANG_LIST_TOUFA, 8, "r_5/huazhuang/ui/r_toufa_", "icon_huazhuang_lvxing_toufa", &D::setZhuangBanTouFa_LvXing,
     nullptr, nullptr, &S::addHuaZhuangTouFa_LvXing, 1},
};

// The six distinct canvases of kPaints, each listed once although the brow and lash tools share
// theirs. The panel passes this table to resetCanvases on exit; a canvas painted but not listed
// here would be left out of that reset.
constexpr const char* kExitCanvases[] = {
    "r_5/huazhuang/ren/r_kouhongcs.png", "r_5/huazhuang/ren/r_yanying_0.png", "r_5/huazhuang/ren/r_meimaocs.png",
    "r_5/huazhuang/ren/r_jienao_0.png",  "r_5/huazhuang/ren/r_yainxiancs.png", "r_5/huazhuang/ren/r_saihong_0.png",
};

// Only the travel hair is put back to style 1; the travel colours and lenses stay chosen.
constexpr MakeupEntryItem kEntry[] = {
    {&D::setZhuangBanTouFa_LvXing, 1, &S::addHuaZhuangTouFa_LvXing},
};

// The list's frame is the first screen's.
constexpr MakeupScreenFiles kFiles = {"r_csb/5_1_bj.csb", "r_csb/5_1.csb", "r_csb/5_1_ui.csb", "r_csb/2_1_list.csb",
                                      "duihua5_1"};

}  // namespace

const HuaZhuangTables& lvXingHuaZhuangTables() {
    static const std::vector<MakeupPickUp> pickUps = travelPickUps();
    static const HuaZhuangTables tables = {kFiles,
                                           makeupTable(kEntry),
                                           makeupTable(kTaps),
                                           MakeupTable<MakeupPickUp>{pickUps.data(), pickUps.size()},
                                           makeupTable(kPaints),
                                           makeupTable(kLists),
                                           makeupTable(kExitCanvases)};
    return tables;
}
