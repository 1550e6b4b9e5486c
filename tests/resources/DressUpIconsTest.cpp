// The dress-up list's icons in the built resource folder: every garment fills its tile, as a child
// must see what she picks, and a pale garment (the white fluffy scarf) still stands out from the
// pale tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/ResourcePicture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";

struct Rgb {
    double r, g, b;
};

// Pixel (x, y) of a picture as a colour.
Rgb at(const ResourcePicture& picture, unsigned x, unsigned y) {
    const uint8_t* p = picture.pixel(x, y);
    return {double(p[0]), double(p[1]), double(p[2])};
}

ResourcePicture decode(const std::string& name) { return readResourcePicture(kResources / name); }

// How far a colour lies from the tile's gradient, the line from white to the tile's colour.
double offTile(Rgb c, Rgb fill) {
    const Rgb d{fill.r - 255, fill.g - 255, fill.b - 255};
    const double length = d.r * d.r + d.g * d.g + d.b * d.b;
    double t = length > 0 ? ((c.r - 255) * d.r + (c.g - 255) * d.g + (c.b - 255) * d.b) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(c.r - (255 + t * d.r), c.g - (255 + t * d.g), c.b - (255 + t * d.b));
}

struct Category {
    const char* prefix;
    Rgb tile;  // the tile's colour at the bottom of its gradient
};

}  // namespace

TEST(DressUpIcons, EveryGarmentFillsItsTileAndStandsOutFromIt) {
    const Category categories[] = {
        {"r_2/huanzhuang/ui/r_shangyi_", {0xff, 0xe4, 0xef}},
        {"r_2/huanzhuang/ui/r_xiayi_", {0xdc, 0xec, 0xff}},
        {"r_2/huanzhuang/ui/r_weijin_", {0xff, 0xf1, 0xc9}},
        {"r_2/huanzhuang/ui/r_xie_", {0xec, 0xe4, 0xff}},
    };
    for (const Category& category : categories) {
        for (int n = 1; n <= 8; ++n) {
            const std::string name = category.prefix + std::to_string(n) + ".png";
            const ResourcePicture icon = decode(name);
            ASSERT_GT(icon.width, 0u) << name;
            // Within a disc clear of the tile's rounded border: the tile is 116 of the icon's 130
            // units, its middle at (65, 63).
            const double unit = icon.width / 130.0;
            const unsigned from = unsigned(9 * unit), to = unsigned(121 * unit);
            unsigned left = to, right = from, top = to, bottom = from, art = 0;
            for (unsigned y = from; y < to; ++y) {
                for (unsigned x = from; x < to; ++x) {
                    if (std::hypot(x / unit - 65, y / unit - 63) > 52) continue;
                    if (offTile(at(icon, x, y), category.tile) < 60) continue;
                    ++art;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            ASSERT_GT(art, 0u) << name << ": nothing on the tile stands out from it";
            const double span = std::max(right - left, bottom - top) / unit;
            EXPECT_GE(span, 56) << name << ": the garment spans " << span << " of the tile's 116 units";
        }
    }
}
