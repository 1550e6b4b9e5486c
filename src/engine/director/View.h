// The window as the engine sees it: a title, a frame size in pixels and the graphics context
// attributes the game asked for. The host owns the real window and reads these.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class View : public Ref {
public:
    static View* create(const std::string& title);
    bool init(const std::string& title);
    const std::string& getTitle() const { return _title; }
    void setTitle(const std::string& title) { _title = title; }
    static void setContextAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& getContextAttributes();

private:
    std::string _title;
};

}  // namespace engine
