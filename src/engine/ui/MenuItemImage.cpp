/*
 * Shows one of three sprites to match the item's state. init creates them as children; each state
 * change goes to MenuItem first and then to updateImages, which reads the state back from the base
 * class and switches visibility.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createAndInit<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    _normal = makeImage(normalFile);
    _selected = makeImage(selectedFile.empty() ? normalFile : selectedFile);
    _disabled = makeImage(disabledFile.empty() ? normalFile : disabledFile);
    setContentSize(_normal->getContentSize());
    // Runs last because it dereferences all three pictures.
    updateImages();
    return true;
}

Node* MenuItemImage::makeImage(const std::string& file) {
    Node* image = Sprite::create(file);
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    addChild(image);
    return image;
}

// The three conditions exclude one another, so one picture shows at a time. Disabled wins: an item
// that is both selected and disabled shows only the disabled picture.
void MenuItemImage::updateImages() {
    const bool enabled = isEnabled();
    _normal->setVisible(enabled && !isSelected());
    _selected->setVisible(enabled && isSelected());
    _disabled->setVisible(!enabled);
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

}  // namespace engine
