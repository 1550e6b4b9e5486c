// The first screen: the maker's logo with a loading panel whose bar fills in 7 s, during which the
// platform may show its app-open advert.
//
// Waiting phase: the bar rises 1 % every 0.07 s and addLogo() follows after 7 s. An advert that
// loads meanwhile stops both, hides the panel and is shown; the screen then waits, without a time
// limit, for the advert to end or fail. addLogo() (by time, failure or the advert's end) sets the
// finished flag, hides the panel and, 1 s later, asks for the banner and switches to the home
// screen. Once finished, further advert events change nothing.
#pragma once

#include "views/BaseView.h"

class LogoView : public BaseView {
public:
    static LogoView* create() { return createView<LogoView>(); }
    const char* getTypeName() const override { return "LogoView"; }
    void onRun() override;

    // ---- the platform's app-open advert events (forwarded while the logo screen is current) -----
    // An advert has loaded: show it, unless the logo phase has already ended.
    void addOpenSuccess();
    // Loading failed: end the logo phase now, unless it has ended already.
    void addOpenFail();
    // Ends the logo phase (time up, or the advert closed): home screen 1 s later.
    void addLogo();

    bool getIsFinished() const { return _finished; }
    // The panel of "loader/loading_open.csb" with its bar "bar" and label "jindu" (a child).
    engine::Node* getLoadingNode() const { return _loadingNode; }

private:
    void addOpen();
    void raiseBar();

    bool _finished = false;
    engine::Node* _loadingNode = nullptr;
};
