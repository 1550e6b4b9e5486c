// The built resource folder against the names the game asks for (tools/required_resources.txt) and
// against itself: every scene file parses, holds the nodes the game looks up and names only
// pictures that exist; every picture decodes.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";
const fs::path kManifest = fs::path(MV_TEST_SOURCE_DIR) / "tools" / "required_resources.txt";

// One line of the manifest, such as "scene.csb nodes: title panel/btn#1-3". The line number is
// kept for the failure messages, and an empty nodes list means that only the file's existence is
// checked.
struct Requirement {
    std::string name;
    std::vector<std::string> nodes;  // node patterns, see the head of required_resources.txt
    int line = 0;
};

std::vector<Requirement> readManifest() {
    std::vector<Requirement> out;
    std::ifstream in(kManifest);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // The first '#' decides. At the start of the line or after white space it begins a
        // comment, which is cut off; inside a word, as in btn#1-3, it introduces a tag range and
        // the line stays whole. The cast is needed because isspace is undefined for negative char
        // values.
        const std::size_t hash = text.find('#');
        if (hash == 0 || (hash != std::string::npos && std::isspace(static_cast<unsigned char>(text[hash - 1]))))
            text.resize(hash);
        std::istringstream words(text);
        Requirement r;
        r.line = line;
        // Blank lines and pure comments yield no name and are skipped, but the loop has still
        // counted them, so the line numbers match the file.
        if (!(words >> r.name)) continue;
        std::string word;
        if (words >> word) {
            EXPECT_EQ(word, "nodes:") << kManifest << ":" << line << ": expected \"nodes:\" after the name";
            while (words >> word) r.nodes.push_back(word);
        }
        out.push_back(r);
    }
    return out;
}

// The game's lookup: the name itself, then behind each search path.
fs::path resolve(const std::string& name) {
    // The first hit wins, so a file in the root hides one of the same name in common/. Directories
    // do not count, and an empty path means not found.
    for (const char* prefix : {"", "common/", "sound/", "particle/"}) {
        const fs::path p = kResources / (prefix + name);
        if (fs::is_regular_file(p)) return p;
    }
    return {};
}

// The error text is written only on failure, so callers pass an empty string and test whether it
// is still empty. A file that cannot be opened reads as empty text, which is not valid JSON and so
// is reported the same way.
json readJson(const fs::path& p, std::string* error) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return json::parse(buffer.str());
    } catch (const json::exception& e) {
        *error = e.what();
        return json();
    }
}

