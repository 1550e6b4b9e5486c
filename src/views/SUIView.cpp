/*
 * Gives each entering popup a touch priority from the shared count before raising it: the first
 * gets −2, the second −3.
 */
#include "views/SUIView.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "views/SUIManager.h"

using namespace engine;

void SUIView::onEnter() {
    SUIManager* popups = SUIManager::getInstance();
    registerFixedListener(-2 - popups->getSUIView_index());
    popups->setSUIView_index(popups->getSUIView_index() + 1);
    Node::onEnter();
}

void SUIView::onExit() {
    unregisterListener();
    Node::onExit();
}
