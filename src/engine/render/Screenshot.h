// Pictures of the whole screen for the hosts: the running scene drawn into a fresh frame.
#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {

class Image;

// Draws the director's running scene into a w x h frame first filled with `background`;
// the result is autoreleased (empty frame of the background when no scene runs).
Image* captureScene(int width, int height, const Color4B& background = Color4B(0, 0, 0, 255));
// captureScene() written as a PNG file; false (and a log line) on failure.
bool saveScreenshot(const std::string& path, int width, int height);

}  // namespace engine
