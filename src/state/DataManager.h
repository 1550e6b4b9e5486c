// The run state: what the player chose during this run and a few run-wide flags.
//
// Nothing here is stored between runs; every run starts from the defaults of the table below.
// Item fields are 1-based picture numbers into the item's list; 0 means nothing worn. The first
// styling pass and the travel pass (fields ending in _LvXing) are separate sets.
//
// Each field has a virtual getter and setter pair, in the order of the fields. Setters store the
// value unchanged. The two face pictures are render textures on which the appearance composer
// holds one engine reference each; the run state never frees or replaces them itself.
#pragma once

#include <cstdint>

namespace engine {
class RenderTexture;
}

// One field of the run state: the member, then its virtual accessor pair.
#define MV_RUN_STATE_FIELD(Type, Name, Default)              \
protected:                                                   \
    Type _##Name = Default;                                  \
                                                             \
public:                                                      \
    virtual Type get##Name() const { return _##Name; }       \
    virtual void set##Name(Type value) { _##Name = value; }

class DataManager {
public:
    static DataManager* getInstance();
    // The run state ends with the process (or a test's reset): the references on the face
    // pictures end with it.
    virtual ~DataManager();

    // Shell flags.
    MV_RUN_STATE_FIELD(bool, FirstHome, false)          // the home screen has been shown this run
    MV_RUN_STATE_FIELD(bool, IsCommon, false)           // the back key has been pressed once
    MV_RUN_STATE_FIELD(int, SUIView_index, 0)           // popups registered for modal touch priority

    // Makeup of the first makeup screen.
    MV_RUN_STATE_FIELD(int, HuaZhuangYanJing, 1)        // lens colour
    MV_RUN_STATE_FIELD(int, HuaZhuangYanYing, 1)        // eye shadow
    MV_RUN_STATE_FIELD(int, HuaZhuangYanXian, 1)        // eyeliner
    MV_RUN_STATE_FIELD(int, HuaZhuangJieMao, 1)         // eyelashes
    MV_RUN_STATE_FIELD(int, HuaZhuangMeiMao, 1)         // eyebrows
    MV_RUN_STATE_FIELD(int, HuaZhuangSaiHong, 1)        // blush
    MV_RUN_STATE_FIELD(int, HuaZhuangKouHong, 1)        // lipstick

    // Outfit of the first pass.
    MV_RUN_STATE_FIELD(int, ZhuangBanTouFa, 1)          // hair
    MV_RUN_STATE_FIELD(int, ZhuangBanMaoZi, 0)          // hat
    MV_RUN_STATE_FIELD(int, ZhuangBanErHuan, 0)         // earrings
    MV_RUN_STATE_FIELD(int, ZhuangBanXiangLian, 0)      // necklace
    MV_RUN_STATE_FIELD(int, ZhuangBanShangYi, 1)        // top
    MV_RUN_STATE_FIELD(int, ZhuangBanXiaYi, 1)          // skirt or trousers
    MV_RUN_STATE_FIELD(int, ZhuangBanWeiJin, 0)         // scarf
    MV_RUN_STATE_FIELD(int, ZhuangBanXieZi, 1)          // shoes
    MV_RUN_STATE_FIELD(engine::RenderTexture*, SaveFace, nullptr)  // painted face, first pass

    // Makeup of the travel makeup screen.
    MV_RUN_STATE_FIELD(int, HuaZhuangYanJing_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangYanYing_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangYanXian_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangJieMao_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangMeiMao_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangSaiHong_LvXing, 1)
    MV_RUN_STATE_FIELD(int, HuaZhuangKouHong_LvXing, 1)

    // Outfit of the travel pass.
    MV_RUN_STATE_FIELD(int, ZhuangBanTouFa_LvXing, 1)       // hair
    MV_RUN_STATE_FIELD(int, ZhuangBanLianYiQun_LvXing, 0)   // dress
    MV_RUN_STATE_FIELD(int, ZhuangBanShangYi_LvXing, 0)     // top
    MV_RUN_STATE_FIELD(int, ZhuangBanXiaYi_LvXing, 0)       // skirt or trousers
    MV_RUN_STATE_FIELD(int, ZhuangBanWaiTao_LvXing, 1)      // coat
    MV_RUN_STATE_FIELD(int, ZhuangBanShouZhuo_LvXing, 1)    // bracelet
    MV_RUN_STATE_FIELD(int, ZhuangBanErHuan_LvXing, 0)      // earrings
    MV_RUN_STATE_FIELD(int, ZhuangBanXiangLian_LvXing, 0)   // necklace
    MV_RUN_STATE_FIELD(int, ZhuangBanTouShi_LvXing, 0)      // hair ornament
    MV_RUN_STATE_FIELD(int, ZhuangBanYanJing_LvXing, 0)     // glasses
    MV_RUN_STATE_FIELD(int, ZhuangBanXieZi_LvXing, 0)       // shoes
    MV_RUN_STATE_FIELD(bool, IsKuaiJieGouWu, false)         // shop opened as a shortcut from travel dress-up
    MV_RUN_STATE_FIELD(engine::RenderTexture*, SaveFace_LvXing, nullptr)  // painted face, travel pass

    // Background timer of the application.
    MV_RUN_STATE_FIELD(int, IsGuaQi, 0)                 // in the background and not yet resumed (0 or 1)
    MV_RUN_STATE_FIELD(int64_t, GuaQiShiJian, 0)        // wall-clock seconds when it went there (64 bits: past 2038)

protected:
    DataManager() = default;
};

#undef MV_RUN_STATE_FIELD
