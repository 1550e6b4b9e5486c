#include "platform/MoreGamesBtnView.h"

#include "engine/scene/Node.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// No placement: the node keeps the position it has in the file.
constexpr int kNoAlignment = 1;
}  // namespace

void MoreGamesBtnView::onRun() {
    Node* ui = ReaderManager::getActionNodeFromStudio("moregames/moregames_btn.csb", kNoAlignment, SCALE_SMALL, true,
                                                      kDesignWidth, kPopupDesignHeight);
    setUINode(ui);
    addChild(ui);
    changeLanguage();
    addAction();
}

void MoreGamesBtnView::changeLanguage() { applyLanguagePicture(); }
