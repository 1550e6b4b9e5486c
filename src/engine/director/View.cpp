/*
 * Stores a window title per View and the context attributes in one process-wide value, which can
 * be set before a View exists.
 */
#include "engine/director/View.h"

namespace engine {

namespace {
ContextAttributes g_attributes;
}

View* View::create(const std::string& title) { return createAndInit<View>(title); }

bool View::init(const std::string& title) {
    _title = title;
    return true;
}

void View::setContextAttributes(const ContextAttributes& attributes) { g_attributes = attributes; }
const ContextAttributes& View::getContextAttributes() { return g_attributes; }

}  // namespace engine
