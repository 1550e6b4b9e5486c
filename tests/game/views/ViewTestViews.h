// Small views for the view-framework tests: a screen-like view and a popup that claim every touch
// and count what they receive.
#pragma once

#include "engine/scene/Node.h"
#include "views/SUIView.h"

// A view that claims every touch (as a popup does) and counts the phases it gets.
template <typename Base>
class Counting : public Base {
public:
    static Counting* create() { return BaseView::createView<Counting>(); }
    int began = 0, moved = 0, ended = 0;
    bool claims = true;

    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return claims;
    }
    void onTouchMoved(engine::Touch*, engine::Event*) override { ++moved; }
    void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }

protected:
    // A UI node to grow and shrink, as a popup's scene file would give.
    void onRun() override {
        engine::Node* ui = engine::Node::create();
        ui->setContentSize({680, 1210});
        this->addChild(ui);
        this->setUINode(ui);
    }
};

using CountingView = Counting<BaseView>;
using CountingPopup = Counting<SUIView>;

#include <string>
#include <vector>

#include "support/GameHarness.h"

// The files of the sound effects played so far, in order.
inline std::vector<std::string> effectsPlayed(const GameHarness& game) {
    std::vector<std::string> files;
    for (const auto& event : game.events())
        if (event.value("sound", "") == "effect") files.push_back(event.value("file", ""));
    return files;
}

inline std::string lastEffect(const GameHarness& game) {
    const std::vector<std::string> files = effectsPlayed(game);
    return files.empty() ? "" : files.back();
}

// How many times an effect file was played so far.
inline int effectCount(const GameHarness& game, const std::string& file) {
    int n = 0;
    for (const std::string& f : effectsPlayed(game)) n += f == file;
    return n;
}
