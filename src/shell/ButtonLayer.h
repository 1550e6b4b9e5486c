// The layer of global buttons above every screen: the settings button in the top-left corner that
// folds out a column (home, music on/off, save photo, the platform's page, map), the more-games
// button under the column, and the pulsing next button in the top-right corner.
//
// Every button is a menu image item scaled by 0.8 s (s = the window's small scale against
// 680 x 1210). The column's spacing comes from the settings picture: dx = (w + 10) · 0.8 s to the
// right, dy = (h + 10) · 0.8 s downwards. Unfolded: home at (dx, 0), music at (0, −dy), save at
// (0, −2 dy), common at (0, −3 dy), map at (0, −4 dy), more games below the last visible button.
// Folded: only the settings button, the map button under it (0, −dy) and more games below that.
// Folding and unfolding take 0.4 s and start from wherever the buttons are.
//
// While the column is open the layer claims every touch that misses the buttons and folds the
// column on its end, so that tap reaches nothing else. The layer is hidden on the logo and home
// screens; on the map the next and map buttons are gone. The layer lives for the whole run.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

class MoreGamesBtnView;

class ButtonLayer : public engine::Layer {
public:
    // Created, initialised as a plain layer, autoreleased and then built, on first use.
    static ButtonLayer* getInstance();
    const char* getTypeName() const override { return "ButtonLayer"; }

    // ---- the screen flow ------------------------------------------------------------------------
    // Adapts the bar to the screen just switched to (before its view is created); folds the column.
    void changeScene();
    // Shows or hides the next button; a newly shown button sparkles. Showing a shown one does nothing.
    void setNextVisible(bool show);
    // Slide the corner buttons 400 s off screen while a tool is dragged (0.3 s), and back.
    void onDropStartAction();
    void onDropEndAction();

    // ---- button handlers (sender null: an internal call, no click and no change of the switch) ---
    void onSetOn(engine::Ref* sender);
    void onSetOff(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onMap(engine::Ref* sender);
    void onNext(engine::Ref* sender);
    void onLast(engine::Ref* sender);
    void onMusicOn(engine::Ref* sender);
    void onMusicOff(engine::Ref* sender);
    // Also called by screens with a camera button of their own.
    void onSave(engine::Ref* sender);
    void onCommon(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

    // ---- the parts (children of the layer; valid for the whole run) ------------------------------
    engine::MenuItemImage* getSetOnButton() const { return _setOnBtn; }
    engine::MenuItemImage* getSetOffButton() const { return _setOffBtn; }
    engine::MenuItemImage* getHomeButton() const { return _homeBtn; }
    engine::MenuItemImage* getMusicOnButton() const { return _musicOnBtn; }
    engine::MenuItemImage* getMusicOffButton() const { return _musicOffBtn; }
    engine::MenuItemImage* getNextButton() const { return _nextBtn; }
    engine::MenuItemImage* getLastButton() const { return _lastBtn; }
    engine::MenuItemImage* getSaveButton() const { return _saveBtn; }
    engine::MenuItemImage* getCommonButton() const { return _commonBtn; }
    engine::MenuItemImage* getMapButton() const { return _mapBtn; }
    MoreGamesBtnView* getMoreGamesBtn() const { return _moreGamesBtn; }
    engine::Menu* getSetMenu() const { return _setMenu; }
    engine::Menu* getNextMenu() const { return _nextMenu; }
    // Where the settings menu rests (layer space).
    const engine::Vec2& getSetHomePosition() const { return _setHomePosition; }
    // The column's spacing (window pixels).
    float getColumnDx() const { return _dx; }
    float getColumnDy() const { return _dy; }
    // Whether the column is open (the settings-open button shows).
    bool isUnfolded() const;

private:
    void onRun();
    bool onTouchBegan() const;
    engine::MenuItemImage* makeButton(const char* file, void (ButtonLayer::*handler)(engine::Ref*));
    void addSetMenu();
    void addNextMenu(float inset);
    // The more-games button's y below the folded or unfolded column.
    engine::Vec2 moreGamesTarget(int steps) const;
    void flyOut(engine::Node* button, const engine::Vec2& to, float angle);
    void flyBack(engine::Node* button, const engine::Vec2& to, float angle, bool hide);
    void showMusicButtons();
    void addPrintScreenView();

    engine::MenuItemImage* _setOnBtn = nullptr;
    engine::MenuItemImage* _setOffBtn = nullptr;
    engine::MenuItemImage* _homeBtn = nullptr;
    engine::MenuItemImage* _musicOnBtn = nullptr;
    engine::MenuItemImage* _musicOffBtn = nullptr;
    engine::MenuItemImage* _nextBtn = nullptr;
    engine::MenuItemImage* _lastBtn = nullptr;
    engine::MenuItemImage* _saveBtn = nullptr;
    engine::MenuItemImage* _commonBtn = nullptr;
    engine::MenuItemImage* _mapBtn = nullptr;
    MoreGamesBtnView* _moreGamesBtn = nullptr;
    engine::Menu* _setMenu = nullptr;
    engine::Menu* _nextMenu = nullptr;
    float _margin = 10;
    engine::Vec2 _setHomePosition;
    float _scale = 1;  // 0.8 s, every button's scale
    float _dx = 0, _dy = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};
