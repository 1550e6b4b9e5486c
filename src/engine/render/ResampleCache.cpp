/*
 * Keeps resampled pictures in a map under a byte budget, using a counter that ticks on use as its
 * clock. A first find() for a key only notes it in _asked, a second tells the caller to make the
 * picture, and store() files it and evicts what no longer fits. Pictures evicted without having
 * been found move their key to _wasted, which holds find() back from asking for them again. One
 * mutex guards all of this state.
 */
#include "engine/render/ResampleCache.h"

#include <algorithm>

namespace engine {

namespace {

// Keys asked for once are remembered up to this many; then the older half is forgotten.
constexpr std::size_t kAskedKeys = 4096;

// Four bytes a pixel: a 100 x 50 picture counts as 20000. Keys and map overhead are not counted
// against the budget.
std::size_t bytesOf(const ResampleCache::Picture& p) { return p.pixels.size() * sizeof(uint32_t); }

// Remembers `key` at `now` in a bounded set of keys: past kAskedKeys the older half is forgotten.
template <typename Map, typename Key>
void remember(Map& keys, const Key& key, uint64_t now) {
    // With now at 10000 the cut is 7952, and keys stamped earlier go. The subtraction cannot wrap:
    // each remembered key took a tick of its own, so a full set means now is at least kAskedKeys.
    if (keys.size() >= kAskedKeys) {
        const uint64_t cut = now - kAskedKeys / 2;
        for (auto a = keys.begin(); a != keys.end();) a = a->second < cut ? keys.erase(a) : std::next(a);
    }
    keys[key] = now;
}

}  // namespace

// Must compare every field that decides the samples; one left out would let a draw copy the
// samples of a different one.
bool ResampleCache::Key::operator==(const Key& o) const {
    return content == o.content && sourceX == o.sourceX && sourceY == o.sourceY && sourceW == o.sourceW &&
           sourceH == o.sourceH && rotated == o.rotated && shearX == o.shearX && shearY == o.shearY &&
           scaleX == o.scaleX && scaleY == o.scaleY && phaseX == o.phaseX &&
           phaseY == o.phaseY;
}

std::size_t ResampleCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.content * 0x9E3779B97F4A7C15ull;
    for (int32_t v : {k.sourceX, k.sourceY, k.sourceW, k.sourceH, int32_t(k.rotated), k.scaleX, k.scaleY, k.shearX,
                      k.shearY, k.phaseX, k.phaseY})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    // Multiplying carries differences only towards the higher bits, so the high ones are folded
    // back into the low ones.
    return std::size_t(h ^ (h >> 29));
}

ResampleCache& ResampleCache::instance() {
    // Never destroyed: textures released during exit still tell it they are going.
    static ResampleCache* cache = new ResampleCache();
    return *cache;
}

std::shared_ptr<const ResampleCache::Picture> ResampleCache::find(const Key& key, int x0, int y0, int x1, int y1,
                                                                  bool& worthMaking) {
    std::lock_guard<std::mutex> lock(_mutex);
    const uint64_t now = ++_clock;
    worthMaking = false;
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        const Picture& p = *it->second.picture;
        // Both rectangles are half-open: a picture with x0 10 and width 20 serves a request ending
        // at 30, not one ending at 31.
        if (x0 >= p.x0 && y0 >= p.y0 && x1 <= p.x0 + p.width && y1 <= p.y0 + p.height) {
            it->second.lastUse = now;
            it->second.used = true;
            // The shared pointer keeps the samples alive for the caller after the lock is
            // released, even if another thread evicts the entry meanwhile.
            return it->second.picture;
        }
        worthMaking = true;  // drawn this way before, now reaching further: make a larger one
        return nullptr;
    }
    // Checked before _asked, so a wasted key is never noted there and worthMaking stays false.
    if (_wasted.count(key)) return nullptr;
    auto asked = _asked.find(key);
    if (asked != _asked.end()) {
        // The note is used up here; if the caller stores nothing, the key needs two more requests
        // before it is suggested again.
        _asked.erase(asked);
        worthMaking = true;
        return nullptr;
    }
    remember(_asked, key, now);
    return nullptr;
}

void ResampleCache::store(const Key& key, std::shared_ptr<const Picture> picture) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _entries.find(key);
    // The older picture leaves first, so its bytes are not counted twice; it goes even when the
    // new one is then turned down.
    if (it != _entries.end()) {
        _used -= bytesOf(*it->second.picture);
        _entries.erase(it);
    }
    if (!picture || bytesOf(*picture) > _budget) return;
    ++_stores;
    _used += bytesOf(*picture);
    _entries[key] = Entry{std::move(picture), ++_clock};
    // The new entry has the latest stamp and fits the budget by itself, so trimming stops before
    // reaching it.
    trimLocked();
}

void ResampleCache::forgetContent(uint64_t content) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->first.content == content) {
            _used -= bytesOf(*it->second.picture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* keys : {&_asked, &_wasted})
        for (auto it = keys->begin(); it != keys->end();) it = it->first.content == content ? keys->erase(it) : std::next(it);
}

void ResampleCache::keepFresh(const std::vector<uint64_t>& sortedContents) {
    if (sortedContents.empty()) return;
    std::lock_guard<std::mutex> lock(_mutex);
    const uint64_t now = ++_clock;
    // Entries refreshed together share one stamp. `used` stays as it was, so a picture no draw has
    // found still counts as wasted when dropped.
    for (auto& [key, entry] : _entries)
        if (std::binary_search(sortedContents.begin(), sortedContents.end(), key.content)) entry.lastUse = now;
}

void ResampleCache::setBudget(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _budget = bytes;
    trimLocked();
}

std::size_t ResampleCache::getBudget() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _budget;
}

std::size_t ResampleCache::bytesUsed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _used;
}

std::size_t ResampleCache::entryCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries.size();
}

std::size_t ResampleCache::storeCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _stores;
}

void ResampleCache::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _stores = 0;
    _entries.clear();
    _asked.clear();
    _wasted.clear();
    _used = 0;
}

// The caller holds _mutex, which must not be locked again here. Each round scans all entries for
// the oldest stamp.
void ResampleCache::trimLocked() {
    while (_used > _budget && !_entries.empty()) {
        auto oldest = std::min_element(_entries.begin(), _entries.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // The size and key are read before the erase, which destroys both.
        _used -= bytesOf(*oldest->second.picture);
        if (!oldest->second.used) remember(_wasted, oldest->first, _clock);
        _entries.erase(oldest);
    }
}

}  // namespace engine
