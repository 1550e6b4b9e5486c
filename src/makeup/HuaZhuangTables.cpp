/*
 * Holds the makeup screen's data as constant arrays and hands them out as one HuaZhuangTables. The
 * rows are tied together by plain strings: a tool's name finds its tap and pick-up rows, the name
 * of the node it lifts finds its paint row, and a canvas path is repeated in the paint, list and
 * exit tables. Colours meet in the run state, where a list row's setter stores the number that the
 * pick-up and paint getters read. A changed name, path or accessor therefore has to be changed in
 * each table that uses it.
 */
#include "makeup/HuaZhuangTables.h"

#include "painting/SaveFaceManager.h"

namespace {
using D = DataManager;
using S = SaveFaceManager;

// Names are compared whole and must equal the scene's node names. Several tools may share a list,
// as the three brow pens do. Lenses, hair, earrings and the hat have a row here but none in the
// pick-up table, so a tap opens their list while a pull is refused.
constexpr MakeupToolTap kTaps[] = {
    {"yanjing", HUAZHUANG_LIST_YANJING}, {"yanying", HUAZHUANG_LIST_YANYING},
    {"yanying_ping", HUAZHUANG_LIST_YANYING}, {"yanxian", HUAZHUANG_LIST_YANXIAN},
    {"jiemao1", HUAZHUANG_LIST_JIEMAO}, {"jiemao2", HUAZHUANG_LIST_JIEMAO},
    {"jiemao3", HUAZHUANG_LIST_JIEMAO}, {"meimao1", HUAZHUANG_LIST_MEIMAO},
    {"meimao2", HUAZHUANG_LIST_MEIMAO}, {"meimao3", HUAZHUANG_LIST_MEIMAO},
    {"saihong", HUAZHUANG_LIST_SAIHONG}, {"kouhong", HUAZHUANG_LIST_KOUHONG},
    {"toufa", HUAZHUANG_LIST_TOUFA}, {"erhuan", HUAZHUANG_LIST_ERHUAN},
    {"maozi", HUAZHUANG_LIST_MAOZI},
};

// The pictures of the tools' tips sit where the paint table below paints (the copy hangs from the
// finger at 0.8 / 0.2 of its size); the sparkle twinkles on the tip.
constexpr MakeupPickUp kPickUps[] = {
    {"meimao1", HUAZHUANG_LIST_MEIMAO, nullptr, "r_2/huazhuang/sy/r_meibi_sy_1.png", nullptr, nullptr, 0, 0, 13.9f,
     200.7f, 0, false, nullptr},
    {"meimao2", HUAZHUANG_LIST_MEIMAO, nullptr, "r_2/huazhuang/sy/r_meibi_sy_2.png", nullptr, nullptr, 0, 0, 13.9f,
     200.7f, 0, false, nullptr},
    {"meimao3", HUAZHUANG_LIST_MEIMAO, nullptr, "r_2/huazhuang/sy/r_meibi_sy_3.png", nullptr, nullptr, 0, 0, 13.9f,
     200.7f, 0, false, nullptr},
    {"jiemao1", HUAZHUANG_LIST_JIEMAO, nullptr, "r_2/huazhuang/sy/r_jeimao_sy_1.png", nullptr, nullptr, 0, 0, 13.9f,
     126.2f, 0, false, nullptr},
    {"jiemao2", HUAZHUANG_LIST_JIEMAO, nullptr, "r_2/huazhuang/sy/r_jeimao_sy_2.png", nullptr, nullptr, 0, 0, 13.9f,
     126.2f, 0, false, nullptr},
    {"jiemao3", HUAZHUANG_LIST_JIEMAO, nullptr, "r_2/huazhuang/sy/r_jeimao_sy_3.png", nullptr, nullptr, 0, 0, 13.9f,
     126.2f, 0, false, nullptr},
    {"yanxian", HUAZHUANG_LIST_YANXIAN, nullptr, "r_2/huazhuang/sy/r_yanxian_sy.png", nullptr, nullptr, 0, 0, 8.9f,
     167.9f, 0, false, nullptr},
    // The palette and the brush both lift the brush, which carries the colour on its tip.
    {"yanying", HUAZHUANG_LIST_YANYING, "tool2/yanying", "r_2/huazhuang/sy/r_kh_sy.png", "r_2/huazhuang/sy/r_yanyin_",
     &D::getHuaZhuangYanYing, 2.5f, 117.2f, 1.0f, 118.5f, 0, false, nullptr},
    {"yanying_ping", HUAZHUANG_LIST_YANYING, "tool2/yanying", "r_2/huazhuang/sy/r_kh_sy.png",
     "r_2/huazhuang/sy/r_yanyin_", &D::getHuaZhuangYanYing, 2.5f, 117.2f, 1.0f, 118.5f, 0, false, nullptr},
    // The compact stays on the table while its brush travels; without a colour there is no brush.
    {"saihong", HUAZHUANG_LIST_SAIHONG, nullptr, "r_2/huazhuang/sy/r_saihong_sy.png", nullptr, nullptr, 0, 0, 19.3f,
     77.5f, -1, true, &D::getHuaZhuangSaiHong},
    {"kouhong", HUAZHUANG_LIST_KOUHONG, nullptr, "r_2/huazhuang/sy/r_kouhong_sy.png", "r_2/huazhuang/sy/r_kouhong_",
     &D::getHuaZhuangKouHong, 5.5f, 102.9f, -3.2f, 114.3f, 0, false, nullptr},
};

// The key is the last name of a pick-up's drop path, or the tool's own name when it has no path.
// The source picture is the prefix plus the stored number: pen "meimao2" with colour 4 copies
// r_meimao2_4.png onto the canvas r_meimaocs.png. The three pens have a picture series each but
// share one canvas and one number, so changing pens keeps the colour and paints over the same
// brows. For eye shadow, lashes and blush, number 0 would name the canvas file itself. The blush's
// small factors put its point nearer the finger: 36 pixels to the left for a copy 100 wide at
// scale 1.2, against 96 at 0.8.
constexpr MakeupPaint kPaints[] = {
    {"meimao1", 0.8f, 0.8f, "meimao", "r_2/huazhuang/ren/r_meimaocs.png", "r_2/huazhuang/ren/r_meimao1_",
     &D::getHuaZhuangMeiMao},
    {"meimao2", 0.8f, 0.8f, "meimao", "r_2/huazhuang/ren/r_meimaocs.png", "r_2/huazhuang/ren/r_meimao2_",
     &D::getHuaZhuangMeiMao},
    {"meimao3", 0.8f, 0.8f, "meimao", "r_2/huazhuang/ren/r_meimaocs.png", "r_2/huazhuang/ren/r_meimao3_",
     &D::getHuaZhuangMeiMao},
    {"yanxian", 0.8f, 0.8f, "yanxian", "r_2/huazhuang/ren/r_yanxiancs.png", "r_2/huazhuang/ren/r_yanxian_",
     &D::getHuaZhuangYanXian},
    {"yanying", 0.8f, 0.8f, "yanying", "r_2/huazhuang/ren/r_yanying_0.png", "r_2/huazhuang/ren/r_yanying_",
     &D::getHuaZhuangYanYing},
    // The three lash wands paint the same lashes.
    {"jiemao1", 0.7f, 0.68f, "jiemao", "r_2/huazhuang/ren/r_jiemao_0.png", "r_2/huazhuang/ren/r_jiemao_",
     &D::getHuaZhuangJieMao},
    {"jiemao2", 0.7f, 0.68f, "jiemao", "r_2/huazhuang/ren/r_jiemao_0.png", "r_2/huazhuang/ren/r_jiemao_",
     &D::getHuaZhuangJieMao},
    {"jiemao3", 0.7f, 0.68f, "jiemao", "r_2/huazhuang/ren/r_jiemao_0.png", "r_2/huazhuang/ren/r_jiemao_",
     &D::getHuaZhuangJieMao},
    {"saihong", 0.3f, 0.3f, "saihong", "r_2/huazhuang/ren/r_saihong_0.png", "r_2/huazhuang/ren/r_saihong_",
     &D::getHuaZhuangSaiHong},
    {"kouhong", 0.85f, 0.85f, "kouhong", "r_2/huazhuang/ren/r_kouhongcs.png", "r_2/huazhuang/ren/r_kouhong_",
     &D::getHuaZhuangKouHong},
};

// A row takes one of two shapes, and applyIcon chooses by the canvas: painted kinds give a canvas
// and a face part and leave the call null, picked kinds do the reverse. The last number matters
// only to picked kinds, since clearing a painted one stores a fixed 1. The count is also the
// highest picture number: 12 asks for icons 1 to 12, and as the icon's number is what a stroke
// later reads, a painted kind needs source pictures over the same range. For the brows that is six
// pictures for each of the three pens.
constexpr MakeupListKind kLists[] = {
    {HUAZHUANG_LIST_YANJING, 12, "r_2/huazhuang/ui/r_meitong_", "icon_huazhuang_yanjing", &D::setHuaZhuangYanJing,
     nullptr, nullptr, &S::addHuaZhuangYanJing, 1},
    {HUAZHUANG_LIST_YANYING, 12, "r_2/huazhuang/ui/r_yanying_", "icon_huazhuang_yanying", &D::setHuaZhuangYanYing,
     "r_2/huazhuang/ren/r_yanying_0.png", "yanying", nullptr, 1},
    {HUAZHUANG_LIST_YANXIAN, 12, "r_2/huazhuang/ui/r_yanxian_", "icon_huazhuang_yanxian", &D::setHuaZhuangYanXian,
     "r_2/huazhuang/ren/r_yanxiancs.png", "yanxian", nullptr, 1},
    {HUAZHUANG_LIST_JIEMAO, 6, "r_2/huazhuang/ui/r_jiemao_", "icon_huazhuang_jiemao", &D::setHuaZhuangJieMao,
     "r_2/huazhuang/ren/r_jiemao_0.png", "jiemao", nullptr, 1},
    {HUAZHUANG_LIST_MEIMAO, 6, "r_2/huazhuang/ui/r_meimao_", "icon_huazhuang_meimao", &D::setHuaZhuangMeiMao,
     "r_2/huazhuang/ren/r_meimaocs.png", "meimao", nullptr, 1},
    {HUAZHUANG_LIST_SAIHONG, 12, "r_2/huazhuang/ui/r_saihong_", "icon_huazhuang_saihong", &D::setHuaZhuangSaiHong,
     "r_2/huazhuang/ren/r_saihong_0.png", "saihong", nullptr, 1},
    {HUAZHUANG_LIST_KOUHONG, 12, "r_2/huazhuang/ui/r_kouhong_", "icon_huazhuang_kouhong", &D::setHuaZhuangKouHong,
     "r_2/huazhuang/ren/r_kouhongcs.png", "kouhong", nullptr, 1},
    // Hair is never taken off: its clear icon is style 1. Earrings and the hat come off (0).
    {HUAZHUANG_LIST_TOUFA, 8, "r_2/huazhuang/ui/r_toufa__", "icon_zhuangban_toufa", &D::setZhuangBanTouFa, nullptr,
     nullptr, &S::addHuaZhuangTouFa, 1},
    {HUAZHUANG_LIST_ERHUAN, 8, "r_2/huazhuang/ui/r_erzhui_", "icon_zhuangban_erhuan", &D::setZhuangBanErHuan, nullptr,
     nullptr, &S::addHuaZhuangErHuan, 0},
    {HUAZHUANG_LIST_MAOZI, 8, "r_2/huazhuang/ui/r_maozi_", "icon_zhuangban_maozi", &D::setZhuangBanMaoZi, nullptr,
     nullptr, &S::addHuaZhuangMaoZi, 0},
};

// One canvas for each of the six painted kinds, spelt as in the paint and list tables because the
// path is what identifies a canvas to DrawManager. A new painted kind needs its canvas added here
// too, or leaving the panel will not reset it.
constexpr const char* kExitCanvases[] = {
    "r_2/huazhuang/ren/r_kouhongcs.png", "r_2/huazhuang/ren/r_yanying_0.png", "r_2/huazhuang/ren/r_meimaocs.png",
    "r_2/huazhuang/ren/r_jiemao_0.png",  "r_2/huazhuang/ren/r_yanxiancs.png", "r_2/huazhuang/ren/r_saihong_0.png",
};

// Every entry puts hair 1 on and takes earrings and the hat off; the colours stay chosen.
constexpr MakeupEntryItem kEntry[] = {
    {&D::setZhuangBanTouFa, 1, &S::addHuaZhuangTouFa},
    {&D::setZhuangBanErHuan, 0, &S::addHuaZhuangErHuan},
    {&D::setZhuangBanMaoZi, 0, &S::addHuaZhuangMaoZi},
};

// Filled by position in the order background, ui, panel, list, bubble text; the last is a language
// id and not a file. All five are plain strings, so the compiler would not notice two that were
// swapped.
constexpr MakeupScreenFiles kFiles = {"r_csb/2_1_bj.csb", "r_csb/2_1.csb", "r_csb/2_1_ui.csb", "r_csb/2_1_list.csb",
                                      "duihua2_1"};

// Each makeupTable call records an array's address and its length, so a new row is counted without
// further edits, and the arrays must live as long as this object, as they do at namespace scope.
// The row types all differ, so tables given in the wrong order do not compile.
constexpr HuaZhuangTables kTables = {kFiles, makeupTable(kEntry), makeupTable(kTaps), makeupTable(kPickUps),
                                     makeupTable(kPaints), makeupTable(kLists), makeupTable(kExitCanvases)};
}  // namespace

// Gives the same constant object on each call, with nothing to free, so row pointers found through
// it may be kept. It is built at compile time and can be read even while other static objects are
// being set up.
const HuaZhuangTables& huaZhuangTables() {
    return kTables;
}
