/*
 * Runs the luggage screen. A step's entry actions show or animate nodes; then a timer or animation
 * callback calls changeStep, or the step waits for the player. claimTouch picks, by step, what the
 * finger holds, as click node or as drop node, and onTouchEnded passes the first to onClickEnded
 * and the second to onDragEnded. _cellFlags holds the filled cells of the layer being packed and
 * _placedItems the cells under each packed sprite, so the two must change together.
 */
#include "travel/XingLiView.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/LanguageManager.h"
#include "platform/StepEndView.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "state/SoundManager.h"
#include "travel/XingLiPacking.h"
#include "travel/XingLiQingDanView.h"
#include "travel/XingLiYouJianView.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// These must equal the sizes in XingLiPacking: getGrid copies kCells flags into that class's grid.
constexpr int kColumns = 3;
constexpr int kRows = 3;
constexpr int kCells = kColumns * kRows;
constexpr int kLastShapeTag = 8;
// A zipper dot not traced yet: faint, so the path to trace shows; traced dots are fully lit (255).
constexpr uint8_t kUnlitDot = 90;
constexpr int kZipCueDots = 4;       // the stretch of the trace the waiting cue walks along
constexpr double kPopSeconds = 0.3;
constexpr double kZipSeconds = 2.25;
constexpr float kZipDotSide = 50;
constexpr const char* kPlacedName = "zhuanghao_wupin";
constexpr const char* kZipLoop = "r_1/lalian.mp3";

// Where a placed sprite goes in its layer, by shape, anchor column and anchor row (the cells each
// shape covers are the packing rules', XingLiPacking).
struct Spot {
    float x[kColumns];
    float y[kRows];
};
// Some entries only fill the table: a tall item anchored in row 3 or a wide one in column 3 would
// stick out, so cellsFor refuses it before its spot is read.
constexpr Spot kTall = {{121, 213, 300}, {237, 156, 156}};
constexpr Spot kWide = {{165, 252, 252}, {273, 192, 125}};
constexpr Spot kSingle = {{121, 213, 300}, {273, 192, 125}};
// The square items sit two units further left in column 1 than the wide ones.
constexpr Spot kSquare = {{163, 252, 252}, {237, 156, 156}};
// Tags 1..8: 1 and 6 tall, 2 and 4 wide, 3 and 8 single, 5 and 7 square.
constexpr const Spot* kSpotOfTag[] = {nullptr, &kTall, &kWide, &kSingle, &kWide, &kSquare, &kTall, &kSquare, &kSingle};

// Null for a missing item or a tag outside 1..8, which makes this the test for whether an item can
// be packed at all. The table must list the shapes in the same tag order as the packing rules.
const Spot* spotOf(const Node* item) {
    const int tag = item ? item->getTag() : 0;
    return tag >= 1 && tag <= kLastShapeTag ? kSpotOfTag[tag] : nullptr;
}

// Borders in the case's own coordinates, with y growing upwards. The point (170, 200) is in column
// 2 (163 < 170 <= 254) and row 2 (158 <= 200 < 238). Points beyond the outer borders count to the
// nearest column or row, so the result stays within 1..3.
int columnAt(float x) { return x <= 163 ? 1 : x <= 254 ? 2 : 3; }
int rowAt(float y) { return y >= 238 ? 1 : y >= 158 ? 2 : 3; }
int cellIndex(int column, int row) { return XingLiPacking::cellIndex(column, row); }

// Goes down one named child per part: "ren/qingdan" looks up "ren", then "qingdan" under it. A
// missing part ends the walk with null, and an empty path gives the root itself.
Node* findPath(Node* root, const char* path) {
    Node* node = root;
    const char* part = path;
    while (node && *part) {
        const char* slash = std::strchr(part, '/');
        const std::string name = slash ? std::string(part, slash) : std::string(part);
        node = node->getChildByName(name);
        part = slash ? slash + 1 : part + name.size();
    }
    return node;
}

