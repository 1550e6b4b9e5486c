/*
 * Lets the player drag cotton pieces onto the cover until the mask is full. While a drag runs, the
 * floating copy's visibility is the shared state: onTouchMoved hides it when a piece lands, and
 * onTouchEnded checks for the end of the game only if it is hidden.
 */
#include "travel/FeiXingXiuXiYanZhaoView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "views/ParManager.h"

using namespace engine;

namespace {
constexpr float kFillPerPiece = 63.75f;  // four pieces: 0, 63, 126, 189, 252
}

void FeiXingXiuXiYanZhaoView::onPrepare() {
    ui("yanzhao")->setOpacity(0);
}

bool FeiXingXiuXiYanZhaoView::onTouchBegan(Touch* touch, Event* event) {
    FeiXingXiuXiBaseView::onTouchBegan(touch, event);
    setDropNode(nullptr);
    if (Node* cotton = ui("mianhua")) {
        for (Node* piece : cotton->getChildren()) {
            if (getIsClickNode(piece, touch->getLocation())) {
                setDropNode(piece);
                onDropBegin(touch, "", false, 0, 1.2f, false);
                break;
            }
        }
    }
    return true;
}

void FeiXingXiuXiYanZhaoView::onTouchMoved(Touch* touch, Event*) {
    Sprite* copy = getDropingView();
    // Once a piece has landed its copy is hidden, so further moves of the same touch cannot fill
    // the mask again.
    if (!getDropNode() || !copy || !copy->isVisible()) return;
    // The centre of the floating copy (its anchor lies at (0.8, 0.2)).
    const Size size = copy->getContentSize();
    // From anchor 0.8, 0.2 to the middle 0.5, 0.5 is -0.3 of the width and +0.3 of the height: a
    // 100 x 100 copy at scale 1.2 shifts by (-36, 36).
    const Vec2 centre = touch->getLocation() + Vec2(-0.3f * size.width * copy->getScaleX(), 0.3f * size.height * copy->getScaleY());
    Node* cover = ui("yanzhao_ping");
    if (getIsClickNode(cover, centre)) {
        copy->setVisible(false);
        getDropNode()->setOpacity(0);
        Node* mask = ui("yanzhao");
        // The cap keeps the sum within a byte: a fifth piece would give 252 + 63.75 = 315, stored
        // as 255.
        mask->setOpacity(static_cast<uint8_t>(std::min(255.0f, std::floor(mask->getOpacity() + kFillPerPiece))));
        ParManager::getInstance()->addWanChengXiaoParticle(cover, false);
    }
    onDropMove(touch);
}

void FeiXingXiuXiYanZhaoView::onTouchEnded(Touch* touch, Event*) {
    if (!getDropNode()) return;
    Sprite* copy = getDropingView();
    if (copy && !copy->isVisible()) {
        bool piecesLeft = false;
        for (Node* piece : ui("mianhua")->getChildren()) piecesLeft = piecesLeft || isTappable(piece);
        if (!piecesLeft) finish(ui("kuang"));
    }
    onDropEnd(touch);
}
