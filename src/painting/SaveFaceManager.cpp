/*
 * Turns the item numbers in DataManager into pictures on the girl's parts, and moves her face
 * between screens as a rendered picture. Plain items are rows of a table that putOn works through:
 * read the number, find the part by name, build the file name, set it, sparkle. Travel hair,
 * dress, top, bottom and coat have functions of their own, because they hide parts, change each
 * other's numbers or crop the top. A number must be in DataManager before its add operation runs.
 * For the face, captureFace stores a render texture in DataManager and putFace later hangs that
 * same object into another view's face.
 */
#include "painting/SaveFaceManager.h"

#include <initializer_list>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "painting/FuZhuangDrawManager.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "views/BaseView.h"
#include "views/ParManager.h"

using namespace engine;

namespace {

// ---- the family tables ----------------------------------------------------------------------------

enum class Sparkle { Pair, Big, Plain };

// An item whose parts only take the picture of its number: one part, or a front and a back part
// with pictures of their own. The sparkle plays on the first part.
struct Item {
    // Must equal the node's name in the screen's UI exactly; a name that does not match is logged
    // by findPart and the part keeps its old picture.
    const char* node;
    const char* prefix;
    const char* backNode;    // null: one part
    const char* backPrefix;
    // The getter that putOn calls on the DataManager instance. Two rows may name the same getter,
    // and then one choice shows on both kinds of screen with different pictures.
    int (DataManager::*number)() const;
    Sparkle sparkle;
    // Read for Sparkle::Big alone; the Pair and Plain rows carry 0 as a filler.
    float bigFactor;         // where the big sparkle starts, a fraction of the part's height
    bool inFace;             // the part is under "nv" -> "face", not "nv"
};

using DM = DataManager;

// First set: the makeup screen shows its own pictures of hair, earrings and hat ("huazhuang"),
// the other screens those of the dress-up screen ("huanzhuang"), with the same numbers.
constexpr Item kHuaZhuangYanJing{"yanjing", "r_2/huazhuang/ren/r_meitong_", nullptr, nullptr,
                                 &DM::getHuaZhuangYanJing, Sparkle::Pair, 0, true};
// Uses the same getter as kZhuangBanTouFa, so hair chosen on the makeup screen is still the chosen
// hair on the dress-up screen; just the prefixes and the start of the sparkle differ.
constexpr Item kHuaZhuangTouFa{"toufa", "r_2/huazhuang/ren/r_toufaqian_", "toufa_hou", "r_2/huazhuang/ren/r_toufahou_",
                               &DM::getZhuangBanTouFa, Sparkle::Big, 0.4f, false};
constexpr Item kHuaZhuangErHuan{"erhuan", "r_2/huazhuang/ren/r_erzhui_", nullptr, nullptr,
                                &DM::getZhuangBanErHuan, Sparkle::Pair, 0, false};
constexpr Item kHuaZhuangXiangLian{"xianglian", "r_2/huazhuang/ren/r_xianglian_", nullptr, nullptr,
                                   &DM::getZhuangBanXiangLian, Sparkle::Plain, 0, false};
constexpr Item kHuaZhuangMaoZi{"maozi", "r_2/huazhuang/ren/r_maozi_", nullptr, nullptr,
                               &DM::getZhuangBanMaoZi, Sparkle::Big, 0, false};
constexpr Item kZhuangBanTouFa{"toufa", "r_2/huanzhuang/ren/r_toufaqian_", "toufa_hou", "r_2/huanzhuang/ren/r_toufahou_",
                               &DM::getZhuangBanTouFa, Sparkle::Big, 0, false};
constexpr Item kZhuangBanErHuan{"erhuan", "r_2/huanzhuang/ren/r_erzhui_", nullptr, nullptr,
                                &DM::getZhuangBanErHuan, Sparkle::Pair, 0, false};
constexpr Item kZhuangBanXiangLian{"xianglian", "r_2/huanzhuang/ren/r_xianglian_", nullptr, nullptr,
                                   &DM::getZhuangBanXiangLian, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanMaoZi{"maozi", "r_2/huanzhuang/ren/r_maozi_", nullptr, nullptr,
                               &DM::getZhuangBanMaoZi, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanShangYi{"shangyi", "r_2/huanzhuang/ren/r_shangyi_", nullptr, nullptr,
                                 &DM::getZhuangBanShangYi, Sparkle::Big, 0, false};
constexpr Item kZhuangBanXiaYi{"xiayi", "r_2/huanzhuang/ren/r_xiayi_", nullptr, nullptr,
                               &DM::getZhuangBanXiaYi, Sparkle::Big, 0, false};
constexpr Item kZhuangBanWeiJin{"weijin", "r_2/huanzhuang/ren/r_weijin_", nullptr, nullptr,
                                &DM::getZhuangBanWeiJin, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanXieZi{"xiezi", "r_2/huanzhuang/ren/r_xie_", nullptr, nullptr,
                               &DM::getZhuangBanXieZi, Sparkle::Big, 0, false};

// Travel set, items without a rule of their own.
constexpr Item kHuaZhuangYanJingLvXing{"yanjing", "r_5/huazhuang/ren/r_meitong_", nullptr, nullptr,
                                       &DM::getHuaZhuangYanJing_LvXing, Sparkle::Pair, 0, true};
// The node name is "shuozhou" while the picture prefix says "shouzhuo". The name is a lookup key,
// so changing it here without the UI node would lose the part.
constexpr Item kZhuangBanShouZhuoLvXing{"shuozhou", "r_5/huanzhuang/ren/r_shouzhuo_", nullptr, nullptr,
                                        &DM::getZhuangBanShouZhuo_LvXing, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanErHuanLvXing{"erhuan", "r_5/huanzhuang/ren/r_erzhui_", nullptr, nullptr,
                                      &DM::getZhuangBanErHuan_LvXing, Sparkle::Pair, 0, false};
constexpr Item kZhuangBanXiangLianLvXing{"xianglian", "r_5/huanzhuang/ren/r_xianglian_", nullptr, nullptr,
                                         &DM::getZhuangBanXiangLian_LvXing, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanTouShiLvXing{"toushi", "r_5/huanzhuang/ren/r_toushi_", nullptr, nullptr,
                                      &DM::getZhuangBanTouShi_LvXing, Sparkle::Plain, 0, false};
// The part has the same name as the one in kHuaZhuangYanJingLvXing but sits directly under "nv".
// The inFace flag is what keeps the two apart.
constexpr Item kZhuangBanYanJingLvXing{"yanjing", "r_5/huanzhuang/ren/r_yanjing_", nullptr, nullptr,
                                       &DM::getZhuangBanYanJing_LvXing, Sparkle::Plain, 0, false};
constexpr Item kZhuangBanXieZiLvXing{"xiezi", "r_5/huanzhuang/ren/r_xie_", nullptr, nullptr,
                                     &DM::getZhuangBanXieZi_LvXing, Sparkle::Plain, 0, false};

// Travel garments with rules (the rules are the operations themselves).
constexpr const char* kTravelHairFront = "r_5/huazhuang/ren/r_tfq_";
constexpr const char* kTravelHairBack = "r_5/huazhuang/ren/r_tfh_";
// Complete file names, used as they are in place of prefix, number and ".png" when the hair number
// is 0.
constexpr const char* kTravelHairFrontNone = "r_5/huazhuang/ren/r_tfqcs.png";
constexpr const char* kTravelHairBackNone = "r_5/huazhuang/ren/r_tfhcs.png";
constexpr const char* kTravelDressHairFront = "r_5/huanzhuang/ren/r_toufaqian_";
constexpr const char* kTravelDressHairBack = "r_5/huanzhuang/ren/r_toufahou_";
// Both travel hair functions hide "toufa_hou" for this number.
constexpr int kHairWithoutBack = 8;
constexpr const char* kDressFront = "r_5/huanzhuang/ren/r_qunziqian_";
constexpr const char* kDressBack = "r_5/huanzhuang/ren/r_qunzihou_";
// Numbers outside the list get their back part hidden: dress 3 shows r_qunziqian_3.png and
// r_qunzihou_3.png, dress 4 the front alone. A new dress with a back picture has to be entered
// here.
constexpr std::initializer_list<int> kDressesWithBack = {2, 3, 7};
constexpr const char* kTopFront = "r_5/huanzhuang/ren/r_syqian_";
constexpr const char* kTopBack = "r_5/huanzhuang/ren/r_syhou_";
// Read in two places, when the top is put on and when it is cropped for a coat, so that both agree
// on whether there is a back part. Top 5 has none.
constexpr std::initializer_list<int> kTopsWithBack = {1, 2, 3, 4, 6};
constexpr const char* kBottom = "r_5/huanzhuang/ren/r_xy_";
constexpr const char* kCoatFront = "r_5/huanzhuang/ren/r_waitaoqian_";
constexpr const char* kCoatBack = "r_5/huanzhuang/ren/r_waitaohou_";

// The columns of the top that stay visible under a coat: [left, right).
struct CoatCrop {
    int coat;
    float left, right;
};
// The limits are pixel columns of the top's own pictures, front and back alike, not of the coat's.
// Coat 1 keeps columns 51 to 214, which is 164 columns. Coats 3 and 6 have no row and leave the
// top whole.
constexpr CoatCrop kCoatCrops[] = {
    {1, 51, 215}, {2, 58, 253}, {4, 95, 208}, {5, 47, 252}, {7, 60, 233}, {8, 100, 192},
};

// ---- parts ----------------------------------------------------------------------------------------

const char* viewName(BaseView* view) { return view->getTypeName(); }

// A null view gives null without a log entry; a view whose UI node or "nv" is missing is logged.
// Callers can therefore pass the result on without reporting again.
Node* findGirl(BaseView* view) {
    Node* ui = view ? view->getUINode() : nullptr;
    Node* girl = ui ? ui->getChildByName("nv") : nullptr;
    if (view && !girl) Log::write("appearance", std::string(viewName(view)) + " has no \"nv\" in its UI node");
    return girl;
}

// Once findGirl has returned a node, view is known to be non-null, so the log lines below may ask
// it for its name. Null means that the reason has been logged, or that there was no view.
Node* findPart(BaseView* view, const char* name, bool inFace) {
    Node* parent = findGirl(view);
    if (!parent) return nullptr;
    if (inFace) {
        parent = parent->getChildByName("face");
        if (!parent) {
            Log::write("appearance", std::string(viewName(view)) + " has no \"nv/face\"");
            return nullptr;
        }
    }
    Node* part = parent->getChildByName(name);
    if (!part)
        Log::write("appearance", std::string(viewName(view)) + " has no \"" + (inFace ? "nv/face/" : "nv/") + name + "\"");
    return part;
}

std::string picture(const char* prefix, int number) { return prefix + std::to_string(number) + ".png"; }

// A null part is skipped silently because findPart has already logged it. The cast is needed
// because a lookup by name gives a plain Node, and a node of another type cannot take a texture.
void setPicture(Node* part, const std::string& file) {
    if (!part) return;
    if (auto* sprite = dynamic_cast<Sprite*>(part))
        sprite->setTexture(file);
    else
        Log::write("appearance", "part \"" + part->getName() + "\" is not a picture; cannot show \"" + file + "\"");
}

void show(Node* part, bool visible) {
    if (part) part->setVisible(visible);
}

bool isOneOf(int number, std::initializer_list<int> numbers) {
    for (int n : numbers)
        if (n == number) return true;
    return false;
}

// The sparkle hangs on the part itself, so without the part there is none. Pair passes two points
// at the same height, placed symmetrically at 0.2 and 0.8.
void playSparkle(Node* part, Sparkle sparkle, float bigFactor) {
    if (!part) return;
    switch (sparkle) {
        case Sparkle::Pair: ParManager::getInstance()->addHuanZhuangParticleShuang(part, {0.2f, 0.5f}, {0.8f, 0.5f}); break;
        case Sparkle::Big: ParManager::getInstance()->addHuanZhuangParticleBig(part, bigFactor); break;
        case Sparkle::Plain: ParManager::getInstance()->addHuanZhuangParticle(part); break;
    }
}

// The number is not checked, so 0 asks for picture 0 and an unknown number for a file that may not
// exist. Number 2 in kZhuangBanXieZi gives "r_2/huanzhuang/ren/r_xie_2.png". DataManager is only
// read here, and visibility is not touched.
void putOn(BaseView* view, const Item& item, bool effect) {
    const int number = (DataManager::getInstance()->*item.number)();
    Node* part = findPart(view, item.node, item.inFace);
    setPicture(part, picture(item.prefix, number));
    if (item.backNode) setPicture(findPart(view, item.backNode, item.inFace), picture(item.backPrefix, number));
    if (effect) playSparkle(part, item.sparkle, item.bigFactor);
}

// A front part shown with its picture for a number above 0, hidden for 0; its back part shown
// only for the numbers that have one.
void putOnFrontAndBack(BaseView* view, int number, const char* node, const char* prefix, const char* backNode,
                       const char* backPrefix, std::initializer_list<int> withBack) {
    // A part that gets hidden keeps its old texture, which does not matter: a number that shows it
    // again also sets its picture.
    Node* front = findPart(view, node, false);
    show(front, number > 0);
    if (number > 0) setPicture(front, picture(prefix, number));
    Node* back = findPart(view, backNode, false);
    // 0 is in neither of the lists passed here, so taking the garment off hides the back part too.
    const bool hasBack = isOneOf(number, withBack);
    show(back, hasBack);
    if (hasBack) setPicture(back, picture(backPrefix, number));
}

// ---- the face -------------------------------------------------------------------------------------

Node* findFace(BaseView* view) {
    Node* girl = findGirl(view);
    Node* face = girl ? girl->getChildByName("face") : nullptr;
    if (girl && !face) Log::write("appearance", std::string(viewName(view)) + " has no \"nv/face\"");
    return face;
}

using FaceGetter = RenderTexture* (DataManager::*)() const;
using FaceSetter = void (DataManager::*)(RenderTexture*);

// The member pointers select the set, so both sets share this code and keep separate pictures.
// Everything that can fail comes before the old picture is given up.
void captureFace(BaseView* view, FaceGetter get, FaceSetter set) {
    Node* face = findFace(view);
    if (!face) return;  // the previous picture stays: there is nothing to replace it with
    const Size window = Director::getInstance()->getWinSize();
    RenderTexture* capture = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!capture) return;  // no window to capture in: the previous picture stays
    DataManager* data = DataManager::getInstance();
    // The stored pointer is cleared before the release, so DataManager does not point to a picture
    // that the release may have destroyed.
    if (RenderTexture* old = (data->*get)()) {
        (data->*set)(nullptr);
        old->release();
    }
    (data->*set)(capture);
    // This is the reference held on behalf of DataManager, and the release above gives it back at
    // the next capture. It keeps the picture alive after the view that parks it is gone, so each
    // capture needs exactly one retain.
    capture->retain();

    capture->begin();
    capture->drawNode(face);
    capture->end();

    // The picture is placed with the face's point at the render texture's origin, so wherever the
    // render texture goes, the face is centred on it.
    const Vec2 facePoint = face->getParent()->convertToWorldSpace(face->getPosition());
    // The anchor is the face's window position as a fraction of the window. In a window of 960 x
    // 640, a face at (480, 400) gives the anchor (0.5, 0.625).
    capture->getSprite()->setAnchorPoint({facePoint.x / window.width, facePoint.y / window.height});
    // Records how large the face was on screen, not how large the texture is; putFace divides by
    // it. A face 200 wide, shown at scale 0.8, records 160.
    capture->setContentSize({face->getContentSize().width * ScreenManager::getScreenNodeScaleX(face),
                             face->getContentSize().height * ScreenManager::getScreenNodeScaleY(face)});
    view->addChild(capture);
    // With the anchor between 0 and 1, the picture ends at or below 0 on both axes in the view's
    // coordinates, so it stays out of sight for a view whose origin is the window's corner.
    capture->setPosition(-window.width, -window.height);
}

// The stored picture is moved, not copied, so one view at a time can show it. Without a capture
// the face keeps its parts.
void putFace(BaseView* view, FaceGetter get) {
    RenderTexture* capture = (DataManager::getInstance()->*get)();
    if (!capture) return;
    Node* face = findFace(view);
    if (!face) return;
    // Takes away the face parts as well, so a later operation on a part under "nv" -> "face" of
    // this view will not find it. If the picture is already in this face it is detached here too,
    // and survives because of DataManager's reference.
    face->removeAllChildren();
    // The picture has one parent at a time: it leaves the screen that parked it, or the face it
    // was shown in before.
    capture->removeFromParent();
    face->addChild(capture);
    const Size& size = face->getContentSize();
    capture->setPosition(size.width / 2, size.height / 2);
    const Size& captured = capture->getContentSize();
    // A face of no size captures no size; scaling by its inverse would leave no picture at all.
    if (captured.width > 0 && captured.height > 0) {
        // Undoes the screen scale of the captured face: a recorded width of 160 in a face 200 wide
        // gives 1.25. The face's own scale then applies on top, as it does to its other children.
        capture->setScaleX(size.width / captured.width);
        capture->setScaleY(size.height / captured.height);
    }
}

}  // namespace

SaveFaceManager* SaveFaceManager::getInstance() {
    static SaveFaceManager instance;
    return &instance;
}

// ---- the face -------------------------------------------------------------------------------------

void SaveFaceManager::onSaveFace(BaseView* view) { captureFace(view, &DM::getSaveFace, &DM::setSaveFace); }

// Works on the travel set's own pointer, so a capture here leaves the first set's picture as it
// is.
void SaveFaceManager::onSaveFace_LvXing(BaseView* view) {
    captureFace(view, &DM::getSaveFace_LvXing, &DM::setSaveFace_LvXing);
}

void SaveFaceManager::addSaveFace(BaseView* view) { putFace(view, &DM::getSaveFace); }

void SaveFaceManager::addSaveFace_LvXing(BaseView* view) { putFace(view, &DM::getSaveFace_LvXing); }

// ---- first set ------------------------------------------------------------------------------------

void SaveFaceManager::addHuaZhuangYanJing(BaseView* v, bool e) { putOn(v, kHuaZhuangYanJing, e); }
void SaveFaceManager::addHuaZhuangTouFa(BaseView* v, bool e) { putOn(v, kHuaZhuangTouFa, e); }
void SaveFaceManager::addHuaZhuangErHuan(BaseView* v, bool e) { putOn(v, kHuaZhuangErHuan, e); }
void SaveFaceManager::addHuaZhuangXiangLian(BaseView* v, bool e) { putOn(v, kHuaZhuangXiangLian, e); }
void SaveFaceManager::addHuaZhuangMaoZi(BaseView* v, bool e) { putOn(v, kHuaZhuangMaoZi, e); }
// Shows the number that addHuaZhuangTouFa shows, with the dress-up pictures.
void SaveFaceManager::addZhuangBanTouFa(BaseView* v, bool e) { putOn(v, kZhuangBanTouFa, e); }
void SaveFaceManager::addZhuangBanErHuan(BaseView* v, bool e) { putOn(v, kZhuangBanErHuan, e); }
void SaveFaceManager::addZhuangBanXiangLian(BaseView* v, bool e) { putOn(v, kZhuangBanXiangLian, e); }
void SaveFaceManager::addZhuangBanMaoZi(BaseView* v, bool e) { putOn(v, kZhuangBanMaoZi, e); }
void SaveFaceManager::addZhuangBanShangYi(BaseView* v, bool e) { putOn(v, kZhuangBanShangYi, e); }
void SaveFaceManager::addZhuangBanXiaYi(BaseView* v, bool e) { putOn(v, kZhuangBanXiaYi, e); }
void SaveFaceManager::addZhuangBanWeiJin(BaseView* v, bool e) { putOn(v, kZhuangBanWeiJin, e); }
void SaveFaceManager::addZhuangBanXieZi(BaseView* v, bool e) { putOn(v, kZhuangBanXieZi, e); }

// ---- travel set -----------------------------------------------------------------------------------

void SaveFaceManager::addHuaZhuangYanJing_LvXing(BaseView* v, bool e) { putOn(v, kHuaZhuangYanJingLvXing, e); }
void SaveFaceManager::addZhuangBanShouZhuo_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanShouZhuoLvXing, e); }
void SaveFaceManager::addZhuangBanErHuan_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanErHuanLvXing, e); }
void SaveFaceManager::addZhuangBanXiangLian_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanXiangLianLvXing, e); }
void SaveFaceManager::addZhuangBanTouShi_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanTouShiLvXing, e); }
void SaveFaceManager::addZhuangBanYanJing_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanYanJingLvXing, e); }
void SaveFaceManager::addZhuangBanXieZi_LvXing(BaseView* v, bool e) { putOn(v, kZhuangBanXieZiLvXing, e); }

