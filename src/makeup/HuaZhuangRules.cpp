/*
 * Carries a makeup stroke from the tool panel to the face, with the tables saying what each tool
 * does. A pick-up lifts a copy of the tool and begins a stroke, each move paints under the copy's
 * tip, and the release ends the stroke. The list icons feed the same flow through the run state:
 * an icon stores a number there, and the next pick-up or move reads it back. The functions keep no
 * tool state of their own; the panel holds the drop node and the copy between calls.
 */
#include "makeup/HuaZhuangRules.h"

#include <cstring>
#include <set>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "painting/DrawManager.h"
#include "painting/SaveFaceManager.h"
#include "state/SoundManager.h"
#include "views/ParManager.h"
#include "views/ToolView.h"

using namespace engine;

namespace makeup {
namespace {
constexpr const char* kSparkle = "particle/huazhuang/particle_bi.plist";
constexpr const char* kSwish = "shua.mp3";
constexpr float kSwishSeconds = 0.3f;
constexpr int kBrushRadius = 50;
constexpr float kCopyScale = 1.2f;

// A linear search in which the first match wins, so a second row with the same key would have no
// effect. The result points into the table's own array and is valid as long as that array.
template <typename Row, typename Key, typename Match>
const Row* findRow(const MakeupTable<Row>& table, const Key& key, Match match) {
    for (const Row& row : table)
        if (match(row, key)) return &row;
    return nullptr;
}

// A node below `root` by a path of names joined by "/".
Node* findPath(Node* root, const char* path) {
    // Takes one name per turn: "tool2/yanying" looks up "tool2", steps past the slash, looks up
    // "yanying" and stops at the terminator. A missing node ends the walk with null, and an empty
    // path gives the root itself.
    Node* node = root;
    const char* begin = path;
    while (node && *begin) {
        const char* end = std::strchr(begin, '/');
        const std::string name = end ? std::string(begin, end) : std::string(begin);
        node = node->getChildByName(name);
        begin = end ? end + 1 : begin + name.size();
    }
    return node;
}

int readIndex(MakeupIndexGetter getter) { return (DataManager::getInstance()->*getter)(); }
}  // namespace

std::string numberedFile(const char* prefix, int n) { return std::string(prefix) + std::to_string(n) + ".png"; }

const MakeupToolTap* findTap(const HuaZhuangTables& tables, const std::string& tool) {
    return findRow(tables.taps, tool, [](const MakeupToolTap& row, const std::string& key) { return key == row.tool; });
}

const MakeupPickUp* findPickUp(const HuaZhuangTables& tables, const std::string& tool) {
    return findRow(tables.pickUps, tool, [](const MakeupPickUp& row, const std::string& key) { return key == row.tool; });
}

const MakeupPaint* findPaint(const HuaZhuangTables& tables, const std::string& dropNode) {
    return findRow(tables.paints, dropNode,
                   [](const MakeupPaint& row, const std::string& key) { return key == row.dropNode; });
}

const MakeupListKind* findListKind(const HuaZhuangTables& tables, int kind) {
    return findRow(tables.lists, kind, [](const MakeupListKind& row, int key) { return row.kind == key; });
}

Node* findFacePart(BaseView* screen, const char* part) {
    Node* ui = screen ? screen->getUINode() : nullptr;
    Node* face = ui ? findPath(ui, "nv/face") : nullptr;
    Node* node = face ? face->getChildByName(part) : nullptr;
    // The set lasts for the whole run and is shared by all screens, so a part missing on two of
    // them is logged for the first one only. A null screen is not logged and uses up no name.
    static std::set<std::string> logged;  // a brush moves every frame: one line per missing part
    if (screen && !node && logged.insert(part).second)
        Log::write("makeup", std::string("the screen has no \"nv/face/") + part + "\"");
    return node;
}

// The offset follows the copy's scaled size: a 100 × 200 copy at scale 1.2 with factors 0.8 and a
// finger at (500, 300) paints at (500 − 96, 300 + 192) = (404, 492).
Vec2 paintPoint(const Vec2& finger, const Sprite* copy, float kx, float ky) {
    const Size size = copy->getContentSize();
    return Vec2(finger.x - kx * size.width * copy->getScaleX(), finger.y + ky * size.height * copy->getScaleY());
}

void clickTool(ToolView& panel, const HuaZhuangTables& tables, const OpenList& openList) {
    panel.initTool();
    panel.onToolClickJump();
    Node* tool = panel.getClickNode();
    if (const MakeupToolTap* tap = tool ? findTap(tables, tool->getName()) : nullptr) openList(tap->list);
}

bool pickUpTool(ToolView& panel, Touch* touch, const HuaZhuangTables& tables, const OpenList& openList) {
    panel.initTool();
    Node* tool = panel.getClickNode();
    const MakeupPickUp* row = tool ? findPickUp(tables, tool->getName()) : nullptr;
    if (!row) return false;  // lenses, hair, earrings and hats are only tapped
    openList(row->list);
    // Tested after the list has opened, so a refused pull on the blush still shows the colours to
    // choose from.
    if (row->required && readIndex(row->required) <= 0) return false;

    Node* dropNode = row->dropNode ? findPath(panel.getToolNode(), row->dropNode) : tool;
    // A row without a path falls back to the tool, which is known to exist here, so this branch is
    // reached only with a path and the message can print it.
    if (!dropNode) {
        Log::write("makeup", std::string("the tool panel has no \"tool/") + row->dropNode + "\"");
        return false;
    }
    panel.setDropNode(dropNode);
    panel.onDropBegin(touch, row->picture, row->keepVisible, 0, kCopyScale, false);
    Sprite* copy = panel.getDropingView();
    if (!copy) return false;
    // The colour's number is read only when there is a prefix, so rows without one may leave the
    // getter null. As a child of the copy, the colour moves and scales with it.
    if (row->colourPrefix) {
        Sprite* colour = Sprite::create(numberedFile(row->colourPrefix, readIndex(row->colourIndex)));
        colour->setPosition(Vec2(row->colourX, row->colourY));
        copy->addChild(colour, -1);
    }
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    if (ParticleSystem* sparkle = ParManager::getInstance()->addNodeParticle(kSparkle, copy)) {
        sparkle->setPosition(Vec2(row->sparkleX, row->sparkleY));
        if (row->sparkleZ != 0) sparkle->setLocalZOrder(row->sparkleZ);
    }
    return true;
}

void paintWithTool(ToolView& panel, BaseView* screen, Touch* touch, const HuaZhuangTables& tables) {
    Node* dropNode = panel.getDropNode();
    Sprite* copy = panel.getDropingView();
    if (!dropNode || !copy || !copy->isVisible()) return;
    // Looked up by the drop node, not by the tool that was pulled: the palette "yanying_ping"
    // lifts "yanying" and so paints with that row.
    if (const MakeupPaint* row = findPaint(tables, dropNode->getName())) {
        const Vec2 point = paintPoint(touch->getLocation(), copy, row->kx, row->ky);
        Node* part = findFacePart(screen, row->facePart);
        DrawManager::getInstance()->drawImage(dynamic_cast<Sprite*>(part), point, row->canvas,
                                              numberedFile(row->sourcePrefix, readIndex(row->index)), DRAWTYPE_COPY,
                                              kBrushRadius, true);
        // The swish tests the painted point and not the finger, which is usually beside the part
        // while the tip is on it.
        if (panel.getIsClickNode(part, point)) SoundManager::getInstance()->playTimeEffect(kSwish, kSwishSeconds);
    }
    // Outside the row test, so a tool without a paint row still follows the finger. The painted
    // point comes from the finger and the copy's size and scale, not from its position, so moving
    // the copy last does not shift the stroke.
    panel.onDropMove(touch);
}

void dropTool(ToolView& panel, Touch* touch) {
    // A release without a pick-up has no stroke to end, and DrawManager is left alone.
    if (!panel.getDropNode()) return;
    DrawManager::getInstance()->onDrawEnd();
    panel.onDropEnd(touch);
}

void resetCanvases(const HuaZhuangTables& tables) {
    for (const char* canvas : tables.exitCanvases) DrawManager::getInstance()->clearDrawImage(canvas);
}

void applyIcon(BaseView* screen, const MakeupListKind& kind, int iconNum) {
    DataManager* data = DataManager::getInstance();
    // The canvas tells the two sorts of kind apart: with one, the number waits for a stroke;
    // without one, the item is put on at once.
    if (kind.canvas) {
        if (iconNum >= 1) {
            (data->*kind.set)(iconNum);  // the next stroke paints this colour
            return;
        }
        // The clear icon: the unpainted canvas, colour 1 (there is no empty colour), shown at once.
        DrawManager::getInstance()->clearDrawImage(kind.canvas);
        (data->*kind.set)(1);
        // If the part is missing or is no sprite, only this refresh is skipped; the canvas and the
        // stored number are already reset.
        if (auto* part = dynamic_cast<Sprite*>(findFacePart(screen, kind.facePart))) part->setTexture(kind.canvas);
        return;
    }
    (data->*kind.set)(iconNum >= 1 ? iconNum : kind.clearValue);
    // The call takes no number and dresses the girl from the run state, so the number has to be
    // stored first. Clear icon 0 stores the row's own value: 1 for hair, 0 for the hat.
    if (kind.apply) (SaveFaceManager::getInstance()->*kind.apply)(screen, true);
}

}  // namespace makeup
