/*
 * Builds the item list for one makeup kind at a time. addList looks the kind up in tables(), has
 * makeIcon build the clear icon and the numbered ones, then hands them to the base list to show
 * and slide in. tables() and createIcon() are virtual, so a subclass reuses this flow with its own
 * rows and icon class.
 */
#include "makeup/HuaZhuangListView.h"

#include "makeup/HuaZhuangListIconView.h"
#include "makeup/HuaZhuangRules.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kClearIcon = "clear.png";
constexpr int kMarkBelow = 2;  // the glowing pad under the chosen icon

// One icon with the reference the list takes over.
HuaZhuangListIconView* makeIcon(HuaZhuangListIconView* icon, ListView* list, int kind, int number,
                                const char* iconName, const std::string& file) {
    // The lock key comes first: addFile asks whether the icon is locked.
    if (iconName) icon->setIconName(iconName);
    icon->setIconNum(number);
    icon->setIconStyle(kind);
    icon->setListView(list);
    icon->addFile(file, 1.0f);
    if (number > 0) icon->setIsClickFlag(kMarkBelow);
    icon->retain();
    return icon;
}
}  // namespace

void HuaZhuangListView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(tables().files.list, ALIGN_RIGHT_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

void HuaZhuangListView::addList(int kind) {
    // _kind starts as HUAZHUANG_LIST_NONE, so a first request for kind 1 ends here without hiding
    // anything; the screen's onRun hides the new list itself.
    if (kind == _kind) return;
    _kind = kind;
    const MakeupListKind* row = makeup::findListKind(tables(), kind);
    if (!row) {
        setListVisible(false);
        return;
    }
    std::vector<ListIconView*> icons{makeIcon(createIcon(), this, kind, 0, nullptr, kClearIcon)};
    // Numbers start at 1 because the clear icon holds slot 0: a count of 3 gives four icons, with
    // k = 2 loading iconPrefix + "2.png".
    for (int k = 1; k <= row->count; ++k)
        icons.push_back(makeIcon(createIcon(), this, kind, k, row->iconName, makeup::numberedFile(row->iconPrefix, k)));
    addIconView(icons, LIST_VERTICAL);
    setListVisible(true);
    playEndSlideStart();
}

HuaZhuangListIconView* HuaZhuangListView::createIcon() const { return HuaZhuangListIconView::create(); }
