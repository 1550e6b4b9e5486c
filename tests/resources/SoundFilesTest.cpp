// The sounds of the resource build: every MP3 a recipe under assets/sound declares exists in the
// built resource folder, decodes through SDL_mixer, is audible, does not clip, and has the length
// its use needs (a long background loop, short effects).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(MV_TEST_SOURCE_DIR) / "assets" / "sound";
const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";

struct Recipe {
    fs::path file;
    std::string output;  // path in the resource folder, as the game plays it
    bool loop = false;
};

std::vector<Recipe> readRecipes() {
    std::vector<Recipe> recipes;
    for (const auto& entry : fs::recursive_directory_iterator(kRecipes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
        recipes.push_back({entry.path(), recipe.value("output", std::string()), recipe.value("loop", false)});
    }
    std::sort(recipes.begin(), recipes.end(), [](const Recipe& a, const Recipe& b) { return a.output < b.output; });
    return recipes;
}

struct Decoded {
    bool ok = false;
    double seconds = 0;
    double peak = 0;  // 0..1 of full scale
};

// Opens SDL_mixer on the dummy audio driver for the whole suite.
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    void SetUp() override {
        if (!fs::exists(kResources))
            GTEST_SKIP() << "the resource build has not run (no " << kResources << ")";
    }

    static Decoded decode(const fs::path& file) {
        Decoded result;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return result;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(int16_t);
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        result.ok = true;
        result.seconds = double(count) / (double(frequency) * channels);
        result.peak = peak / 32768.0;
        Mix_FreeChunk(chunk);
        return result;
    }
};

TEST_F(SoundFiles, EveryRecipeOutputExistsDecodesAndStaysBelowClipping) {
    const std::vector<Recipe> recipes = readRecipes();
    ASSERT_FALSE(recipes.empty()) << "no recipes under " << kRecipes;
    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(recipe.file.string());
        ASSERT_FALSE(recipe.output.empty()) << "recipe without \"output\"";
        const fs::path file = kResources / recipe.output;
        ASSERT_TRUE(fs::exists(file)) << "missing " << file;
        const Decoded sound = decode(file);
        ASSERT_TRUE(sound.ok) << "does not decode: " << Mix_GetError();
        EXPECT_GT(sound.peak, 0.1) << "nearly silent";
        EXPECT_LT(sound.peak, 0.99) << "clips";
        if (recipe.output == "sound/bg.mp3") continue;
        EXPECT_LT(sound.seconds, 5.0) << "an effect should be short";
    }
}

TEST_F(SoundFiles, BackgroundMusicIsALoopOfAtLeastThirtySeconds) {
    const Decoded music = decode(kResources / "sound" / "bg.mp3");
    ASSERT_TRUE(music.ok) << Mix_GetError();
    EXPECT_GE(music.seconds, 30.0);
    // The music can also be opened as a stream, which is how the game plays it.
    Mix_Music* stream = Mix_LoadMUS((kResources / "sound" / "bg.mp3").string().c_str());
    EXPECT_NE(stream, nullptr) << Mix_GetError();
    if (stream) Mix_FreeMusic(stream);
}

// Names the game plays: the plain names resolve through the "sound" search path, the others are
// paths of their own. A recipe lost or renamed shows up here, not as a silent screen.
TEST(SoundRecipes, EverySoundTheGameNamesHasARecipe) {
    const std::vector<std::string> played = {
        "sound/bg.mp3", "sound/click_btn.mp3", "sound/doudou.mp3", "sound/daojuchuxian.mp3",
        "sound/caidanchu.mp3", "sound/caidantui.mp3", "sound/chenggong.mp3", "sound/shibai.mp3",
        "sound/chuxian.mp3", "sound/wancheng.mp3", "sound/cuowutishi.mp3", "sound/drop_music.mp3",
        "sound/guankajieshu.mp3", "sound/huanzhuang.mp3", "sound/huanzhuang_duan.mp3",
        "sound/jinbifei.mp3", "sound/shua.mp3", "printscreen/xiangji.mp3", "r_1/guanxiang.mp3",
        "r_1/lalian.mp3", "r_1/xinxi1.mp3", "r_1/xinxi2.mp3", "r_1/zhuan.mp3", "r_3/anquandaika.mp3",
        "r_3/daqi.mp3", "r_3/dianji.mp3", "r_3/qifei.mp3", "r_3/shiwang_nan.mp3", "r_3/shiwang_nv.mp3",
        "r_3/xiexie_nan1.mp3", "r_3/xiexie_nan2.mp3", "r_3/xiexie_nv1.mp3", "r_3/xiexie_nv2.mp3"};
    std::vector<std::string> declared;
    for (const Recipe& recipe : readRecipes()) declared.push_back(recipe.output);
    for (const std::string& name : played)
        EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << "no recipe makes " << name;
}

}  // namespace
