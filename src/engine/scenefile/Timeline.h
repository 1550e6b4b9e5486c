// The timeline animation stored in a scene file, played as an engine action.
//
// A timeline holds keyframe tracks (position, scale, rotation, opacity, visibility, sprite picture)
// for nodes of the tree loaded from the same file; each track knows its node by the path of names
// from the file's root. Run it on that root (Node::runAction); it finds its nodes when it starts.
// It advances `frameRate` frames per second on the virtual clock, in whole frames: started at frame
// 0, a 60-frame timeline at 60 fps shows frame 60 and calls its last-frame callback on the 60th frame
// step. Without looping it is then done; with looping it carries on from frame 0 and is never done.
// Tag it (Action::setTag) to find it again on its node.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Timeline : public Action {
public:
    // ---- data (built by SceneFileReader) -----------------------------------------------------------
    enum class Property { Position, Scale, Rotation, Opacity, Visible, File };
    enum class Ease { Linear, Constant, EaseIn, EaseOut, EaseInOut };
    struct Key {
        int frame = 0;
        Vec2 value;        // position, scale (x, y); rotation, opacity and visible use value.x
        std::string file;  // Property::File only
        Ease ease = Ease::Linear;
    };
    // One step from a node to a child: the child's name and its rank among same-named siblings
    // in draw order.
    using PathStep = std::pair<std::string, int>;
    struct Track {
        std::string id;               // the node's id in the file, for logs
        std::vector<PathStep> path;   // from the root the timeline runs on; empty = the root itself
        Property property = Property::Position;
        std::vector<Key> keys;        // sorted by frame
    };

    // An empty timeline (no tracks) of `duration` frames at `frameRate` frames per second.
    // Longest timeline and fastest frame rate a file may ask for (an hour at 60 frames a second).
    static constexpr int kMaxFrames = 216000;
    static constexpr float kMaxFrameRate = 1000;
    static Timeline* create(int duration = 0, float frameRate = 60);
    bool init(int duration, float frameRate);
    void addTrack(Track track);
    const std::vector<Track>& getTracks() const { return _tracks; }

    // ---- playing ----------------------------------------------------------------------------------
    // Shows `startFrame` (clamped to 0..duration) and plays from there; may be called before the
    // timeline is run on a node (it then starts playing when run).
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, _loop); }
    // Shows `frame` and stops advancing (the action stays on its node).
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    int getCurrentFrame() const { return _currentFrame; }
    int getDuration() const { return _duration; }
    float getFrameRate() const { return _frameRate; }
    // Called on the frame that reaches the last frame (every loop when looping). May be empty.
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    // ---- action -----------------------------------------------------------------------------------
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return _finished; }

    Timeline() = default;

private:
    void resolveNodes();
    void applyFrame(int frame);

    std::vector<Track> _tracks;
    std::vector<RefPtr<Node>> _trackNodes;  // parallel to _tracks; null when the node is missing
    int _duration = 0;
    float _frameRate = 60;
    int _currentFrame = 0;
    double _framePosition = 0;  // frames played, fractional
    bool _playing = false;
    bool _loop = false;
    bool _finished = false;
    std::function<void()> _lastFrameCallback;
};

}  // namespace engine
