// What a host drives: the game's answers to the application's life events.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // The window and engine are ready; build the first scene. Return false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
