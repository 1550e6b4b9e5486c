// The tables of a makeup screen, in one place: which item list each tool opens, what the finger
// carries when a paint tool is picked up, where and what each brush paints, the icons of every list
// and what a tap on one of them does, and the canvases emptied when the screen is left.
//
// The makeup screen's tables are huaZhuangTables(); the travel makeup screen's, lvXingHuaZhuangTables(),
// hold the same kinds (without earrings and hat) with other files, pictures, lock keys and fields of
// the run state. The screen, panel and list classes and their mechanisms (HuaZhuangRules.h) work on
// either: each class asks its virtual tables().
//
// Numbered pictures are a prefix, the number in decimal and ".png"; numbers come from the run state
// at the moment they are needed (a pick-up reads the colour then, a paint step on every move).
#pragma once

#include <cstddef>

#include "state/DataManager.h"

class BaseView;
class SaveFaceManager;

// The kinds of the item list; 1 hides the list.
enum HUAZHUANG_LIST {
    HUAZHUANG_LIST_NONE = 1,
    HUAZHUANG_LIST_YANJING = 2,    // lenses
    HUAZHUANG_LIST_YANYING = 3,    // eye shadow
    HUAZHUANG_LIST_YANXIAN = 4,    // eyeliner
    HUAZHUANG_LIST_JIEMAO = 5,     // eyelashes
    HUAZHUANG_LIST_MEIMAO = 6,     // eyebrows
    HUAZHUANG_LIST_SAIHONG = 7,    // blush
    HUAZHUANG_LIST_KOUHONG = 8,    // lipstick
    HUAZHUANG_LIST_TOUFA = 9,      // hair
    HUAZHUANG_LIST_ERHUAN = 10,    // earrings
    HUAZHUANG_LIST_MAOZI = 11,     // hat
};

// A field of the run state, read or written through its virtual accessor.
using MakeupIndexGetter = int (DataManager::*)() const;
using MakeupIndexSetter = void (DataManager::*)(int);
// A composer call that dresses the girl from the run state (view, with the change sparkle).
using MakeupApplyCall = void (SaveFaceManager::*)(BaseView*, bool);

// A constant array seen as a range.
template <typename T>
struct MakeupTable {
    const T* rows = nullptr;
    std::size_t count = 0;
    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
};

template <typename T, std::size_t N>
constexpr MakeupTable<T> makeupTable(const T (&rows)[N]) {
    return MakeupTable<T>{rows, N};
}

// A tap on a tool opens the list of its kind.
struct MakeupToolTap {
    const char* tool;
    int list;
};

// Picking up a paint tool. Positions are in the drag copy's own coordinates (its picture's pixels,
// y up from its lower-left corner).
struct MakeupPickUp {
    const char* tool;
    int list;
    // Path of the node that hides while its copy travels, from the panel's "tool" node (groups and
    // items joined by "/"); null: the tool itself.
    const char* dropNode;
    const char* picture;                         // the drag copy
    const char* colourPrefix;                    // a colour picture behind the copy (z −1), or null
    MakeupIndexGetter colourIndex;               // its number
    float colourX, colourY;
    float sparkleX, sparkleY;                    // the brush sparkle
    int sparkleZ;                                // −1: behind the copy
    bool keepVisible;                            // the tool stays in the panel while its brush travels
    MakeupIndexGetter required;                  // refuse the pick-up while this number is 0 or less; or null
};

// One paint step of the tool whose drop node has this name. The brush paints at
// (finger x − kx · W · sx, finger y + ky · H · sy), W × H the drag copy's size, sx, sy its scale.
struct MakeupPaint {
    const char* dropNode;
    float kx, ky;
    const char* facePart;                        // child of "nv" -> "face"
    const char* canvas;
    const char* sourcePrefix;
    MakeupIndexGetter index;
};

// One kind of the item list and what its icons do.
struct MakeupListKind {
    int kind;
    int count;                                   // icons after the clear icon
    const char* iconPrefix;
    const char* iconName;                        // the rewarded-video lock key of its icons
    MakeupIndexSetter set;
    // A painted kind: the clear icon empties this canvas, selects colour 1 and shows the canvas on
    // the face part at once; a colour icon only selects the colour for the next stroke.
    const char* canvas;
    const char* facePart;
    // A picked kind (canvas null): every icon stores its number (the clear icon `clearValue`) and
    // dresses the girl with this call.
    MakeupApplyCall apply;
    int clearValue;
};

// What a makeup screen stores and puts on the girl at every entry (without the change sparkle).
struct MakeupEntryItem {
    MakeupIndexSetter set;
    int value;
    MakeupApplyCall apply;
};

// The scene files of a makeup screen and the text of its dialogue bubble.
struct MakeupScreenFiles {
    const char* background;                      // centred, covering the window
    const char* ui;                              // the girl and the bubble, pinned to the bottom
    const char* panel;                           // the tool pages, as wide as the window
    const char* list;                            // the item list's frame at the right edge
    const char* bubbleText;                      // language id of the bubble's text (entry "info")
};

struct HuaZhuangTables {
    MakeupScreenFiles files;
    MakeupTable<MakeupEntryItem> entry;          // stored and applied in this order
    MakeupTable<MakeupToolTap> taps;
    MakeupTable<MakeupPickUp> pickUps;
    MakeupTable<MakeupPaint> paints;
    MakeupTable<MakeupListKind> lists;
    MakeupTable<const char*> exitCanvases;       // emptied, in this order, when the panel leaves
};

// The tables of the makeup screen and of the travel makeup screen (valid for the whole run).
const HuaZhuangTables& huaZhuangTables();
const HuaZhuangTables& lvXingHuaZhuangTables();