// Reads the same number as addZhuangBanTouFa_LvXing, so the style carries over to the travel
// dress-up screen.
void SaveFaceManager::addHuaZhuangTouFa_LvXing(BaseView* view, bool effect) {
    const int n = DataManager::getInstance()->getZhuangBanTouFa_LvXing();
    Node* front = findPart(view, "toufa", false);
    Node* back = findPart(view, "toufa_hou", false);
    // The makeup screen starts her with the hair she came with ("cs"), not a picture 0.
    setPicture(front, n == 0 ? std::string(kTravelHairFrontNone) : picture(kTravelHairFront, n));
    setPicture(back, n == 0 ? std::string(kTravelHairBackNone) : picture(kTravelHairBack, n));
    // Set on every call, so that the back hair returns when the player leaves style 8. Number 0
    // does not hide it, unlike the garments.
    show(back, n != kHairWithoutBack);
    if (effect) playSparkle(front, Sparkle::Big, 0.5f);
}

void SaveFaceManager::addZhuangBanTouFa_LvXing(BaseView* view, bool effect) {
    const int n = DataManager::getInstance()->getZhuangBanTouFa_LvXing();
    Node* front = findPart(view, "toufa", false);
    Node* back = findPart(view, "toufa_hou", false);
    setPicture(front, picture(kTravelDressHairFront, n));
    setPicture(back, picture(kTravelDressHairBack, n));
    // Follows the same rule as the makeup version, but number 0 loads picture 0 here, not the "cs"
    // pictures.
    show(back, n != kHairWithoutBack);
    if (effect) playSparkle(front, Sparkle::Big, 0);
}

