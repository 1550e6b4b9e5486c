// One item of an item list: a picture with a category, a number, a lock key and a selection mark.
//
// A list subclass creates its items with the item class's create(), sets the fields below, gives
// each its picture with addFile() and hands them to ListView::addIconView. The item's anchor is
// its centre; its content size is its picture's size times the scale given to addFile. A tapped
// item shows its selection mark (onClickEffect) and is applied by onClick, which the screens'
// item classes override. The rewarded-video manager keys an item's lock by (icon name, icon num).
//
// Selection marks (is click flag), each a child named "list_yes":
//   0  none (the category's "clear" item)
//   1  "list_yes_1.png" behind the picture at its centre, turning for ever (180° in 2 s, 360° in 2 s)
//   2  "list_yes_2.png" behind the picture, standing on its bottom edge
//   3  "duigou.png" (a tick) in front of the picture, standing on its bottom edge
#pragma once

#include <string>

#include "views/BaseView.h"

class ListIconView : public BaseView {
public:
    static ListIconView* create() { return createView<ListIconView>(); }
    const char* getTypeName() const override { return "ListIconView"; }

    // ---- overridable operations, in slot order after BaseView's --------------------------------
    // The item was tapped (its mark is already shown): apply it. `point` is the window location
    // where the tap ended. The base does nothing.
    virtual void onClick(const engine::Vec2& point);
    // Number within the category, from 1; 0 is the category's "clear" item.
    virtual int getIconNum() const { return _iconNum; }
    virtual void setIconNum(int num) { _iconNum = num; }
    // The category (a value of the list subclass's own enum).
    virtual int getIconStyle() const { return _iconStyle; }
    virtual void setIconStyle(int style) { _iconStyle = style; }
    // The owning list (non-owning).
    virtual engine::Node* getListView() const { return _listView; }
    virtual void setListView(engine::Node* list) { _listView = list; }
    // The selection-mark style, 0..3 (see above).
    virtual int getIsClickFlag() const { return _isClickFlag; }
    virtual void setIsClickFlag(int flag) { _isClickFlag = flag; }
    // The picture file given to addFile.
    virtual std::string getFileName() const { return _fileName; }
    virtual void setFileName(std::string name) { _fileName = std::move(name); }
    // The lock key, e.g. "icon_zhuangban_shangyi".
    virtual std::string getIconName() const { return _iconName; }
    virtual void setIconName(std::string name) { _iconName = std::move(name); }

    // ---- picture and mark -----------------------------------------------------------------------
    // Gives the item its picture, a child "icon" scaled by `scale` at the item's centre; the
    // item takes the scaled size. Adds the lock badge when the item is locked.
    void addFile(const std::string& fileName, float scale);
    // Removes the mark; when `selected`, adds the mark of the item's style.
    void onClickEffect(bool selected);

private:
    int _iconNum = 0;
    int _iconStyle = 0;
    engine::Node* _listView = nullptr;
    int _isClickFlag = 0;
    std::string _fileName;
    std::string _iconName;
};
