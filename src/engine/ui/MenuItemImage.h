// A menu item drawn with a picture per state: normal, selected (while pressed) and disabled.
//
// The item's content size is the normal picture's size; the pictures are children placed at the
// item's lower-left corner. An empty selected or disabled file shows the normal picture instead.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback) {
        return create(normalFile, selectedFile, "", std::move(callback));
    }
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              Callback callback);
    const char* getTypeName() const override { return "MenuItemImage"; }

    // ---- state --------------------------------------------------------------------------------
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    // ---- pictures (owned as children; valid while the item lives) -------------------------------
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selected; }
    Node* getDisabledImage() const { return _disabled; }

    MenuItemImage() = default;

private:
    Node* makeImage(const std::string& file);
    void updateImages();

    Node* _normal = nullptr;
    Node* _selected = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
