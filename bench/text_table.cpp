// Reading the game's text table: thirteen language plists of 200 entries each ({"id", "info"}
// dictionaries in an array, the shape of the language files), generated into a temporary folder and
// read by resource name through the search paths, as the language manager does on a switch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/PropertyList.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const char* const kLanguages[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                  "eyu",      "fayu",    "hanyu",   "riyu",      "taiyu",     "deyu"};
constexpr int kEntries = 200;

// Builds the folder once per process and points the resource root at it.
const fs::path& textTableFolder() {
    static const fs::path dir = [] {
        const fs::path root = fs::temp_directory_path() / "mv_bench_text_table";
        fs::create_directories(root / "language");
        for (const char* language : kLanguages) {
            std::ofstream out(root / "language" / (std::string("language_") + language + ".xml"));
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
            for (int i = 0; i < kEntries; ++i)
                out << "\t<dict><key>id</key><string>duihua" << i / 10 << "_" << i % 10
                    << "</string><key>info</key><string>Texte n\xC2\xB0" << i << " pour " << language
                    << " &amp; une phrase assez longue pour une bulle de dialogue.</string></dict>\n";
            out << "</array>\n</plist>\n";
        }
        return root;
    }();
    return dir;
}

void useTextTableFolder() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTests();
    files->setResourceRoot(textTableFolder().string());
}

// All thirteen tables, each found, read and parsed.
void BM_ReadThirteenLanguageTables(benchmark::State& state) {
    useTextTableFolder();
    size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const char* language : kLanguages) {
            const auto table = engine::PropertyList::load(std::string("language/language_") + language + ".xml");
            entries += table ? table->asArray().size() : 0;
        }
        benchmark::DoNotOptimize(entries);
    }
    if (entries != 13 * kEntries) state.SkipWithError("a table did not load");
    state.counters["tables/s"] = benchmark::Counter(13.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadThirteenLanguageTables)->Unit(benchmark::kMillisecond);

// One table: parsing only, from text already in memory.
void BM_ParseOneLanguageTable(benchmark::State& state) {
    useTextTableFolder();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("language/language_fayu.xml");
    for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::parse(text));
}
BENCHMARK(BM_ParseOneLanguageTable)->Unit(benchmark::kMicrosecond);

// Looking one text up the way the game does: first entry whose "id" matches.
void BM_LookUpOneText(benchmark::State& state) {
    useTextTableFolder();
    const auto table = engine::PropertyList::load("language/language_fayu.xml");
    for (auto _ : state) {
        std::string found;
        for (const engine::PlistValue& entry : table->asArray())
            if (entry["id"].asString() == "duihua19_9") {
                found = entry["info"].asString();
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LookUpOneText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
