// A view that can drag a floating copy of one of its elements: the drag copy.
//
// The element (the drop node) stays where it is; a picture of it, named "drop_view", is put on the
// effect layer at z-order 100 and follows the finger. It grows from 80 % to the requested size while
// swinging upright (0.5 s), and when released it flies home to the drop node in 0.3 s, or, when the
// drop node's opacity is 0 (used up), one window width off to the left. While the copy is on the
// effect layer, the layer's guard swallows every new touch.
//
//   setDropNode(tool);
//   onDropBegin(touch, "", false, 0, 1.2f, false);   // in onTouchBegan
//   onDropMove(touch);                                // in onTouchMoved
//   onDropEnd(touch);                                 // in onTouchEnded
//
// One drag at a time: a new onDropBegin while the previous copy still flies home takes over the
// fields at once; the earlier copy's return then only removes that copy (and shows its own drop node
// again if the new drag does not use it), it never touches the new drag.
#pragma once

#include <string>

#include "engine/particles/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "views/BaseView.h"

class DropView : public BaseView {
public:
    static DropView* create() { return createView<DropView>(); }
    const char* getTypeName() const override { return "DropView"; }

    // ---- accessors, in slot order after BaseView's -------------------------------------------
    // The element being dragged (non-owning; set before onDropBegin with an empty file name).
    virtual engine::Node* getDropNode() const { return _dropNode; }
    virtual void setDropNode(engine::Node* node) { _dropNode = node; }
    // The floating copy on the effect layer while a drag runs or returns, else null (non-owning).
    virtual engine::Sprite* getDropingView() const { return _dropingView.get(); }
    virtual void setDropingView(engine::Sprite* sprite) { _dropingView = sprite; }

    // ---- dragging -----------------------------------------------------------------------------
    // Starts a drag at the touch. `fileName`: the copy's picture, or "" to copy the drop node with
    // four levels of its children. `keepVisible` leaves the drop node shown. `rotation` (degrees)
    // and `scaleFactor` (times the drop node's size) are where the copy's opening swing ends.
    // `withStreak` adds a white trail.
    void onDropBegin(engine::Touch* touch, const std::string& fileName, bool keepVisible, float rotation,
                     float scaleFactor, bool withStreak);
    // The copy (and the trail) follow the finger.
    void onDropMove(engine::Touch* touch);
    // Releases the copy: it flies home (or off to the left) in 0.3 s, fading to `returnOpacity`
    // (100: a see-through copy), and is removed. A copy that flies back over other pictures as a
    // solid thing (a passenger returning past the seats) keeps 255.
    void onDropEnd(engine::Touch* touch, uint8_t returnOpacity = 100);
    // A visual copy of one node, without its children (autoreleased): a sprite of the same
    // texture, a sprite of a render texture's current picture, or an empty node of the same size.
    engine::Node* addReaderDropView(engine::Node* node);

    // The trail of the current drag, or null.
    engine::MotionStreak* getStreak() const { return _streak.get(); }

protected:
    ~DropView() override;

private:
    void copyChildren(engine::Node* from, engine::Node* to, int level);
    // How much smaller the top-level layer holding `node` is drawn than the effect layer: 1, or
    // less while the screen is shrunk above a banner.
    static float layerFitScale(const engine::Node* node);
    void removeStreak();
    // The end of a copy's return; `serial` tells whether that drag is still the current one.
    void onDropReturned(engine::Sprite* copy, engine::Node* dropNode, unsigned serial);

    // The copy and the trail are children of the effect layer; the fields also hold a reference so
    // that a screen switch clearing the layer mid-drag leaves them valid (and off the stage).
    engine::RefPtr<engine::MotionStreak> _streak;
    engine::Node* _dropNode = nullptr;
    engine::RefPtr<engine::Sprite> _dropingView;
    unsigned _dragSerial = 0;                 // counts onDropBegin calls
    bool _dragging = false;                   // between onDropBegin and onDropEnd
};
