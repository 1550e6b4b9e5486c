// What the makeup screens' tool panels and item lists do with their tables (HuaZhuangTables.h):
// the tap that opens a list, the pick-up of a paint tool with its colour and sparkle, the paint step
// under the tool's tip with its swish, the drop, the canvases emptied when the panel leaves, and a
// tap on a list icon. Both makeup screens run these steps, each on its own tables.
//
// A tool's brush paints at (finger x − kx · W · sx, finger y + ky · H · sy), W × H and sx, sy the drag
// copy's content size and scale: for (0.8, 0.8) that is the copy's top-left corner, since the copy
// hangs from the finger at 0.8 / 0.2 of its size. Strokes use the copy pass with radius 50 and fill
// the gaps between moves.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "makeup/HuaZhuangTables.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

class BaseView;
class ToolView;

namespace makeup {

// Opens the item list of a kind (the panel's screen forwards it to its list).
using OpenList = std::function<void(int kind)>;

// ---- lookups ----------------------------------------------------------------------------------------
// prefix + n in decimal + ".png".
std::string numberedFile(const char* prefix, int n);
// The row for a tool, a drop node or a list kind; null when the table has none.
const MakeupToolTap* findTap(const HuaZhuangTables& tables, const std::string& tool);
const MakeupPickUp* findPickUp(const HuaZhuangTables& tables, const std::string& tool);
const MakeupPaint* findPaint(const HuaZhuangTables& tables, const std::string& dropNode);
const MakeupListKind* findListKind(const HuaZhuangTables& tables, int kind);
// The screen's UI node -> "nv" -> "face" -> `part`, or null (logged once per missing name).
engine::Node* findFacePart(BaseView* screen, const char* part);
// The point a tool's copy paints at for the finger at `finger` (world coordinates).
engine::Vec2 paintPoint(const engine::Vec2& finger, const engine::Sprite* copy, float kx, float ky);

// ---- the tool panel ---------------------------------------------------------------------------------
// A tap: every tool back in place, the tapped one jumps, and its kind's list opens (a tool without
// a row only jumps).
void clickTool(ToolView& panel, const HuaZhuangTables& tables, const OpenList& openList);
// A pull on the click node: paint tools open their list and lift their copy (true); the others,
// and the blush while no colour is chosen, are refused (false).
bool pickUpTool(ToolView& panel, engine::Touch* touch, const HuaZhuangTables& tables, const OpenList& openList);
// A move of the lifted copy: paints the screen's face part under the tip, swishes when the tip is
// on the part (at most every 0.3 s), and follows the finger. Nothing without a visible copy.
void paintWithTool(ToolView& panel, BaseView* screen, engine::Touch* touch, const HuaZhuangTables& tables);
// The release: the stroke ends and the copy flies home.
void dropTool(ToolView& panel, engine::Touch* touch);
// Every canvas of the screen back to its file (the painted face is gone; the choices stay).
void resetCanvases(const HuaZhuangTables& tables);

// ---- the item list ----------------------------------------------------------------------------------
// A tap on icon `iconNum` (0: the clear icon) of a kind, on the list's screen.
void applyIcon(BaseView* screen, const MakeupListKind& kind, int iconNum);

}  // namespace makeup
