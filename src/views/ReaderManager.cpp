/*
 * Builds nodes and timelines from scene files and fits them to the window. getNodeFromStudio loads
 * the tree, scales it, puts it at the origin and then aligns it; scaling has to come first because
 * applyAlign reads the node's scale back to work out its size. getActionNodeFromStudio adds a
 * running timeline to such a node, while getActionFromStudio hands over the timeline alone.
 * warmPictures stands apart: it builds trees only for the sake of their pictures.
 */
#include "views/ReaderManager.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/Timeline.h"
#include "shell/ScreenManager.h"

using namespace engine;

float designSmallScale() { return ScreenManager::getScreenSmallScale(kDesignWidth, kDesignHeight); }
float designBigScale() { return ScreenManager::getScreenBigScale(kDesignWidth, kDesignHeight); }

// The design sizes act as divisors, so they must not be zero. An unknown rule leaves the scale the
// file was loaded with.
void ReaderManager::applyScale(Node* node, int scale, float w0, float h0) {
    switch (scale) {
        case SCALE_BIG: node->setScale(ScreenManager::getScreenBigScale(w0, h0)); break;
        case SCALE_SMALL: node->setScale(ScreenManager::getScreenSmallScale(w0, h0)); break;
        case SCALE_FULL:
            node->setScaleX(ScreenManager::getScreenFullScaleX(w0));
            node->setScaleY(ScreenManager::getScreenFullScaleY(h0));
            break;
        case SCALE_FULL_X: node->setScale(ScreenManager::getScreenFullScaleX(w0)); break;
        case SCALE_FULL_Y: node->setScale(ScreenManager::getScreenFullScaleY(h0)); break;
        default: break;
    }
}

void ReaderManager::applyAlign(Node* node, int align, float w0, float h0) {
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    // Both axes are read separately because SCALE_FULL stretches them differently. In a 1360 x
    // 1210 window a 680 x 1210 design at scale 1 gives w = 680, so ALIGN_CENTER_TOP puts x at
    // (1360 - 680) / 2 = 340 and y at 0. These offsets assume a lower-left anchor; the cases that
    // set an anchor use neither w nor h.
    const float w = node->getScaleX() * w0, h = node->getScaleY() * h0;
    switch (align) {
        case ALIGN_CENTER:
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(W / 2, H / 2);
            break;
        case ALIGN_LEFT_BOTTOM: node->setPosition(0, 0); break;
        case ALIGN_LEFT_TOP: node->setPosition(0, H - h); break;
        case ALIGN_LEFT_CENTER: node->setPosition(0, (H - h) / 2); break;
        case ALIGN_CENTER_TOP: node->setPosition((W - w) / 2, H - h); break;
        case ALIGN_RIGHT_BOTTOM:
            node->setAnchorPoint({1, 0});
            node->setPosition(W, 0);
            break;
        case ALIGN_RIGHT_TOP: node->setPosition(W - w, H - h); break;
        case ALIGN_RIGHT_CENTER: node->setPosition(W - w, (H - h) / 2); break;
        case ALIGN_CENTER_BOTTOM:
            node->setAnchorPoint({0.5f, 0});
            node->setPosition(W / 2, 0);
            break;
        default: break;
    }
}

Node* ReaderManager::getNodeFromStudio(const std::string& file, int align, int scale, float w0, float h0) {
    Node* root = SceneFileReader::createNode(file);
    applyScale(root, scale, w0, h0);
    // An unknown alignment changes nothing in applyAlign, so this line is what leaves such a root
    // at the origin.
    root->setPosition(0, 0);
    applyAlign(root, align, w0, h0);
    return root;
}

void ReaderManager::warmPictures(Node* runner, std::vector<std::string> files, float delay) {
    if (!runner || files.empty()) return;
    const std::string file = files.front();
    files.erase(files.begin());
    constexpr float kBetweenFiles = 2.0f / 60;
    runner->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([runner, file, files] {
                                           SceneFileReader::createNode(file);  // autoreleased: let go
                                           warmPictures(runner, files, kBetweenFiles);
                                       })));
}

Node* ReaderManager::getActionNodeFromStudio(const std::string& file, int align, int scale, bool loop, float w0,
                                             float h0) {
    Node* root = getNodeFromStudio(file, align, scale, w0, h0);
    Timeline* timeline = SceneFileReader::createTimeline(file);
    timeline->setTag(kTimelineTag);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
    return root;
}

Timeline* ReaderManager::getActionFromStudio(const std::string& file, bool loop) {
    Timeline* timeline = SceneFileReader::createTimeline(file);
    timeline->setTag(kTimelineTag);
    timeline->gotoFrameAndPlay(0, loop);
    return timeline;
}
