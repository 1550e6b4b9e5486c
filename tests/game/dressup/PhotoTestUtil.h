// Comparing a photo with frames of the screen, for the screens with a camera button of their own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "platform/PrintScreenView.h"

namespace phototest {

// The largest difference of one channel between two pictures of the window at a window point
// (origin top-left, like the pictures' rows); 255 when the point lies outside either picture.
inline int pixelDistance(const engine::Image* a, const engine::Image* b, const engine::Vec2& at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    for (const engine::Image* image : {a, b})
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return 255;
    const uint8_t* p = a->getData() + 4 * (y * a->getWidth() + x);
    const uint8_t* q = b->getData() + 4 * (y * b->getWidth() + x);
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(p[c] - q[c]));
    return most;
}

// The photo view the camera button opened (the newest on the running scene), or null.
inline PrintScreenView* photoView() {
    PrintScreenView* found = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* view = dynamic_cast<PrintScreenView*>(child)) found = view;
    return found;
}

}  // namespace phototest
