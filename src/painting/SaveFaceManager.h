// Keeps the painted face of a makeup screen as a picture for every later screen.
#pragma once

class HuaZhuangView;
class LvXingHuaZhuangView;

class SaveFaceManager {
public:
    static SaveFaceManager* getInstance();
    // Captures the face of the makeup screen being left (null: nothing to capture).
    void onSaveFace(HuaZhuangView* view);
    void onSaveFace_LvXing(LvXingHuaZhuangView* view);

private:
    SaveFaceManager() = default;
};