void showNode(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

// ---- building ---------------------------------------------------------------------------------

void XingLiView::onRun() {
    addScreenNodes("r_csb/1_bj.csb", "r_csb/1.csb", ALIGN_CENTER);

    // These parts stay hidden until the step that needs them shows them.
    for (const char* name : {"ren", "xingli", "duihua", "jindu", "xinfeng"}) showNode(findUINode(name), false);
    hideCellHighlights();
    // The player can't go on before the suitcase is closed; onEnd brings the button back.
    ButtonLayer::getInstance()->setNextVisible(false);
    after(1.5, [this] { changeStep(XINGLI_WALK_IN); });
}

Node* XingLiView::findUINode(const char* path) const { return getUINode() ? findPath(getUINode(), path) : nullptr; }

void XingLiView::after(double seconds, std::function<void()> then) {
    // The wait is an action of the view itself, so stopping the view's actions would also drop a
    // pending step change and leave the screen standing.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(then))));
}

void XingLiView::hideCellHighlights() {
    if (Node* cells = findUINode("gege"))
        for (Node* cell : cells->getChildren()) cell->setVisible(false);
}

// ---- steps ------------------------------------------------------------------------------------

void XingLiView::decodeStep() {
    // XINGLI_START has no case: onRun leaves it by timer. Both packing steps share onPack, and
    // both zipper traces share onZipTrace, which differ inside by step or argument.
    switch (getStep()) {
        case XINGLI_WALK_IN: onWalkIn(); break;
        case XINGLI_TALK1: onTalk("duihua1_1"); break;
        case XINGLI_LETTER: onLetter(); break;
        case XINGLI_LETTER_OPEN: onLetterOpen(); break;
        case XINGLI_CHANGE1: onChange1(); break;
        case XINGLI_TALK2: onTalk("duihua1_2"); break;
        case XINGLI_LIST_HINT: onListHint(); break;
        case XINGLI_LIST_OPEN: onListOpen(); break;
        case XINGLI_CHANGE2: onChange2(); break;
        case XINGLI_UNZIP: onZipTrace(false); break;
        case XINGLI_UNZIP_ANIM: onZipAnimation("r_csb/1_liantou_animate.csb", 0, XINGLI_OPEN); break;
        case XINGLI_OPEN: onOpen(); break;
        case XINGLI_PACK1: onPack(); break;
        case XINGLI_DIVIDER: onDivider(); break;
        case XINGLI_PACK2: onPack(); break;
        case XINGLI_CLOSE_HINT: onCloseHint(); break;
        case XINGLI_CLOSE: onClose(); break;
        case XINGLI_ZIP: onZipTrace(true); break;
        case XINGLI_ZIP_ANIM: onZipAnimation("r_csb/1_liantou2_animate.csb", 120, XINGLI_END); break;
        case XINGLI_END: onEnd(); break;
        default: break;
    }
}

void XingLiView::onWalkIn() {
    showNode(findUINode("ren/xiangzi"), false);
    showNode(findUINode("ren/qingdan"), false);
    Node* ren = findUINode("ren");
    if (!ren) return;
    ren->setVisible(true);
    // The place from the scene file is read before the traveller is moved to the right edge; it is
    // where the slide ends.
    const Vec2 home = ren->getPosition();
    ren->setPositionX(kDesignWidth);
    ren->runAction(Sequence::create(MoveTo::create(1.0, home), CallFunc::create([this] { changeStep(XINGLI_TALK1); })));
}

// No step change here: the screen waits until the player taps the bubble, and onClickEnded then
// picks the next step.
void XingLiView::onTalk(const char* textId) {
    EffectManager::getInstance()->addDuiHua(findUINode("duihua"), LanguageManager::getInstance()->getInfo(textId, "info"));
}

void XingLiView::onLetter() {
    if (Node* bubble = findUINode("duihua")) bubble->runAction(ScaleTo::create(kPopSeconds, 0));
    Node* envelope = findUINode("xinfeng");
    if (!envelope) return;
    envelope->setVisible(true);
    EffectManager::getInstance()->playShake(envelope);
    HeadManager::getInstance()->addClickHead(envelope, HEAD_CENTER);
    SoundManager::getInstance()->playEffect("r_1/xinxi1.mp3");
}

void XingLiView::onLetterOpen() {
    if (Node* envelope = findUINode("xinfeng")) {
        // The shake may be cut off in mid-swing, so the envelope is also set upright again.
        envelope->stopAllActions();
        envelope->setRotation(0);
    }
    XingLiYouJianView* letter = XingLiYouJianView::create();
    addSUINode(letter);
    if (letter) HeadManager::getInstance()->addWaitHead(letter->getUINode()->getChildByName("xin"));
}

void XingLiView::onChange1() {
    EffectManager::getInstance()->addZhuanChang();
    // Timed against the transition: the suitcase and list appear at 1 s, the second bubble follows
    // at 2 s.
    after(1.0, [this] {
        showNode(findUINode("xinfeng"), false);
        showNode(findUINode("ren/xiangzi"), true);
        showNode(findUINode("ren/qingdan"), true);
        after(1.0, [this] { changeStep(XINGLI_TALK2); });
    });
}

void XingLiView::onListHint() {
    if (Node* bubble = findUINode("duihua")) bubble->runAction(ScaleTo::create(kPopSeconds, 0));
    if (Node* list = findUINode("ren/qingdan")) HeadManager::getInstance()->addClickHead(list, HEAD_CENTER);
}

void XingLiView::onListOpen() {
    XingLiQingDanView* list = XingLiQingDanView::create();
    addSUINode(list);
    if (list) HeadManager::getInstance()->addWaitHead(list->getUINode()->getChildByName("qingdan"));
}

void XingLiView::onChange2() {
    EffectManager::getInstance()->addZhuanChang();
    after(1.0, [this] {
        // Behind the curtain the bedroom gives way to the packing area.
        if (Node* background = getUIBgNode()) {
            showNode(background->getChildByName("youjian"), false);
            // The background is rescaled in the same moment as the bedroom picture goes, so the
            // change isn't seen on its own.
            background->setScale(designSmallScale());
        }
        showNode(findUINode("ren"), false);
        showNode(findUINode("xinfeng"), false);
        showNode(findUINode("xingli"), true);
        // More than looks: claimTouch takes a visible divider to mean that the second layer is
        // being packed, so it has to be hidden before the first.
        showNode(findUINode("xingli/xiangzi/geceng"), false);
        showNode(findUINode("xingli/xiangzi/kai"), false);
        after(1.0, [this] { changeStep(XINGLI_UNZIP); });
    });
}

void XingLiView::onZipTrace(bool mirrored) {
    Node* trace = findUINode("jindu");
    if (!trace) return;
    trace->setVisible(true);
    trace->setScale(0);
    // Closing runs the same dots upside down, from where the opening ended.
    trace->runAction(Sequence::create(ScaleTo::create(kPopSeconds, 1, mirrored ? -1.0f : 1.0f),
                                      CallFunc::create([this] { addZipCue(); })));
    // Dims every dot for both traces; otherwise the dots lit while opening would count as traced
    // when closing. It runs at once, so the cue that starts 0.3 s later finds them dim.
    for (Node* dot : trace->getChildren()) dot->setOpacity(kUnlitDot);
}

void XingLiView::addZipCue() {
    Node* trace = findUINode("jindu");
    if (!trace) return;
    // From the first dot still to trace along the next few: where to go and which way.
    std::vector<Vec2> stretch;
    // Skips the lit dots at the start and collects world positions from there. With two dots lit,
    // the path covers the third to the sixth; near the end it gets shorter than four.
    for (Node* dot : trace->getChildren()) {
        if (isTappable(dot) && stretch.empty()) continue;
        stretch.push_back(trace->convertToWorldSpace(dot->getPosition()));
        if (static_cast<int>(stretch.size()) == kZipCueDots) break;
    }
    // The step is captured by value, so a cue left over from this trace no longer meets its
    // condition in a later step, nor while a finger is down.
    const GAME_STEP step = getStep();
    HeadManager::getInstance()->addWaitPath(stretch, 0.3, [this, step] { return getStep() == step && !_touching; });
}

// Swaps the zipper pull for an animation file, plays it for 2.25 s to a looping sound and then
// enters `next`. Opening passes x = 0; closing passes 120, the x to which onClose moves the
// suitcase.
void XingLiView::onZipAnimation(const char* file, float x, GAME_STEP next) {
    if (Node* trace = findUINode("jindu")) trace->runAction(ScaleTo::create(kPopSeconds, 0));
    showNode(findUINode("xingli/xiangzi/liantou"), false);
    SoundManager::getInstance()->playLoopEffect(kZipLoop);
    // The animation is drawn in the UI's design space: neither moved nor scaled by the loader.
    RefPtr<Node> animation(ReaderManager::getActionNodeFromStudio(file, 1, 1, false, kDesignWidth, kDesignHeight));
    if (x != 0) animation->setPositionX(x);
    if (getUINode()) getUINode()->addChild(animation.get());
    // The callback's reference keeps the animation node valid until it is removed. The next step
    // is entered first, so its own pictures are in place before the animation disappears.
    after(kZipSeconds, [this, animation, next] {
        SoundManager::getInstance()->stopLoopEffect(kZipLoop);
        changeStep(next);
        animation->removeFromParent();
    });
}

void XingLiView::onOpen() {
    SoundManager::getInstance()->playEffect("r_1/guanxiang.mp3");
    // The open lid replaces both the closed lid and the zipper, and onClose reverses exactly this.
    showNode(findUINode("xingli/xiangzi/kai"), true);
    showNode(findUINode("xingli/xiangzi/guan"), false);
    showNode(findUINode("xingli/xiangzi/lalian"), false);
    after(0.5, [this] { changeStep(XINGLI_PACK1); });
}

void XingLiView::onPack() {
    // The second layer starts on an empty grid; the first layer's sprites stay, out of reach.
    if (getStep() == XINGLI_PACK2) {
        // Records and flags are cleared together: an old record would otherwise free cells of the
        // new layer when its sprite is removed.
        _placedItems.clear();
        _cellFlags.clear();
    }
    // Exactly nine flags must result, since the drag code tests all of them to see whether the
    // layer is full.
    _cellFlags.insert(_cellFlags.end(), kCells, false);
    Node* shelf = findUINode("xingli/wupin");
    Node* target = findUINode("xingli/xiangzi");
    if (!shelf || !target) return;
    // The drag hint goes to one item only. In the second layer it is the first item still on the
    // shelf, as the packed ones have been made transparent.
    for (Node* item : shelf->getChildren()) {
        if (getStep() == XINGLI_PACK1 || isTappable(item)) {
            HeadManager::getInstance()->addMoveHead(item, target);
            break;
        }
    }
    addPackCue();
}

// Sets up the waiting cue for packing: it asks the rules for a placement that keeps the case
// fillable and shows the way there. onPack calls it at the start of a layer and onTouchEnded after
// each touch, because every packed or removed item changes the answer.
void XingLiView::addPackCue() {
    if (_cellFlags.size() < static_cast<std::size_t>(kCells)) return;
    const XingLiPacking::Grid grid = getGrid();
    const std::optional<XingLiPacking::Placement> next =
        XingLiPacking::nextPlacement(grid, getShelfTags(nullptr), getFreshLayers());
    Node* shelf = findUINode("xingli/wupin");
    Node* highlights = findUINode("gege");
    if (!next || !shelf || !highlights) return;
    Node* item = nullptr;
    // Packed items stay on the shelf with opacity 0, so the tag alone isn't enough to find one
    // that can still be dragged.
    for (Node* candidate : shelf->getChildren())
        if (!item && candidate->getTag() == next->tag && candidate->getOpacity() != 0) item = candidate;
    if (!item) return;
    // From the item to the middle of the cells it would fill.
    Vec2 to;
    // The target is the average of the cell centres: a wide item over cells (1, 1) and (2, 1)
    // points midway between them. A placement from nextPlacement has at least one cell, so the
    // division does not meet zero.
    const std::vector<std::array<int, 2>> cells = XingLiPacking::cellsFor(grid, next->tag, next->column, next->row);
    for (const auto& [c, r] : cells)
        if (Node* cell = highlights->getChildByTag(c + 3 * r - 3))
            to += cell->getParent()->convertToWorldSpace(cell->getPosition());
    to = to * (1.0f / static_cast<float>(cells.size()));
    const Vec2 from = item->getParent()->convertToWorldSpace(item->getPosition());
    const GAME_STEP step = getStep();
    // Only once the first hint of the layer has gone, and never during a drag.
    HeadManager::getInstance()->addWaitPath({from, to}, 1.2, [this, step] {
        return getStep() == step && !_touching && !EffectLayer::getInstance()->getChildByName("move_head");
    });
}

void XingLiView::onDivider() {
    Node* divider = findUINode("xingli/xiangzi/geceng");
    if (!divider) return;
    divider->setVisible(true);
    // As with the traveller, the resting place is read first; the divider then comes in from
    // beyond the left edge. Packing goes on only when it has arrived.
    const Vec2 home = divider->getPosition();
    divider->setPositionX(-kDesignWidth);
    divider->runAction(Sequence::create(MoveTo::create(1.0, home), CallFunc::create([this] { changeStep(XINGLI_PACK2); })));
}

void XingLiView::onCloseHint() {
    if (Node* lid = findUINode("xingli/xiangzi/kai")) HeadManager::getInstance()->addClickHead(lid, HEAD_CENTER);
}

void XingLiView::onClose() {
    SoundManager::getInstance()->playEffect("r_1/guanxiang.mp3");
    showNode(findUINode("xingli/xiangzi/kai"), false);
    showNode(findUINode("xingli/xiangzi/guan"), true);
    showNode(findUINode("xingli/xiangzi/lalian"), true);
    // The pull was hidden by the opening animation. It returns turned round, at the place where
    // closing begins.
    if (Node* pull = findUINode("xingli/xiangzi/liantou")) {
        pull->setVisible(true);
        pull->setPosition(348.6f, 322.4f);
        pull->setRotation(180);
    }
    // The closed case moves to the middle of the room; the trace follows it.
    if (Node* trace = findUINode("jindu")) trace->setPositionX(trace->getPositionX() + 120);
    // The same 120 appears three times and must stay equal: the trace's shift, the suitcase's end
    // position and the x of the closing animation.
    Node* suitcase = findUINode("xingli/xiangzi");
    if (!suitcase) return;
    suitcase->runAction(Sequence::create(MoveTo::create(0.8, Vec2(120, 0)), CallFunc::create([this] { changeStep(XINGLI_ZIP); })));
}

// Last step of the screen: nothing here calls changeStep, and the next button leads on.
void XingLiView::onEnd() {
    if (StepEndView* end = StepEndView::create()) addChild(end);
    ButtonLayer::getInstance()->setNextVisible(true);
    HeadManager::getInstance()->addWaitHead(ButtonLayer::getInstance()->getNextButton());
}

// ---- the grid -----------------------------------------------------------------------------------

std::vector<int> XingLiView::getAnchorCell(const Vec2& worldPoint) const {
    // The item's anchor is its top-left cell, so the point looked up is the top-left corner of the
    // dragged copy, taken as centred on the finger. For a copy 160 wide and 80 high at scale 1
    // that is 80 to the left and 40 up.
    Vec2 corner = worldPoint;
    if (Sprite* copy = getDropingView()) {
        const Size size = copy->getContentSize();
        corner.x -= size.width * copy->getScaleX() / 2;
        corner.y += size.height * copy->getScaleY() / 2;
    }
    Node* suitcase = findUINode("xingli/xiangzi");
    // The thresholds of columnAt and rowAt belong to the suitcase's coordinates, so the corner is
    // converted after the shift.
    const Vec2 local = suitcase ? suitcase->convertToNodeSpace(corner) : corner;
    return {columnAt(local.x), rowAt(local.y)};
}

std::vector<std::vector<int>> XingLiView::decodeZhuang(int column, int row) const {
    // Both the highlight during the drag and the packing on release get their cells here, so what
    // lights up is what will be filled. An empty result means refused, whether for shape, fit or
    // the rest of the puzzle.
    Node* drop = getDropNode();
    if (!spotOf(drop) || _cellFlags.size() < static_cast<std::size_t>(kCells)) return {};
    const XingLiPacking::Grid grid = getGrid();
    // A placement after which the rest of the shelf can no longer fill the case is refused like
    // one that does not fit: the first layer must leave a second layer that can be filled.
    if (!XingLiPacking::accepts(grid, getShelfTags(drop), drop->getTag(), column, row, getFreshLayers())) return {};
    std::vector<std::vector<int>> cells;
    for (const auto& [c, r] : XingLiPacking::cellsFor(grid, drop->getTag(), column, row)) cells.push_back({c, r});
    return cells;
}

XingLiPacking::Grid XingLiView::getGrid() const {
    // Starts all free, so flags not set up yet read as free cells.
    XingLiPacking::Grid grid{};
    std::copy_n(_cellFlags.begin(), std::min<std::size_t>(_cellFlags.size(), kCells), grid.begin());
    return grid;
}

std::vector<int> XingLiView::getShelfTags(const Node* except) const {
    // Lists what can still be packed: not `except` (the item in hand, which the rules get
    // separately), not the transparent packed ones, and nothing without a shape.
    std::vector<int> tags;
    if (Node* shelf = findUINode("xingli/wupin"))
        for (Node* item : shelf->getChildren())
            if (item != except && item->getOpacity() != 0 && spotOf(item)) tags.push_back(item->getTag());
    return tags;
}

// Packs the dragged shelf item at the anchor cell and returns false, with nothing changed, when it
// is refused. The shelf item itself is left to the caller, which has to hide it on success.
bool XingLiView::addZhuang(int column, int row) {
    const std::vector<std::vector<int>> cells = decodeZhuang(column, row);
    if (cells.empty()) return false;
    auto* item = dynamic_cast<Sprite*>(getDropNode());
    Node* layer = findUINode(getStep() == XINGLI_PACK1 ? "xingli/xiangzi/wupin1" : "xingli/xiangzi/wupin2");
    if (!item || !layer) return false;

    // A new sprite goes into the case; it carries the item's tag, by which onDragEnded later finds
    // the shelf place again.
    Sprite* placed = Sprite::createWithTexture(item->getTexture());
    layer->addChild(placed);
    placed->setName(kPlacedName);
    placed->setTag(item->getTag());
    const Spot* spot = spotOf(item);
    // decodeZhuang gave cells, so the item has a spot and the anchor lies in 1..3. Tag 2 at column
    // 1, row 3 stands at (165, 125).
    placed->setPosition(spot->x[column - 1], spot->y[row - 1]);
    ParManager::getInstance()->addWanChengXiaoParticle(placed, true);
    EffectManager::getInstance()->addPinTu(placed, 0.8f);

    // Flags and record are written from the same cells, so removeZhuang can free just these. For
    // tag 2 at (1, 3) they are (1, 3) and (2, 3), flags 6 and 7.
    for (const std::vector<int>& cell : cells) _cellFlags[cellIndex(cell[0], cell[1])] = true;
    _placedItems.push_back({placed, cells});
    return true;
}

void XingLiView::addZhuangFlag(int column, int row) {
    // Old highlights go first, so a refused spot shows none. The highlight tags run from 1 to 9,
    // one more than the flag index: cell (2, 3) has flag 7 and tag 8.
    hideCellHighlights();
    Node* highlights = findUINode("gege");
    if (!highlights) return;
    for (const std::vector<int>& cell : decodeZhuang(column, row))
        showNode(highlights->getChildByTag(cell[0] + 3 * cell[1] - 3), true);
}

void XingLiView::removeZhuang(Node* node) {
    for (const XIANGZI_TYPE& record : _placedItems) {
        if (record.node != node) continue;
        for (const std::vector<int>& cell : record.cells) _cellFlags[cellIndex(cell[0], cell[1])] = false;
    }
    // The sprite is removed right after; a record left behind would name a freed node, and a later
    // sprite at the same address would free this item's cells a second time.
    _placedItems.erase(std::remove_if(_placedItems.begin(), _placedItems.end(),
                                      [node](const XIANGZI_TYPE& record) { return record.node == node; }),
                       _placedItems.end());
}

// ---- touches ------------------------------------------------------------------------------------

bool XingLiView::isShelfItem(const Node* node) const {
    // The layers inside the case are called "wupin1" and "wupin2", so this exact match leaves out
    // the packed sprites.
    return node && node->getParent() && node->getParent()->getName() == "wupin";
}

bool XingLiView::isInsideCase(const Vec2& worldPoint) const {
    return getIsClickNode(findUINode("xingli/xiangzi/xiangzi"), worldPoint);
}

bool XingLiView::onTouchBegan(Touch* touch, Event*) {
    // Only a claimed touch silences the cues; a tap that hits nothing leaves them running.
    const bool claimed = claimTouch(touch);
    _touching = claimed;
    return claimed;
}

bool XingLiView::claimTouch(Touch* touch) {
    const Vec2 at = touch->getLocation();
    // Forgets the last touch's node first, because the end of this method reads a set click node
    // as a claim.
    setClickNode(nullptr);
    Node* bubble = findUINode("duihua");
    // The bubble comes before the step's own targets. Once tapped it is marked busy, which keeps a
    // second tap from claiming it.
    if (bubble && isTappable(bubble) && getIsClickNode(bubble, at)) {
        setClickNode(bubble);
        return true;
    }
    switch (getStep()) {
        case XINGLI_LETTER:
            if (Node* envelope = findUINode("xinfeng"); getIsClickNode(envelope, at)) setClickNode(envelope);
            break;
        case XINGLI_LIST_HINT:
            if (Node* list = findUINode("ren/qingdan"); getIsClickNode(list, at)) setClickNode(list);
            break;
        case XINGLI_UNZIP:
        // No hit test here: while tracing, a touch may begin anywhere, and only the moves decide
        // which dots light.
        case XINGLI_ZIP: setClickNode(findUINode("jindu")); break;
        case XINGLI_CLOSE_HINT:
            if (Node* lid = findUINode("xingli/xiangzi/kai"); getIsClickNode(lid, at)) setClickNode(lid);
            break;
        case XINGLI_PACK1:
        case XINGLI_PACK2: {
            Node* picked = nullptr;
            if (Node* shelf = findUINode("xingli/wupin"))
                for (Node* item : shelf->getChildren())
                    if (!picked && getIsClickNode(item, at)) picked = item;
            // Only the current layer's sprites can be taken out again.
            Node* divider = findUINode("xingli/xiangzi/geceng");
            // The first layer's sprites drop out of reach as soon as the divider shows, since
            // their cells are no longer in _cellFlags.
            Node* layer = findUINode(divider && divider->isVisible() ? "xingli/xiangzi/wupin2" : "xingli/xiangzi/wupin1");
            if (!picked && layer)
                for (Node* placed : layer->getChildren())
                    if (!picked && getIsClickNode(placed, at)) picked = placed;
            if (!picked) return false;
            setDropNode(picked);
            onDropBegin(touch, "", false, 0, 1.2f, false);
            // getAnchorCell measures half a copy from the finger, which needs the anchor point in
            // the copy's middle.
            if (Sprite* copy = getDropingView()) copy->setAnchorPoint(Vec2(0.5f, 0.5f));
            return true;
        }
        default: break;
    }
    return getClickNode() != nullptr;
}

void XingLiView::traceZipper(const Vec2& worldPoint) {
    Node* trace = findUINode("jindu");
    if (!trace) return;
    // Only the first unlit dot is looked at, so the dots light in order.
    for (Node* dot : trace->getChildren()) {
        // Lit dots are passed over; the first dim one is tested and the method returns, hit or
        // not. One move thus lights one dot at most, and a finger that jumps past a dot has to
        // come back to it before the next can light.
        if (isTappable(dot)) continue;
        if (getIsClickNodeRect(dot, worldPoint, kZipDotSide)) {
            markTappable(dot);
            EffectManager::getInstance()->playToFlatToInit(dot, 1, 1);
            SoundManager::getInstance()->playClickToolDouDou();
        }
        return;
    }
}

void XingLiView::onTouchMoved(Touch* touch, Event*) {
    const Vec2 at = touch->getLocation();
    Node* clicked = getClickNode();
    if (clicked && clicked->getName() == "jindu") traceZipper(at);
    Node* drop = getDropNode();
    Sprite* copy = getDropingView();
    // A touch with a click node doesn't drag, and a hidden copy has nothing to follow.
    if (clicked || !drop || !copy || !copy->isVisible()) return;
    if (isShelfItem(drop)) {
        // The finger decides whether the case is meant, but the copy's corner decides the cell.
        if (spotOf(drop) && isInsideCase(at)) {
            const std::vector<int> cell = getAnchorCell(at);
            addZhuangFlag(cell[0], cell[1]);
        } else {
            hideCellHighlights();
        }
    }
    onDropMove(touch);
}

void XingLiView::onClickEnded() {
    // Runs only with a click node set. The node's name selects the action, and the step separates
    // uses of the same node, such as the bubble's two talks or the zipper's two traces.
    Node* clicked = getClickNode();
    SoundManager::getInstance()->playClickToolDouDou();
    const std::string& name = clicked->getName();
    const GAME_STEP step = getStep();
    if (name == "duihua") {
        // Taken out of play at once, as the bubble takes 0.3 s to shrink and could be tapped again
        // meanwhile.
        markBusy(clicked);
        if (step == XINGLI_TALK1) changeStep(XINGLI_LETTER);
        else if (step == XINGLI_TALK2) changeStep(XINGLI_LIST_HINT);
    } else if (name == "xinfeng") {
        SoundManager::getInstance()->playEffect("r_1/xinxi2.mp3");
        HeadManager::getInstance()->removeClickHead();
        changeStep(XINGLI_LETTER_OPEN);
    } else if (name == "qingdan") {
        HeadManager::getInstance()->removeClickHead();
        changeStep(XINGLI_LIST_OPEN);
    } else if (name == "jindu") {
        const std::vector<Node*>& dots = clicked->getChildren();
        const bool traced =
            std::all_of(dots.begin(), dots.end(), [](const Node* dot) { return isTappable(dot); });
        // Lifting early keeps the lit dots; the next touch goes on from there.
        if (!traced) return;
        if (step == XINGLI_UNZIP) changeStep(XINGLI_UNZIP_ANIM);
        else if (step == XINGLI_ZIP) changeStep(XINGLI_ZIP_ANIM);
    } else if (name == "kai") {
        HeadManager::getInstance()->removeClickHead();
        changeStep(XINGLI_CLOSE);
    }
}

void XingLiView::onDragEnded(Touch* touch) {
    // Finishes a drag. A shelf item is packed if the case accepts it; a sprite from the case goes
    // back to the shelf. Both end in onDropEnd, which has to find a drop node that still exists.
    const Vec2 at = touch->getLocation();
    Node* drop = getDropNode();
    Sprite* copy = getDropingView();
    if (isShelfItem(drop)) {
        if (spotOf(drop) && isInsideCase(at)) {
            const std::vector<int> cell = getAnchorCell(at);
            if (addZhuang(cell[0], cell[1])) {
                // Opacity 0 is the mark for packed: getShelfTags and addPackCue skip such items
                // from now on.
                drop->setOpacity(0);  // packed: the copy leaves to the left and the item never hits again
                if (copy) copy->setVisible(false);
                HeadManager::getInstance()->removeMoveHead();
            }
        }
        const bool full = std::all_of(_cellFlags.begin(), _cellFlags.end(), [](bool set) { return set; });
        // The hidden copy shows that this very touch packed something. Without that test, a
        // refused drop could also trigger the step change.
        if (copy && !copy->isVisible() && full) {
            if (getStep() == XINGLI_PACK1) changeStep(XINGLI_DIVIDER);
            else if (getStep() == XINGLI_PACK2) changeStep(XINGLI_CLOSE_HINT);
        }
        hideCellHighlights();
    } else if (drop->getName() == kPlacedName) {
        // Taken out of the case: wherever it is let go, the item goes back to its shelf place.
        Node* home = nullptr;
        // The shelf item was only made transparent, so it is still there to be found by tag.
        if (Node* shelf = findUINode("xingli/wupin"))
            for (Node* item : shelf->getChildren())
                if (!home && item->getTag() == drop->getTag()) home = item;
        if (home) {
            // The drop node must be switched to the shelf item before the packed sprite is
            // removed, or onDropEnd would work with a node already gone.
            setDropNode(home);
            markTappable(home);
            home->setVisible(false);
            // Frees the cells while the sprite still exists, as its record is found by the node's
            // address.
            removeZhuang(drop);
            drop->removeFromParent();
        }
    }
    onDropEnd(touch);
}

void XingLiView::onTouchEnded(Touch* touch, Event*) {
    // Cleared before the cues are set up again, because their conditions require that no finger is
    // down.
    _touching = false;
    if (getClickNode()) {
        onClickEnded();
    } else if (getDropNode()) {
        onDragEnded(touch);
    }
    // Still tracing or packing: the cue comes back after the next pause.
    const GAME_STEP step = getStep();
    // The step is read after the handlers, which may have changed it: filling the last cell of the
    // first layer has already led to XINGLI_DIVIDER, so no packing cue is added.
    if (step == XINGLI_UNZIP || step == XINGLI_ZIP) addZipCue();
    if (step == XINGLI_PACK1 || step == XINGLI_PACK2) addPackCue();
}
