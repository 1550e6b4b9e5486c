// Loading a scene file of 300 nodes (groups of plain nodes and sprites) with a timeline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/Timeline.h"

namespace {

// 30 groups of 1 node + 9 sprites = 300 nodes under the root, 30 animated tracks.
std::string writeSceneFile() {
    using nlohmann::json;
    json children = json::array();
    json tracks = json::array();
    // Group g and track g share the id "g" plus the number, so group 3 sits at (60, 90) and the
    // track with id "g3" names it. Sprites carry no id, and their names s0 to s8 repeat in every
    // group.
    for (int g = 0; g < 30; ++g) {
        json group = {{"type", "Node"}, {"name", "group" + std::to_string(g)}, {"id", "g" + std::to_string(g)},
                      {"position", {g * 20, g * 30}}, {"size", {100, 100}}, {"children", json::array()}};
        for (int s = 0; s < 9; ++s)
            group["children"].push_back({{"type", "Sprite"}, {"name", "s" + std::to_string(s)}, {"tag", s},
                                         {"file", "bench/missing.png"}, {"position", {s * 10, s * 5}},
                                         {"scale", {1.0, 1.0}}, {"opacity", 255}, {"z", s % 3}});
        // The group is copied into the array here, so its sprites have to be in place first.
        children.push_back(group);
        // Two keys, 60 frames apart: at the document's frame rate of 60 that is one second.
        tracks.push_back({{"id", "g" + std::to_string(g)}, {"property", "position"},
                          {"keys", {{{"frame", 0}, {"value", {0, 0}}}, {{"frame", 60}, {"value", {100, 50}}}}}});
    }
    json doc = {{"format", "mv-scene"}, {"version", 1}, {"designSize", {680, 1210}},
                {"root", {{"type", "Node"}, {"name", "root"}, {"size", {680, 1210}}, {"anchor", {0, 0}},
                          {"children", children}}},
                {"timeline", {{"frameRate", 60}, {"duration", 60}, {"tracks", tracks}}}};
    auto dir = std::filesystem::temp_directory_path() / "mv_bench_scene_load";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "big.csb").string();
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // the path is handed out. A later run overwrites the same file.
    std::ofstream(path) << doc.dump(1);
    return path;
}

const std::string& sceneFile() {
    // Written on the first call only; both benchmarks then read the same file.
    static const std::string path = writeSceneFile();
    return path;
}

void silenceLog() { engine::Log::setSink([](const std::string&, const std::string&) {}); }

void BM_SceneLoad300Nodes(benchmark::State& state) {
    silenceLog();
    // Fetched ahead of the loop to keep writing the file out of the measured time.
    const std::string& file = sceneFile();
    for (auto _ : state) {
        engine::RefPtr<engine::Node> root(engine::SceneFileReader::createNode(file));
        benchmark::DoNotOptimize(root.get());
        // Draining in every pass stops autoreleased objects from piling up across iterations, and
        // counts their release in the load time.
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_SceneLoad300Nodes)->Unit(benchmark::kMicrosecond);

void BM_SceneTimeline30Tracks(benchmark::State& state) {
    silenceLog();
    const std::string& file = sceneFile();
    for (auto _ : state) {
        engine::RefPtr<engine::Timeline> timeline(engine::SceneFileReader::createTimeline(file));
        benchmark::DoNotOptimize(timeline.get());
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_SceneTimeline30Tracks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
