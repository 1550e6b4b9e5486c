// PNG decoding of every colour type, encoding, and bad files.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "RenderTestUtil.h"

using namespace engine;
using rendertest::LogCapture;

namespace {

// One 2 x 2 picture given both as the raw rows to encode and as the pixels the decoder must
// return. An empty palette or trns means that chunk is not written.
struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    // Must hold two rows of equal length, because writePng halves it to find the second. Pixels
    // under 8 bits fill each byte from the high bits and every row starts on a new byte: at 2
    // bits, 0x10 is pixels 0 and 1, and 0x80 is pixels 2 and 0.
    std::vector<uint8_t> rawRows;          // width 2, height 2, packed per row
    std::vector<png_color> palette;
    // May be shorter than the palette; entries without an alpha are opaque. The first case gives
    // two alphas for three colours, and its third colour decodes with 255.
    std::vector<uint8_t> trns;             // palette alphas
    // Grey is repeated into the three colour channels, a missing alpha becomes 255, and 16-bit
    // samples, stored high byte first, come down to 8 bits: 0x5678 is expected as 0x56, which is
    // 86.
    std::vector<uint8_t> expectedRgba;     // 2 x 2 x 4
};

// libpng calls this repeatedly with pieces of the file; the io pointer is the output vector given
// to png_set_write_fn, which has to outlive the writing.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes a 2 x 2 PNG exactly as described, with libpng's own writer.
std::vector<uint8_t> writePng(const PngCase& sample) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be in place before the calls that
    // can fail. The result is then an empty vector, which callers can test for.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, 2, 2, sample.bitDepth, sample.colorType,
                 sample.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and alphas have to be set before png_write_info, which writes the chunks that
    // precede the pixels.
    if (!sample.palette.empty()) png_set_PLTE(png, info, sample.palette.data(), int(sample.palette.size()));
    if (!sample.trns.empty()) png_set_tRNS(png, info, sample.trns.data(), int(sample.trns.size()), nullptr);
    png_write_info(png, info);
    const std::size_t rowBytes = sample.rawRows.size() / 2;
    // libpng's row pointers are not const although writing just reads the rows. png_write_image
    // runs the interlace passes itself, so full rows are enough for the Adam7 case too.
    std::vector<png_bytep> rows = {const_cast<uint8_t*>(sample.rawRows.data()),
                                   const_cast<uint8_t*>(sample.rawRows.data()) + rowBytes};
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Only a signature and a header that claims `width` x `height`: what a damaged file can look like.
std::vector<uint8_t> headerClaiming(png_uint_32 width, png_uint_32 height) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Writing stops after the header: png_write_end would raise an error because no pixel data was
    // written, and the claimed size never needs real memory here.
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Images come autoreleased, so the plain pointers in a test stay valid until this drain at its
// end.
class ImageFixture : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};
using ImagePng = ImageFixture;

