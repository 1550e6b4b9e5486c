// Frame animation: a sprite shows a list of pictures in turn, each for the same delay.
//
// Frame i (0-based, n frames) shows once t reaches i / n of one loop, so the first frame shows at
// once; the duration is n · delay · loops. At a natural end the last frame stays, unless the
// original picture is asked back; a stopped animation leaves whatever frame it reached.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class Animate : public ActionInterval {
public:
    // Frames by resource name (loaded through the texture cache; a missing picture is logged by
    // the cache and its frame leaves the sprite's picture unchanged).
    static Animate* createWithFiles(const std::vector<std::string>& files, float delayPerFrame, int loops = 1,
                                    bool restoreOriginalFrame = false);
    static Animate* createWithTextures(const std::vector<Texture2D*>& textures, float delayPerFrame, int loops = 1,
                                       bool restoreOriginalFrame = false);
    bool init(const std::vector<std::string>& files, const std::vector<Texture2D*>& textures, float delayPerFrame,
              int loops, bool restoreOriginalFrame);

    // The target must be a Sprite.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::size_t getFrameCount() const { return _frames.size(); }

private:
    struct Frame {
        std::string file;  // "" for texture frames
        RefPtr<Texture2D> texture;
    };
    void showFrame(const Frame& frame);

    std::vector<Frame> _frames;
    int _loops = 1;
    bool _restore = false;
    std::size_t _nextFrame = 0;
    int _executedLoops = 0;
    Frame _original;
};

}  // namespace engine
