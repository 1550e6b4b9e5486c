// The travel makeup screen: the makeup stage at the destination. It runs the first makeup screen's
// mechanisms (HuaZhuangView and its panel and list) on its own tables (lvXingHuaZhuangTables()): the
// seaside room and its scene files, canvases and colours under "r_5/", its own lock keys and the
// travel fields of the run state, and no earrings or hat. Every entry puts travel hair 1 on; the
// travel colours and lenses stay chosen while the face starts unpainted. Leaving captures the face
// as the travel face, which the travel dress-up screen and the travel stop show.
#pragma once

#include "makeup/HuaZhuangView.h"

class LvXingHuaZhuangView : public HuaZhuangView {
public:
    static LvXingHuaZhuangView* create() { return createView<LvXingHuaZhuangView>(); }
    const char* getTypeName() const override { return "LvXingHuaZhuangView"; }

    const HuaZhuangTables& tables() const override { return lvXingHuaZhuangTables(); }

protected:
    HuaZhuangToolView* createToolView() const override;
    HuaZhuangListView* createListView() const override;
};
