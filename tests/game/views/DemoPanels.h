// Demo tool panels for the tests and the headless demo, built from the scene files in demo/:
// a strip of tools with a box and two overlapping tools ("demo/tool_panel.csb") and a paged
// strip of six pages ("demo/tool_pages.csb"). They record what the panel hands to them.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "views/MoveToolView.h"
#include "views/ReaderManager.h"
#include "views/ToolView.h"

// What a demo panel was told, in order: "began:NAME", "moved", "ended", "click:NAME", "page".
struct PanelLog {
    std::vector<std::string> calls;
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

// The strip: a press asks for a drag of the pressed tool; `startsDrag` says whether it begins.
// A drag moves a copy; a tap wobbles the tool (and opens or closes the box).
template <typename Base>
class DemoPanel : public Base {
public:
    PanelLog log;
    bool startsDrag = true;

    bool onToolDropBegan(engine::Touch* touch) override {
        engine::Node* item = this->getClickNode();
        log.calls.push_back("began:" + (item ? item->getName() : std::string()));
        if (!startsDrag || !item) return false;
        this->setDropNode(item);
        this->onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    void onToolDropMoved(engine::Touch* touch) override {
        log.calls.push_back("moved");
        this->onDropMove(touch);
    }
    void onToolDropEnded(engine::Touch* touch) override {
        log.calls.push_back("ended");
        this->onDropEnd(touch);
    }
    void onToolClick(engine::Touch*) override {
        engine::Node* item = this->getClickNode();
        log.calls.push_back("click:" + item->getName());
        this->onDecodeHeZiState(item);
        this->onToolClickShake();
    }

protected:
    void loadUI(const char* file) {
        engine::Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_CENTER_BOTTOM, SCALE_SMALL, 680, 1210);
        this->setUINode(ui);
        this->addChild(ui);
    }
};

class DemoToolView : public DemoPanel<ToolView> {
public:
    static DemoToolView* create() { return createView<DemoToolView>(); }
    const char* getTypeName() const override { return "DemoToolView"; }
    void onRun() override { loadUI("demo/tool_panel.csb"); }
    void onEnter() override {
        DemoPanel<ToolView>::onEnter();
        initTool();  // every box closed
    }
};

class DemoPagedToolView : public DemoPanel<MoveToolView> {
public:
    static DemoPagedToolView* create() { return createView<DemoPagedToolView>(); }
    const char* getTypeName() const override { return "DemoPagedToolView"; }
    void onRun() override {
        loadUI("demo/tool_pages.csb");
        setMaxPage(6);
    }
    void decodePage() override { log.calls.push_back("page"); }
};
