// Pictures already resampled for the way they were last drawn. A scaled, upright picture drawn
// again at the same scale and the same sub-pixel placement needs the same bilinear samples, only
// shifted by whole frame pixels; the compositor keeps those samples here and copies them 1:1
// instead of filtering the picture again (a background or a scaled button, every frame). A
// rotated picture that stays where it is (a tilted card) is kept the same way.
//
// An entry is keyed on everything that decides its samples: the texture's content, the source
// rectangle, the 16.16 frame -> picture scale on each axis and the fraction of the translation
// that is not a whole number of samples. It holds the samples for a rectangle of sample
// positions. Entries are made on the second draw with the same key only (a picture that moves
// or grows every frame never pays for one), use at most the byte budget (least recently used
// dropped first), and go with their texture. A key whose picture was dropped before it was ever
// used is not made again: a pulsing button comes back to the same scales every second, but its
// pictures of a whole pulse do not fit the budget and each would be made, used once and dropped,
// costing more than filtering the button directly. Safe to use from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/UninitialisedVector.h"

namespace engine {

class ResampleCache {
public:
    // What decides the samples of a draw. Scaled, upright draws: the scale and the phase of the
    // translation (a whole-pixel move that keeps the phase, as it does where the 16.16 step is
    // exact, finds the same entry). Rotated draws: the whole
    // frame -> picture transform, so only the very same placement finds the entry.
    struct Key {
        uint64_t content = 0;             // Texture2D::getContentId
        int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // texture pixels
        bool rotated = false;             // sampled by the rotated-picture loop
        int32_t scaleX = 0, scaleY = 0;   // 16.16 picture step per frame pixel, not 0
        int32_t shearX = 0, shearY = 0;   // 16.16 picture x per frame y, picture y per frame x
        int32_t phaseX = 0, phaseY = 0;   // upright: translation modulo |scale|, 0 <= phase < |scale|;
                                          // rotated: the translation
        bool operator==(const Key& o) const;
    };
    // Samples at sample positions [x0, x0 + width) x [y0, y0 + height), a8r8g8b8 premultiplied.
    struct Picture {
        int x0 = 0, y0 = 0, width = 0, height = 0;
        UninitialisedVector<uint32_t> pixels;  // written whole when made, so never zeroed first
    };

    // ---- the one cache ------------------------------------------------------------------------
    static ResampleCache& instance();

    // ---- drawing ------------------------------------------------------------------------------
    // The picture for `key` if it covers sample positions [x0, x1) x [y0, y1); null otherwise.
    // `worthMaking` says whether this key was asked for before (without a picture covering it,
    // and not one of those made and dropped unused), so the caller should make one and store() it.
    std::shared_ptr<const Picture> find(const Key& key, int x0, int y0, int x1, int y1, bool& worthMaking);
    // Keeps `picture` for `key` (replacing an older one), then drops the least recently used
    // entries until the budget holds. A picture larger than the budget is not kept.
    void store(const Key& key, std::shared_ptr<const Picture> picture);
    // Drops every entry made from this content (the texture is going away or was re-filled).
    void forgetContent(uint64_t content);
    // Counts the entries made from these contents (sorted) as used now: pictures that are not
    // drawn while a copy of them is (the compositor's kept still layers) are not the first to go
    // when others need room, so they are still there when they are drawn again.
    void keepFresh(const std::vector<uint64_t>& sortedContents);

    // ---- budget -------------------------------------------------------------------------------
    // Bytes of samples kept at most (default 64 MiB; FrameCompositor sizes it to its window);
    // shrinking drops entries at once.
    void setBudget(std::size_t bytes);
    std::size_t getBudget() const;
    std::size_t bytesUsed() const;
    std::size_t entryCount() const;
    // Pictures stored since the start (or the last clear): how often samples were made.
    std::size_t storeCount() const;
    // Drops every entry and every remembered key.
    void clear();

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::shared_ptr<const Picture> picture;
        uint64_t lastUse = 0;
        bool used = false;  // found by a draw after it was made
    };
    void trimLocked();

    mutable std::mutex _mutex;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::unordered_map<Key, uint64_t, KeyHash> _asked;   // keys asked for once, with when
    std::unordered_map<Key, uint64_t, KeyHash> _wasted;  // keys whose picture went unused, with when
    std::size_t _budget = std::size_t(64) << 20;
    std::size_t _used = 0;
    std::size_t _stores = 0;
    uint64_t _clock = 0;
};

}  // namespace engine
