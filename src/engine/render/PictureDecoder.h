// Decodes pictures on a small pool of worker threads while the game goes on.
//
// A screen asks for its pictures all in one frame (the frame that builds it, behind the loading
// curtain); decoding a PNG and premultiplying it is most of that frame's time. The texture cache
// reads the file and its size on the main thread, hands the bytes here and gives the sprite a
// texture whose pixels come later (Texture2D's pending form). The first use of the pixels takes
// the result: it waits for a decode already running, or decodes on the calling thread a picture
// no worker has started, so the result never depends on how fast the workers were.
//
// A job touches nothing shared: no log, no cache, no autorelease pool. Jobs nobody holds any more
// (a screen left before it drew) are skipped by the workers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A rectangle of a picture's pixels, rows top first: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// A picture in the compositor's layout, as Texture2D keeps it (see Texture2D.h).
struct PremultipliedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // premultiplied a8r8g8b8, rows top first
    std::vector<int> spans;        // rowBegin, rowEnd for each row
    std::size_t translucent = 0;   // pixels with alpha below 255
    TexelBox opaqueBox;            // Texture2D::opaqueBox
    std::string error;             // why the bytes gave no picture ("" when they did)
};

class PictureDecoder {
public:
    class Job {
    public:
        explicit Job(std::vector<uint8_t> png) : _png(std::move(png)) {}
        // The decoded picture (moved out: call once). Waits for a worker that has started it, or
        // decodes it here when none has.
        PremultipliedPicture take();
        // Decodes unless another thread has claimed the job; true when this call did it.
        bool runIfQueued();
        // True once the picture is decoded: take() then returns at once. Never waits.
        bool isDone();

    private:
        enum class State { Queued, Running, Done };
        std::mutex _mutex;
        std::condition_variable _done;
        State _state = State::Queued;
        std::vector<uint8_t> _png;
        PremultipliedPicture _result;
    };

    // Queues the PNG bytes for a worker. Never null; the workers start on the first call.
    static std::shared_ptr<Job> decode(std::vector<uint8_t> png);
    // The decode itself, on the calling thread: PNG bytes to premultiplied pixels.
    static PremultipliedPicture decodeNow(const std::vector<uint8_t>& png);
};

}  // namespace engine
