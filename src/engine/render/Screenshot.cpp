/*
 * Draws the running scene off screen by handing the director a temporary canvas, which is then
 * turned into an image that can also be saved.
 */
#include "engine/render/Screenshot.h"

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"

namespace engine {

Image* captureScene(int width, int height, const Color4B& background) {
    PixmanCanvas canvas(width, height);
    canvas.clear(background);
    Director::getInstance()->drawScene(canvas);
    return canvas.toImage();
}

bool saveScreenshot(const std::string& path, int width, int height) {
    return captureScene(width, height)->saveToFile(path);
}

}  // namespace engine
