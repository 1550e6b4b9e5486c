// The heroine's pictures in the built resource folder: every picture of one part has one size, so a
// new item swaps in place; a painted face part's canvas and colour sources have one size, since the
// brush copies pixels between them by position; and the travel top and its back piece are wide
// enough for the column bands the coats cut them to.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";

// Width and height from the PNG header; (0, 0) for a file that is missing or not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& name) {
    std::ifstream in(kResources / name, std::ios::binary);
    // A PNG opens with 8 signature bytes, then the length and the name of the IHDR chunk at 4
    // bytes each. The width therefore starts at byte 16 and the height at byte 20, and 24 bytes
    // are enough without decoding the picture.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto word = [&](int at) {
        // PNG numbers are stored high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. The bytes
        // are widened to unsigned before the shift, since a high byte of 128 or more would
        // overflow a signed int.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    return {word(16), word(20)};
}

// Both ends are included: from 0 to 8 gives nine names, and the numbers are not padded with zeros.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(prefix + std::to_string(n) + ".png");
    return out;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The first picture sets the size the others are compared with, so the list must not be empty.
struct Part {
    const char* what;
    std::vector<std::string> pictures;  // all must exist and share one size
};

// The two makeup folders spell some of these names differently, so the differing ones are passed
// in. The liner and the lash canvas are whole file names, while lashes is a prefix that gets a
// number and ".png".
std::vector<Part> faceParts(const std::string& ren, const std::string& liner, const std::string& lashCanvas,
                            const std::string& lashes) {
    // Where a part has a canvas picture, it is put in one list with its colour sources, which is
    // what forces them to share a size. The number ranges differ: some parts start at 0 and others
    // at 1.
    return {
        {"lenses", numbered(ren + "r_meitong_", 1, 12)},
        {"eye shadow", numbered(ren + "r_yanying_", 0, 12)},
        {"eyeliner", join({{ren + liner}, numbered(ren + "r_yanxian_", 1, 12)})},
        {"lashes", join({{ren + lashCanvas}, numbered(ren + lashes, 1, 6)})},
        {"brows", join({{ren + "r_meimaocs.png"}, numbered(ren + "r_meimao1_", 1, 6), numbered(ren + "r_meimao2_", 1, 6),
                        numbered(ren + "r_meimao3_", 1, 6)})},
        {"blush", numbered(ren + "r_saihong_", 0, 12)},
        {"lipstick", join({{ren + "r_kouhongcs.png"}, numbered(ren + "r_kouhong_", 1, 12)})},
    };
}

