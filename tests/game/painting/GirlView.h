// The girl as the screens' scene files give her, for the composer's tests: a view whose UI node
// holds "nv" with every part the composer names, and "nv"/"face" with the face parts. Also a
// resource folder that is the built one plus stand-in pictures for names it lacks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "host/HostPaths.h"
#include "views/BaseView.h"

namespace painttest {

// Parts of "nv" and of "nv"/"face", by name.
inline const std::vector<std::string>& girlParts() {
    static const std::vector<std::string> parts = {
        "toufa_hou", "lianyiqun_hou", "shangyi_hou", "waitao_hou", "xiayi", "shangyi", "lianyiqun", "waitao",
        "xiezi", "weijin", "xianglian", "shuozhou", "erhuan", "toufa", "maozi", "toushi", "yanjing"};
    return parts;
}

class GirlView : public BaseView {
public:
    static GirlView* create() { return createView<GirlView>(); }
    const char* getTypeName() const override { return "GirlView"; }

    engine::Node* girl() const { return getUINode()->getChildByName("nv"); }
    engine::Sprite* part(const std::string& name) const {
        return static_cast<engine::Sprite*>(girl()->getChildByName(name));
    }
    engine::Sprite* face() const { return part("face"); }

    // Gives the face its picture at `facePosition` in "nv", which goes to `girlPosition` scaled
    // by `girlScale` in the UI node.
    void place(engine::Texture2D* facePicture, const engine::Vec2& girlPosition, float girlScale,
               const engine::Vec2& facePosition) {
        girl()->setPosition(girlPosition);
        girl()->setScale(girlScale);
        face()->setTexture(facePicture);
        face()->setPosition(facePosition);
    }

protected:
    void onRun() override {
        engine::Node* ui = engine::Node::create();
        ui->setContentSize({680, 1210});
        addChild(ui);
        setUINode(ui);
        engine::Node* nv = engine::Node::create();
        nv->setName("nv");
        ui->addChild(nv);
        int z = 0;
        for (const std::string& name : girlParts()) {
            engine::Sprite* part = engine::Sprite::create();
            part->setName(name);
            nv->addChild(part, z++);
        }
        // The face, above the body and below the hair, with its lenses.
        engine::Sprite* face = engine::Sprite::create();
        face->setName("face");
        nv->addChild(face, 12);
        engine::Sprite* lenses = engine::Sprite::create();
        lenses->setName("yanjing");
        face->addChild(lenses);
    }
};

// The built resources as links, plus the named pictures where the build has none yet.
class ResourceOverlay {
public:
    ResourceOverlay() {
        namespace fs = std::filesystem;
        const fs::path built = HostPaths::resourceDir();
        char pattern[] = "/tmp/mv-overlay-XXXXXX";
        _path = mkdtemp(pattern);
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            const fs::path relative = fs::relative(entry.path(), built);
            if (entry.is_directory()) fs::create_directories(_path / relative);
            else fs::create_symlink(entry.path(), _path / relative);
        }
    }
    ~ResourceOverlay() { std::filesystem::remove_all(_path); }
    ResourceOverlay(const ResourceOverlay&) = delete;
    ResourceOverlay& operator=(const ResourceOverlay&) = delete;

    std::string path() const { return _path.string(); }
    // Writes `image` as resource `name` unless the build made that picture.
    void fill(const std::string& name, const engine::Image* image) {
        const std::filesystem::path file = _path / name;
        if (std::filesystem::exists(file)) return;
        std::filesystem::create_directories(file.parent_path());
        image->saveToFile(file.string());
    }

private:
    std::filesystem::path _path;
};

}  // namespace painttest
