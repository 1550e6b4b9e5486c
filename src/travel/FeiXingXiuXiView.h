// The rest tray of the flight's rest service: blanket, eye mask, headphones and neck pillow. An item
// dragged over a passenger who wishes for it fulfils the wish; the first time each item is used, its
// little game (a popup) is played first and the wish counts when the game is done. After their games
// the eye mask and the pillow stay filled on the tray.
#pragma once

#include <string>

#include "travel/FeiXingTrayView.h"

class FeiXingXiuXiView : public FeiXingTrayView {
public:
    static FeiXingXiuXiView* create() { return createView<FeiXingXiuXiView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_xiuxi.csb";
    const char* getTypeName() const override { return "FeiXingXiuXiView"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;

    // A rest game closed: marks `name` done, fills its slot if it is the mask or the pillow, then
    // fulfils the wish that opened the game and checks the end of the stage.
    void addCaoZuoEnd(const std::string& name);

    // ---- state --------------------------------------------------------------------------------
    bool isDone(const std::string& name) const;
    engine::Node* getPendingWish() const { return pendingWish; }

private:
    bool* doneFlag(const std::string& name);
    // Opens the game of `name` for `bubble` if it has not been played; false when it has.
    bool openGame(const std::string& name, engine::Node* bubble);

    bool maotanDone = false;
    bool yanzhaoDone = false;
    bool erjiDone = false;
    bool uzhenDone = false;
    engine::Node* pendingWish = nullptr;  // the bubble waiting for the end of a game (not owned)
};