std::vector<fs::path> filesEndingIn(const std::string& suffix) {
    std::vector<fs::path> out;
    // Iterating over a missing folder would throw. An empty list lets the callers fail with their
    // own check that something was found.
    if (!fs::is_directory(kResources)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        const std::string s = entry.path().string();
        if (entry.is_regular_file() && s.size() >= suffix.size() &&
            s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives failures the same order on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Calls visit(node, parent) for every node of a scene tree.
template <class Visit>
void walk(const json& node, const json* parent, Visit&& visit) {
    if (!node.is_object()) return;
    // A node is visited before its children, and the root is visited with a null parent.
    visit(node, parent);
    if (node.contains("children") && node["children"].is_array())
        for (const json& child : node["children"]) walk(child, &node, visit);
}

std::string nameOf(const json& node) { return node.is_object() ? node.value("name", std::string()) : ""; }
// A node without a tag counts as -1, which no range can ask for, since '-' separates the two ends.
int tagOf(const json& node) { return node.value("tag", -1); }

// One node pattern of the manifest, checked against a scene; "" when it holds.
std::string checkPattern(const json& scene, const std::string& pattern) {
    if (pattern == "@timeline") {
        const bool ok = scene.contains("timeline") && scene["timeline"].contains("tracks") &&
                        scene["timeline"]["tracks"].is_array() && !scene["timeline"]["tracks"].empty();
        return ok ? "" : "no timeline with tracks";
    }
    std::string parentName, name = pattern;
    int tagFrom = 0, tagTo = -1;  // no tag range when tagTo < tagFrom
    // The range is cut off first, then the parent. "panel/btn#1-3" gives the tags 1 to 3 and
    // leaves "panel/btn", which splits into the parent "panel" and the name "btn". A single
    // number, as in "btn#5", is a range from 5 to 5.
    if (const std::size_t h = name.find('#'); h != std::string::npos) {
        const std::string range = name.substr(h + 1);
        name.resize(h);
        const std::size_t dash = range.find('-');
        tagFrom = std::stoi(range.substr(0, dash));
        tagTo = dash == std::string::npos ? tagFrom : std::stoi(range.substr(dash + 1));
    }
    if (const std::size_t slash = name.find('/'); slash != std::string::npos) {
        parentName = name.substr(0, slash);
        name = name.substr(slash + 1);
    }
    // A multiset keeps repeated tags, so two nodes with the same tag can be told from one.
    std::multiset<int> tags;
    bool found = false;
    walk(scene["root"], nullptr, [&](const json& node, const json* parent) {
        if (name != "*" && nameOf(node) != name) return;
        // Only the direct parent counts, not a node further up. The root has no parent and so
        // never matches a pattern that names one.
        if (!parentName.empty() && (!parent || nameOf(*parent) != parentName)) return;
        found = true;
        tags.insert(tagOf(node));
    });
    if (tagTo < tagFrom) return found ? "" : "no node \"" + pattern + "\"";
    std::string missing;
    // Each tag must occur exactly once. With the tags 1, 2, 2 and the range 1-3, the message lists
    // " 2(twice) 3". Tags outside the range are ignored.
    for (int t = tagFrom; t <= tagTo; ++t)
        if (tags.count(t) != 1) missing += " " + std::to_string(t) + (tags.count(t) ? "(twice)" : "");
    return missing.empty() ? "" : "\"" + pattern + "\" lacks the tags" + missing;
}

// Every resource a scene file names: pictures, glyph maps, nested files, timeline pictures.
std::vector<std::string> namedFiles(const json& scene) {
    std::vector<std::string> out;
    // Values that are not strings are passed over. In the timeline, only tracks that animate the
    // "file" property hold names, one in each key, so a picture shown only in mid-animation is
    // checked too.
    walk(scene["root"], nullptr, [&](const json& node, const json*) {
        for (const char* key : {"file", "charMap"})
            if (node.contains(key) && node[key].is_string()) out.push_back(node[key]);
    });
    if (scene.contains("timeline") && scene["timeline"].contains("tracks"))
        for (const json& track : scene["timeline"]["tracks"])
            if (track.value("property", "") == "file" && track.contains("keys"))
                for (const json& key : track["keys"])
                    if (key.contains("value") && key["value"].is_string()) out.push_back(key["value"]);
    return out;
}

std::string shortName(const fs::path& p) { return fs::relative(p, kResources).generic_string(); }

}  // namespace

TEST(RequiredResources, EveryNameTheGameAsksForIsBuilt) {
    ASSERT_TRUE(fs::is_directory(kResources)) << kResources << " is missing: build the target mv_resources";
    const std::vector<Requirement> required = readManifest();
    ASSERT_FALSE(required.empty()) << kManifest << " lists no names";
    // Gathers all the missing names first, so one run shows the whole list.
    std::string missing;
    for (const Requirement& r : required)
        if (resolve(r.name).empty()) missing += "\n  " + r.name + "  (required_resources.txt:" + std::to_string(r.line) + ")";
    EXPECT_TRUE(missing.empty()) << "not in the resource folder:" << missing;
}

TEST(RequiredResources, SceneFilesHoldTheNodesTheGameLooksUp) {
    for (const Requirement& r : readManifest()) {
        if (r.nodes.empty()) continue;
        const fs::path p = resolve(r.name);
        if (p.empty()) continue;  // reported by EveryNameTheGameAsksForIsBuilt
        std::string error;
        const json scene = readJson(p, &error);
        // A file that does not parse ends the whole test here, because the patterns below need a
        // scene to search.
        ASSERT_TRUE(error.empty()) << r.name << ": " << error;
        for (const std::string& pattern : r.nodes) {
            const std::string fault = checkPattern(scene, pattern);
            EXPECT_TRUE(fault.empty()) << r.name << ": " << fault;
        }
    }
}

TEST(ResourceFolder, EverySceneFileParsesWithARootAndNamesOnlyExistingFiles) {
    // The .csb files of this folder hold JSON text, so the same reader serves them.
    const std::vector<fs::path> scenes = filesEndingIn(".csb");
    EXPECT_FALSE(scenes.empty());
    for (const fs::path& p : scenes) {
        std::string error;
        const json scene = readJson(p, &error);
        ASSERT_TRUE(error.empty()) << shortName(p) << ": " << error;
        // Must stop the test rather than just record a failure: namedFiles indexes "root" on a
        // const value, which nlohmann::json does not allow for an absent key.
        ASSERT_TRUE(scene.is_object() && scene.contains("root") && scene["root"].is_object())
            << shortName(p) << ": no root node";
        EXPECT_EQ(scene.value("format", ""), "mv-scene") << shortName(p);
        EXPECT_TRUE(scene["root"].contains("type")) << shortName(p) << ": the root has no type";
        for (const std::string& file : namedFiles(scene))
            EXPECT_FALSE(resolve(file).empty()) << shortName(p) << " names \"" << file << "\", which is not built";
    }
}

TEST(ResourceFolder, EveryPictureDecodes) {
    const std::vector<fs::path> pictures = filesEndingIn(".png");
    EXPECT_FALSE(pictures.empty());
    for (const fs::path& p : pictures) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // This step reads only the header. The pixels are decoded by png_image_finish_read, so a
        // picture cut off in the middle fails there.
        bool ok = png_image_begin_read_from_file(&image, p.c_str()) != 0;
        if (ok) {
            // The format must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on
            // it: RGBA takes 4 bytes a pixel, so 100 x 50 needs 20000 bytes.
            image.format = PNG_FORMAT_RGBA;
            std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
            ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
        }
        EXPECT_TRUE(ok) << shortName(p) << ": " << image.message;
        EXPECT_GT(image.width * image.height, 0u) << shortName(p);
        png_image_free(&image);
    }
}
