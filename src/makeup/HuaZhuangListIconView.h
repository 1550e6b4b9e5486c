// One icon of the makeup screen's item list: a colour or style of a painted kind, an item to put
// on, or (number 0) the kind's clear icon. Its icon style is the kind (HUAZHUANG_LIST).
#pragma once

#include "views/ListIconView.h"

class HuaZhuangListIconView : public ListIconView {
public:
    static HuaZhuangListIconView* create() { return createView<HuaZhuangListIconView>(); }
    const char* getTypeName() const override { return "HuaZhuangListIconView"; }

    // Applies the icon to the list's screen (the makeup screen).
    void onClick(const engine::Vec2& point) override;
};