// Putting on dress 3 over top 2 and bottom 1 sets both numbers to 0 and runs their functions,
// which then just hide their parts. With number 0 the dress is hidden and neither top nor bottom
// is put on in its place. The numbers change even if the view lacks the parts.
void SaveFaceManager::addZhuangBanLianYiQun_LvXing(BaseView* view, bool effect) {
    DataManager* data = DataManager::getInstance();
    const int n = data->getZhuangBanLianYiQun_LvXing();
    putOnFrontAndBack(view, n, "lianyiqun", kDressFront, "lianyiqun_hou", kDressBack, kDressesWithBack);
    if (n > 0) {
        if (data->getZhuangBanShangYi_LvXing() > 0) {
            // The number has to be 0 before the call. If the top were still worn, its function
            // would see the dress and take it off again.
            data->setZhuangBanShangYi_LvXing(0);
            addZhuangBanShangYi_LvXing(view, false);
        }
        if (data->getZhuangBanXiaYi_LvXing() > 0) {
            data->setZhuangBanXiaYi_LvXing(0);
            addZhuangBanXiaYi_LvXing(view, false);
        }
    }
    if (effect) playSparkle(findPart(view, "lianyiqun", false), Sparkle::Big, 0);
}

// Top 2 over dress 3 without a bottom: the dress goes to 0 and is hidden, then the bottom becomes
// 1 and is put on. That nested call finds no dress and a top already there, so it changes nothing
// more. Number 0 hides the top and leaves the bottom's number alone.
void SaveFaceManager::addZhuangBanShangYi_LvXing(BaseView* view, bool effect) {
    DataManager* data = DataManager::getInstance();
    const int n = data->getZhuangBanShangYi_LvXing();
    putOnFrontAndBack(view, n, "shangyi", kTopFront, "shangyi_hou", kTopBack, kTopsWithBack);
    if (n > 0) {
        if (data->getZhuangBanLianYiQun_LvXing() > 0) {
            // Written before the call for the same reason as in the dress function: a dress number
            // still above 0 would make that function remove this top.
            data->setZhuangBanLianYiQun_LvXing(0);
            addZhuangBanLianYiQun_LvXing(view, false);
        }
        if (data->getZhuangBanXiaYi_LvXing() < 1) {
            data->setZhuangBanXiaYi_LvXing(1);
            addZhuangBanXiaYi_LvXing(view, false);
        }
    }
    // Has to follow putOnFrontAndBack, which sets the whole pictures and would otherwise overwrite
    // the cropped ones.
    addZhuangBanShangYi_lvXing_ChuLi(view);
    if (effect) playSparkle(findPart(view, "shangyi", false), Sparkle::Big, 0);
}

