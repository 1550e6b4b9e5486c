// The travel dress-up screen's tables: the holiday room's scene files, the panel stepping right
// under the list, the travel face and outfit at every entry, and eleven categories whose items come
// from the shop (only hair is always listed, behind its rewarded-video lock).
#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/ZhuangBanTables.h"

namespace {
using D = DataManager;
using S = SaveFaceManager;

constexpr DressCategory kCategories[] = {
    {LVXING_YANJING, "yanjing", "r_5/huanzhuang/ui/r_yanjing_", nullptr, &D::setZhuangBanYanJing_LvXing,
     &S::addZhuangBanYanJing_LvXing, 0, 4, true},
    {LVXING_ERHUAN, "erhuan", "r_5/huanzhuang/ui/r_erzhui_", nullptr, &D::setZhuangBanErHuan_LvXing,
     &S::addZhuangBanErHuan_LvXing, 0, 8, true},
    {LVXING_XIANGLIAN, "xianglian", "r_5/huanzhuang/ui/r_xianglian_", nullptr, &D::setZhuangBanXiangLian_LvXing,
     &S::addZhuangBanXiangLian_LvXing, 0, 8, true},
    {LVXING_SHOUZHUO, "shouzhuo", "r_5/huanzhuang/ui/r_shouzhuo_", nullptr, &D::setZhuangBanShouZhuo_LvXing,
     &S::addZhuangBanShouZhuo_LvXing, 0, 8, true},
    // The clear item of dresses puts dress 1 on, like the clear items of tops, bottoms and shoes.
    {LVXING_LIANYIQUN, "lianyiqun", "r_5/huanzhuang/ui/r_qunzi_", nullptr, &D::setZhuangBanLianYiQun_LvXing,
     &S::addZhuangBanLianYiQun_LvXing, 1, 8, true},
    {LVXING_SHANGYI, "shangyi", "r_5/huanzhuang/ui/r_shangyi_", nullptr, &D::setZhuangBanShangYi_LvXing,
     &S::addZhuangBanShangYi_LvXing, 1, 8, true},
    {LVXING_XIAYI, "xiayi", "r_5/huanzhuang/ui/r_xiayi_", nullptr, &D::setZhuangBanXiaYi_LvXing,
     &S::addZhuangBanXiaYi_LvXing, 1, 8, true},
    {LVXING_WAITAO, "waitao", "r_5/huanzhuang/ui/r_waitao_", nullptr, &D::setZhuangBanWaiTao_LvXing,
     &S::addZhuangBanWaiTao_LvXing, 0, 8, true},
    {LVXING_XIEZI, "xiezi", "r_5/huanzhuang/ui/r_xie_", nullptr, &D::setZhuangBanXieZi_LvXing,
     &S::addZhuangBanXieZi_LvXing, 1, 8, true},
    {LVXING_TOUFA, "toufa", "r_5/huazhuang/ui/r_toufa_", "icon_huazhuang_lvxing_toufa", &D::setZhuangBanTouFa_LvXing,
     &S::addZhuangBanTouFa_LvXing, 1, 8, false},
    {LVXING_TOUSHI, "toushi", "r_5/huanzhuang/ui/r_toushi_", nullptr, &D::setZhuangBanTouShi_LvXing,
     &S::addZhuangBanTouShi_LvXing, 0, 8, true},
};

// Every entry starts from the default travel outfit; the travel hair keeps the travel makeup
// screen's choice.
constexpr DressReset kResets[] = {
    {&D::setZhuangBanErHuan_LvXing, 0},    {&D::setZhuangBanXiangLian_LvXing, 0}, {&D::setZhuangBanShouZhuo_LvXing, 0},
    {&D::setZhuangBanShangYi_LvXing, 1},   {&D::setZhuangBanXiaYi_LvXing, 1},     {&D::setZhuangBanLianYiQun_LvXing, 0},
    {&D::setZhuangBanWaiTao_LvXing, 0},    {&D::setZhuangBanTouShi_LvXing, 0},    {&D::setZhuangBanYanJing_LvXing, 0},
    {&D::setZhuangBanXieZi_LvXing, 1},
};

constexpr DressCall kDressOrder[] = {
    &S::addZhuangBanTouFa_LvXing,   &S::addZhuangBanErHuan_LvXing, &S::addZhuangBanXiangLian_LvXing,
    &S::addZhuangBanShouZhuo_LvXing, &S::addZhuangBanShangYi_LvXing, &S::addZhuangBanXiaYi_LvXing,
    &S::addZhuangBanLianYiQun_LvXing, &S::addZhuangBanWaiTao_LvXing, &S::addZhuangBanTouShi_LvXing,
    &S::addZhuangBanYanJing_LvXing, &S::addZhuangBanXieZi_LvXing,
};

constexpr DressScreen kScreen = {"r_csb/5_2_bj.csb", "r_csb/5_2.csb", "r_csb/5_2_ui.csb", "r_csb/4_2_list.csb", 1.0f,
                                 &S::addSaveFace_LvXing, dressRange(kResets), dressRange(kDressOrder),
                                 dressRange(kCategories)};
}  // namespace

const DressScreen& lvXingZhuangBanScreen() { return kScreen; }
