// One cell of a TableView: a plain node that knows its row (or column) index.
#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr ssize_t kInvalidIndex = -1;

    static TableViewCell* create();
    bool init() override;
    const char* getTypeName() const override { return "TableViewCell"; }

    // The index the cell shows, or kInvalidIndex while it is not in use.
    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index (the table calls this when the cell leaves the view).
    void reset() { _idx = kInvalidIndex; }

    TableViewCell() = default;

private:
    ssize_t _idx = kInvalidIndex;
};

}  // namespace engine
