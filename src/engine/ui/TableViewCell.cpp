/*
 * Creates cells anchored at their lower-left corner, the point by which TableView places them.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAndInit<TableViewCell>(); }

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace engine
