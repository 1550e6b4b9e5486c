// The seat-belt close-up of the flight: the belt's tongue, a hand showing where it goes, and the
// buckle. One tap on the tongue (once it is ready, 0.5 s after opening) slides it 80 units into the
// buckle with a click and a sparkle; 2 s later the flight screen closes the popup and, once it has
// shrunk away, counts that seat's belt as fastened (FeiXingView::addAnQuanDaiEnd).
//
// A modal popup that the flight screen opens with addSUINode; the screen is its parent.
#pragma once

#include "views/SUIView.h"

class FeiXingAnQuanDaiView : public SUIView {
public:
    static FeiXingAnQuanDaiView* create() { return createView<FeiXingAnQuanDaiView>(); }
    const char* getTypeName() const override { return "FeiXingAnQuanDaiView"; }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The tag of the seat being buckled.
    void addAnQuanDai(int seatTag) { _seatTag = seatTag; }
    int getSeatTag() const { return _seatTag; }
    // The buckling: the tongue slides in, clicks and sparkles; after 2 s the popup closes.
    void addKaKou();

private:
    // "qu"/"anquandai", "qu"/"anquandai_left" and "qu"/"kuang", or null.
    engine::Node* getPart(const char* name) const;

    int _seatTag = 0;
};
