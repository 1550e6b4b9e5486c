// The PNG loader's entry from arbitrary bytes; a decoded picture is also made a texture and drawn.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The initializer of a static runs once per process, so the log is silenced before the first
    // input and not again.
    static bool ready = (fuzz::silenceLog(), true);
    (void)ready;
    engine::RefPtr<engine::Image> image = engine::Image::create();
    // Bytes the loader refuses skip the drawing and go straight to the drain.
    if (image->initWithPngData(data, size, "fuzz.png")) {
        engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(image.get());
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture.get());
        engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(32, 32);
        target->begin();
        target->drawNode(sprite.get());
        target->end();
    }
    // Runs for refused input too, so autoreleased objects don't pile up over the many calls of one
    // process.
    engine::AutoreleasePool::drain();
    return 0;
}
