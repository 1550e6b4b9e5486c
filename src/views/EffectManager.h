// Small shared animations: the squash of a pressed button, pulses and wobbles, the black curtain,
// the camera flash, a pop-and-spin reward, tool slides, rings, ticks and blinking eyes.
//
// Each call starts engine actions on the given node (or on a sprite it creates) and returns at
// once; nothing is remembered. The squash, the two scale pops and the UI pops stop the node's
// running actions first; the others combine with whatever already runs. A null node does nothing.
// Durations are in seconds, scales are factors, angles degrees.
#pragma once

#include <string>

namespace engine {
class Node;
}

class EffectManager {
public:
    static EffectManager* getInstance();

    // ---- answers to taps ----------------------------------------------------------------------
    // Squash and stretch back to (scaleX, scaleY): ×(1.1, 0.7), ×(0.9, 1.1), ×1, 0.1 s each.
    void playToFlatToInit(engine::Node* node, float scaleX, float scaleY);
    // Pulses for ever between 0.9 and 1.1 times (scaleX, scaleY), 0.5 s each way.
    void playScale(engine::Node* node, float scaleX, float scaleY);
    // Wobbles for ever between −15° and 15°, 0.5 s each way.
    void playShake(engine::Node* node);
    // Blinks for ever: opacity 180 and back to 255, 0.3 s each.
    void playFade(engine::Node* node);
    // Jumps in place (50 units high, 0.5 s a jump) `times` times, for ever when 0.
    void playJump(engine::Node* node, int times);

    // ---- appearing and disappearing -----------------------------------------------------------
    // From scale 0 to (scaleX, scaleY) with ease-back-out, 0.5 s.
    void playBySmallToBig(engine::Node* node, float scaleX, float scaleY);
    // From (scaleX, scaleY) to 0 with ease-back-in, 0.5 s.
    void playByBigToSmall(engine::Node* node, float scaleX, float scaleY);
    // Shows the node and pops it from 0 to 1 (ease-back-out, 0.5 s).
    void addToBigUI(engine::Node* node);
    // Shrinks it to 0 (ease-back-in, 0.5 s); it stays visible at scale 0.
    void removeToBigUI(engine::Node* node);
    // Pop and spin: to scale × 1.2 (0.5 s), wait 0.2 s, back to `scale` (0.6 s) while turning to
    // 180° and 360° (0.3 s each).
    void addPinTu(engine::Node* node, float scale);
    // Falls in: raised by `height`, then back to its place in 0.3 s.
    void addDiaoLuo(engine::Node* node, float height);
    // A speech bubble says `line`: shown at scale 0 with the line in its "info" label, it grows to 1
    // in 0.3 s and only then takes taps (opacity 254 while it grows, 255 after). Left untapped, it
    // gets the waiting cue (HeadManager::addWaitHead), which goes when the bubble is tapped.
    void addDuiHua(engine::Node* bubble, const std::string& line);

    // ---- whole-window effects on the effect layer (z-order 200) -------------------------------
    // The black curtain "hei.png": fades in 0.5 s, stays 1 s, fades out 0.5 s, removes itself.
    void addZhuanChang();
    // The photo flash "printscreen/effect.png" with the camera sound: 100-255-100-255-100 in
    // 0.05 s steps, then removes itself.
    void addPrintScreen();

    // ---- tools --------------------------------------------------------------------------------
    // Slides the node in from the nearer side of the 680-unit design width (from the right when
    // its x >= 340) in 0.6 s with ease-back-out; then wobbles for ever when `shake`.
    void addToolEffect(engine::Node* node, bool shake);
    // Slides it 680 units out to the same side in 1 s, then hides it.
    void removeToolEffect(engine::Node* node);

    // ---- decorations (children of the node, living as long as it) -----------------------------
    // The tick "duigou.png" named "duigou" on the node's bottom centre, squashing into place.
    void addDuiGou(engine::Node* node, float scale);
    // The light ring "list_yes_3.png" named "guangquan" behind the node's centre, turning for ever.
    void addQuan(engine::Node* node);
    // Blinking eyes: the closed-eye node shows for 0.1 s after 1.5 s + 0, 0.1 or 0.2 s (drawn once).
    void addZhaYan(engine::Node* node);

private:
    EffectManager() = default;
};