// Mirror image of the top's function, without back part or cropping. A bottom above 0 does not
// stay without a top: if the top's number is 0, this call sets it to 1, even when a screen is
// merely dressing her on entry.
void SaveFaceManager::addZhuangBanXiaYi_LvXing(BaseView* view, bool effect) {
    DataManager* data = DataManager::getInstance();
    const int n = data->getZhuangBanXiaYi_LvXing();
    Node* bottom = findPart(view, "xiayi", false);
    show(bottom, n > 0);
    if (n > 0) {
        setPicture(bottom, picture(kBottom, n));
        if (data->getZhuangBanLianYiQun_LvXing() > 0) {
            data->setZhuangBanLianYiQun_LvXing(0);
            addZhuangBanLianYiQun_LvXing(view, false);
        }
        if (data->getZhuangBanShangYi_LvXing() < 1) {
            // Top 1 goes through its full function, so it is also cropped for the coat being worn.
            // It finds this bottom above 0 and does not call back.
            data->setZhuangBanShangYi_LvXing(1);
            addZhuangBanShangYi_LvXing(view, false);
        }
    }
    if (effect) playSparkle(bottom, Sparkle::Big, 0);
}

// Every coat above 0 has a back part, so no list is needed. The coat changes no other garment's
// number, just the pictures of the top.
void SaveFaceManager::addZhuangBanWaiTao_LvXing(BaseView* view, bool effect) {
    const int n = DataManager::getInstance()->getZhuangBanWaiTao_LvXing();
    Node* front = findPart(view, "waitao", false);
    Node* back = findPart(view, "waitao_hou", false);
    show(front, n > 0);
    show(back, n > 0);
    if (n > 0) {
        setPicture(front, picture(kCoatFront, n));
        setPicture(back, picture(kCoatBack, n));
    }
    // Needed for coat 0 as well: taking the coat off has to bring back the columns that were cut
    // for it.
    addZhuangBanShangYi_lvXing_ChuLi(view);
    if (effect) playSparkle(front, Sparkle::Big, 0);
}