TEST_F(ImagePng, EveryColourTypeDecodesToStraightRgbaTopRowFirst) {
    const std::vector<PngCase> cases = {
        {"palette with tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2, 0},
         {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {255, 128, 0},
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 0, 0, 255}},
        {"2-bit palette", PNG_COLOR_TYPE_PALETTE, 2, false, {0x10, 0x80},  // pixels 0,1 / 2,0
         {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {},
         {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 10, 20, 30, 255}},
        {"grey + alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {0, 255, 100, 50, 200, 0, 255, 255}, {}, {},
         {0, 0, 0, 255, 100, 100, 100, 50, 200, 200, 200, 0, 255, 255, 255, 255}},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 1, false, {0x80, 0x40}, {}, {},
         {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16, false,
         {0xFF, 0x00, 0x80, 0xFF, 0x00, 0x10, 0xFF, 0xFF, /**/ 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x80, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /**/ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {}, {}, {255, 128, 0, 255, 18, 86, 154, 128, 0, 0, 0, 0, 255, 255, 255, 255}},
        {"interlaced RGB", PNG_COLOR_TYPE_RGB, 8, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
    };
    for (const PngCase& sample : cases) {
        SCOPED_TRACE(sample.name);
        const std::vector<uint8_t> file = writePng(sample);
        ASSERT_FALSE(file.empty());
        Image* image = Image::create();
        ASSERT_TRUE(image->initWithPngData(file.data(), file.size(), sample.name));
        ASSERT_EQ(image->getWidth(), 2);
        ASSERT_EQ(image->getHeight(), 2);
        // Comparing whole vectors checks the length of 16 bytes as well as the content.
        EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen()), sample.expectedRgba);
    }
}

TEST_F(ImagePng, WrittenFileReadsBackByteIdentical) {
    Image* image = Image::create(7, 3);
    // Alpha varies along with the colours. Image and PNG both hold straight colour, so even pixels
    // with low alpha must survive unchanged. The odd width of 7 would expose a wrong row length.
    for (std::size_t i = 0; i < image->getDataLen(); ++i) image->getData()[i] = uint8_t(i * 37 + 11);
    const std::string path = testing::TempDir() + "render_roundtrip.png";
    ASSERT_TRUE(image->saveToFile(path));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    EXPECT_EQ(back->getFilePath(), path);
    ASSERT_EQ(back->getWidth(), 7);
    ASSERT_EQ(back->getHeight(), 3);
    EXPECT_EQ(std::vector<uint8_t>(back->getData(), back->getData() + back->getDataLen()),
              std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen()));
    std::remove(path.c_str());
}

TEST_F(ImagePng, MissingOrCorruptFileLogsOnceAndLeavesTheImageEmpty) {
    const std::string corrupt = testing::TempDir() + "render_corrupt.png";
    {
        // A real signature and header, then garbage: libpng fails part way through.
        PngCase sample{"x", PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(12, 7), {}, {}, {}};
        std::vector<uint8_t> bytes = writePng(sample);
        // The signature takes 8 bytes and the header chunk 25, so a cut at 40 leaves a valid start
        // of 33 bytes and 7 bytes of the next chunk. The size is readable, but the pixels are not.
        bytes.resize(40);
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before it is loaded.
        std::ofstream(corrupt, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A header claiming 100000 x 100000 pixels (40 GB) is refused before any pixel memory is taken.
    const std::string huge = testing::TempDir() + "render_huge.png";
    {
        const std::vector<uint8_t> bytes = headerClaiming(100000, 100000);
        ASSERT_FALSE(bytes.empty());
        std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Not pictures at all: an endless device and a folder are never read.
    for (const std::string& name : {std::string("no/such/picture.png"), corrupt, huge, std::string("/dev/zero"),
                                    testing::TempDir()}) {
        SCOPED_TRACE(name);
        // A new capture for each name makes the line count start from zero, and its destructor
        // puts the previous sink back.
        LogCapture log;
        Image* image = Image::create();
        EXPECT_FALSE(image->initWithImageFile(name));
        EXPECT_TRUE(image->isEmpty());
        EXPECT_EQ(image->getDataLen(), 0u);
        // Must stop the test on failure, since the next checks read lines[0]. The capture joins
        // tag and message, so the prefix checked below is the log tag "png".
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("png: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
    std::remove(corrupt.c_str());
    std::remove(huge.c_str());
}

TEST_F(ImagePng, SizesOverTheLimitGiveAnEmptyImageWithALogLine) {
    LogCapture log;
    // The sizes cover both sides over the limit, one side over by a single pixel, and the largest
    // int, whose byte count of four per pixel no longer fits in 32 bits.
    for (const auto& [w, h] : {std::pair{100000, 100000}, std::pair{Image::kMaxSide + 1, 1}, std::pair{1, 2147483647}}) {
        Image* image = Image::create(w, h);
        // A refused size still gives an object, so callers test isEmpty() rather than null.
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->isEmpty()) << w << " x " << h;
        EXPECT_EQ(image->getDataLen(), 0u);
    }
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("image of 100000 x 100000 is over the limit of 8192 x 8192; empty image used"),
              std::string::npos)
        << log.lines[0];
    // The limit is inclusive: a side of exactly kMaxSide is accepted.
    EXPECT_EQ(Image::create(Image::kMaxSide, 1)->getWidth(), Image::kMaxSide);
}

}  // namespace
