// Property lists from arbitrary bytes, then the same bytes as a particle definition, built and run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::silenceLog(), fuzz::scratchDir(), true);
    (void)ready;
    // The explicit size keeps zero bytes in the text instead of ending it at the first one.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = engine::PropertyList::parse(text, &error);
    if (value) {
        // Starts from an empty configuration; the parsed dictionary is then applied by
        // initWithDictionary(), and only a system that accepts it is run and drawn.
        engine::RefPtr<engine::ParticleSystem> particles = engine::ParticleSystem::createWithConfig({});
        if (particles->initWithDictionary(*value, fuzz::scratchDir())) {
            // Three steps of 1/60 s advance the system by 0.05 s before it is drawn.
            for (int frame = 0; frame < 3; ++frame) particles->update(1.0f / 60);
            engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(64, 64);
            target->begin();
            target->drawNode(particles.get());
            target->end();
        }
    }
    engine::AutoreleasePool::drain();
    return 0;
}