// Starts from the picture files each time, never from the texture on the sprite. Going from coat 1
// to coat 2 therefore brings back columns 215 to 252, which coat 1 had cut. It reads both numbers
// from DataManager, so they must be stored before the call.
void SaveFaceManager::addZhuangBanShangYi_lvXing_ChuLi(BaseView* view) {
    DataManager* data = DataManager::getInstance();
    const int top = data->getZhuangBanShangYi_LvXing();
    // Without a top its parts are hidden, and there is no picture to cut.
    if (top < 1) return;
    const int coat = data->getZhuangBanWaiTao_LvXing();
    const CoatCrop* crop = nullptr;
    for (const CoatCrop& c : kCoatCrops)
        if (c.coat == coat) crop = &c;

    Node* front = findPart(view, "shangyi", false);
    // For a top without a back part the lookup is skipped and its hidden node is left alone.
    Node* back = isOneOf(top, kTopsWithBack) ? findPart(view, "shangyi_hou", false) : nullptr;
    // Without a crop row, or when the part is missing or not a sprite, setPicture takes over; it
    // skips a null part and logs one of the wrong type.
    auto set = [crop](Node* part, const std::string& file) {
        auto* sprite = dynamic_cast<Sprite*>(part);
        if (crop && sprite)
            FuZhuangDrawManager::getInstance()->drawFuZhuang(sprite, file, crop->left, crop->right);
        else
            setPicture(part, file);
    };
    set(front, picture(kTopFront, top));
    if (back) set(back, picture(kTopBack, top));
}