std::vector<Part> allParts() {
    std::vector<Part> parts = faceParts("r_2/huazhuang/ren/", "r_yanxiancs.png", "r_jiemao_0.png", "r_jiemao_");
    for (Part& p : faceParts("r_5/huazhuang/ren/", "r_yainxiancs.png", "r_jienao_0.png", "r_jeimao_")) parts.push_back(p);
    // Each folder gets its own entries, so sizes must agree within a folder but may differ between
    // the makeup and the dressing pictures.
    for (const std::string ren : {"r_2/huazhuang/ren/", "r_2/huanzhuang/ren/"}) {
        parts.push_back({"front hair", numbered(ren + "r_toufaqian_", 1, 8)});
        parts.push_back({"back hair", numbered(ren + "r_toufahou_", 1, 8)});
        parts.push_back({"earrings", numbered(ren + "r_erzhui_", 0, 8)});
        parts.push_back({"hats", numbered(ren + "r_maozi_", 0, 8)});
    }
    const std::string r2 = "r_2/huanzhuang/ren/", r5 = "r_5/huanzhuang/ren/", r5c = "r_5/huazhuang/ren/";
    parts.push_back({"tops", numbered(r2 + "r_shangyi_", 1, 8)});
    parts.push_back({"travel tops", numbered(r5 + "r_syqian_", 1, 8)});
    parts.push_back({"bottoms", numbered(r2 + "r_xiayi_", 1, 8)});
    parts.push_back({"scarves", numbered(r2 + "r_weijin_", 0, 8)});
    parts.push_back({"shoes", numbered(r2 + "r_xie_", 1, 8)});
    parts.push_back({"travel makeup front hair", join({{r5c + "r_tfqcs.png"}, numbered(r5c + "r_tfq_", 1, 8)})});
    parts.push_back({"travel makeup back hair", join({{r5c + "r_tfhcs.png"}, numbered(r5c + "r_tfh_", 1, 8)})});
    parts.push_back({"travel front hair", numbered(r5 + "r_toufaqian_", 1, 8)});
    parts.push_back({"travel back hair", numbered(r5 + "r_toufahou_", 1, 8)});
    parts.push_back({"bracelets", numbered(r5 + "r_shouzhuo_", 0, 8)});
    parts.push_back({"travel earrings", numbered(r5 + "r_erzhui_", 0, 8)});
    parts.push_back({"necklaces", numbered(r5 + "r_xianglian_", 0, 8)});
    // Back pieces are listed for dresses 2, 3 and 7 only. They are joined with the fronts, so a
    // back must have the size of the fronts too.
    parts.push_back({"dresses", join({numbered(r5 + "r_qunziqian_", 1, 8),
                                      {r5 + "r_qunzihou_2.png", r5 + "r_qunzihou_3.png", r5 + "r_qunzihou_7.png"}})});
    parts.push_back({"travel bottoms", numbered(r5 + "r_xy_", 1, 8)});
    parts.push_back({"coats", numbered(r5 + "r_waitaoqian_", 1, 8)});
    parts.push_back({"coat backs", numbered(r5 + "r_waitaohou_", 1, 8)});
    parts.push_back({"head ornaments", numbered(r5 + "r_toushi_", 0, 8)});
    parts.push_back({"glasses", numbered(r5 + "r_yanjing_", 0, 4)});
    parts.push_back({"travel shoes", numbered(r5 + "r_xie_", 0, 8)});
    return parts;
}

TEST(HeroinePictures, EveryPictureOfAPartHasTheSizeOfTheFirst) {
    for (const Part& part : allParts()) {
        const auto first = pngSize(part.pictures.front());
        // A missing file reads as 0 x 0, and a part with all its files missing would otherwise
        // agree with itself and pass.
        EXPECT_GT(first.first, 0u) << part.what << ": " << part.pictures.front() << " is missing or not a PNG";
        for (const std::string& name : part.pictures) {
            const auto size = pngSize(name);
            EXPECT_EQ(size, first) << part.what << ": " << name << " is " << size.first << " x " << size.second << ", "
                                   << part.pictures.front() << " is " << first.first << " x " << first.second;
        }
    }
}

TEST(HeroinePictures, TravelTopsAndTheirBacksShareColumnsWideEnoughForEveryCoatBand) {
    // The widest band a coat keeps ends at column 252; the back piece is cut with the same columns.
    const auto width = pngSize("r_5/huanzhuang/ren/r_syqian_1.png").first;
    // Columns count from 0, so a band that ends at column 252 needs 253 of them.
    EXPECT_GE(width, 253u);
    // The backs are written out because their numbers have a gap at 5. Only widths are compared,
    // as the bands cut by column; the heights of fronts and backs may differ here.
    for (const std::string& name : join({numbered("r_5/huanzhuang/ren/r_syqian_", 1, 8),
                                         {"r_5/huanzhuang/ren/r_syhou_1.png", "r_5/huanzhuang/ren/r_syhou_2.png",
                                          "r_5/huanzhuang/ren/r_syhou_3.png", "r_5/huanzhuang/ren/r_syhou_4.png",
                                          "r_5/huanzhuang/ren/r_syhou_6.png"}}))
        EXPECT_EQ(pngSize(name).first, width) << name;
}

}  // namespace
