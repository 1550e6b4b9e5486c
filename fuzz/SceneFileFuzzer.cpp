// Scene files from arbitrary bytes: read, build the node tree, run its timeline for a few frames and
// draw it into a small render texture, so every number the file carries reaches the compositor.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::silenceLog(), fuzz::scratchDir(), true);
    (void)ready;
    fuzz::writeScratchFile("fuzz.csb", data, size);
    {
        engine::RefPtr<engine::Node> root = engine::SceneFileReader::createNode("fuzz.csb");
        engine::RefPtr<engine::Timeline> timeline = engine::SceneFileReader::createTimeline("fuzz.csb");
        root->runAction(timeline.get());
        timeline->gotoFrameAndPlay(0, false);
        for (int frame = 0; frame < 3; ++frame) engine::Director::getInstance()->getActionManager()->update(1.0 / 60);
        engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(64, 64);
        target->begin();
        target->drawNode(root.get());
        target->end();
        root->removeAllChildren();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
