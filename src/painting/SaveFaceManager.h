// The appearance composer: dresses the girl on every screen that shows her from the choices in
// DataManager, and carries her painted face from a makeup screen to the later screens.
//
// Every screen passes itself; its UI node has a child "nv", the girl, whose children are her
// parts ("toufa", "toufa_hou", "shangyi", ...), and "nv" -> "face" holds the face parts. Each part
// is a sprite whose picture is a prefix, the item number in decimal and ".png"
// ("r_2/huanzhuang/ren/r_xie_" + 1 + ".png"); number 0 means nothing worn and loads picture 0 (a
// transparent one) unless the part is hidden for it. The first set (the first makeup and dress-up
// screens, pictures under "r_2/") and the travel set (suffix _LvXing, pictures under "r_5/") are
// independent.
//
// The flag of the add operations plays the change sparkle (true when the player picked the item,
// false when a screen dresses her on entry). A missing "nv" or part is logged (tag "appearance")
// and skipped; a missing picture leaves the part without one. Stateless: everything lives in
// DataManager and in the screens' nodes. The face pictures are render textures on which
// DataManager holds one reference each, from one capture of the set to the next.
#pragma once

class BaseView;

class SaveFaceManager {
public:
    static SaveFaceManager* getInstance();

    // ---- the face -----------------------------------------------------------------------------
    // Captures the view's "nv" -> "face" as it is on screen into a window-sized render texture,
    // which replaces (and releases) the set's previous one and stays parked in the view, outside
    // the window. The screen switch calls it when it leaves a makeup screen; null does nothing.
    void onSaveFace(BaseView* view);
    void onSaveFace_LvXing(BaseView* view);
    // Puts the set's captured face into the view's face, in place of its face parts, scaled to
    // that face's size (the picture moves out of wherever it was). Nothing before the first capture.
    void addSaveFace(BaseView* view);
    void addSaveFace_LvXing(BaseView* view);

    // ---- first set: the makeup screen ---------------------------------------------------------
    void addHuaZhuangYanJing(BaseView* view, bool effect);    // lenses, "face" -> "yanjing"
    void addHuaZhuangTouFa(BaseView* view, bool effect);      // "toufa" and back hair "toufa_hou"
    void addHuaZhuangErHuan(BaseView* view, bool effect);     // earrings
    void addHuaZhuangXiangLian(BaseView* view, bool effect);  // necklace
    void addHuaZhuangMaoZi(BaseView* view, bool effect);      // hat

    // ---- first set: the dress-up screen and the flight ----------------------------------------
    void addZhuangBanTouFa(BaseView* view, bool effect);
    void addZhuangBanErHuan(BaseView* view, bool effect);
    void addZhuangBanXiangLian(BaseView* view, bool effect);
    void addZhuangBanMaoZi(BaseView* view, bool effect);
    void addZhuangBanShangYi(BaseView* view, bool effect);   // top
    void addZhuangBanXiaYi(BaseView* view, bool effect);     // skirt or trousers
    void addZhuangBanWeiJin(BaseView* view, bool effect);    // scarf
    void addZhuangBanXieZi(BaseView* view, bool effect);     // shoes

    // ---- travel set: the travel makeup screen -------------------------------------------------
    void addHuaZhuangYanJing_LvXing(BaseView* view, bool effect);
    // Number 0 shows the "cs" hair pictures; style 8 has no back hair.
    void addHuaZhuangTouFa_LvXing(BaseView* view, bool effect);

    // ---- travel set: the travel dress-up screen and the travel stop ---------------------------
    void addZhuangBanTouFa_LvXing(BaseView* view, bool effect);  // style 8 has no back hair
    void addZhuangBanShouZhuo_LvXing(BaseView* view, bool effect);  // bracelet, part "shuozhou"
    void addZhuangBanErHuan_LvXing(BaseView* view, bool effect);
    void addZhuangBanXiangLian_LvXing(BaseView* view, bool effect);
    // A dress takes off the top and the bottom; a top or a bottom takes off the dress and puts on
    // item 1 of the other half if it is missing. Each writes the numbers it changes to DataManager
    // and dresses those parts again without sparkle (at most two calls deep).
    void addZhuangBanLianYiQun_LvXing(BaseView* view, bool effect);
    void addZhuangBanShangYi_LvXing(BaseView* view, bool effect);
    void addZhuangBanXiaYi_LvXing(BaseView* view, bool effect);
    // Number 0 hides the coat; then the top is cropped to fit under it.
    void addZhuangBanWaiTao_LvXing(BaseView* view, bool effect);
    void addZhuangBanTouShi_LvXing(BaseView* view, bool effect);   // hair ornament
    void addZhuangBanYanJing_LvXing(BaseView* view, bool effect);  // glasses, "nv" -> "yanjing"
    void addZhuangBanXieZi_LvXing(BaseView* view, bool effect);
    // Sets the top's pictures cut to the columns the coat leaves free (its sleeves vanish under
    // coats 1, 2, 4, 5, 7 and 8), or whole under any other coat. Nothing without a top.
    void addZhuangBanShangYi_lvXing_ChuLi(BaseView* view);

private:
    SaveFaceManager() = default;
};
