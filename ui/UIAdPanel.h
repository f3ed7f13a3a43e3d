#pragma once
// The house ads on screen: the panel of app icons in the main menu's ad slot (heavier ads first)
// and the full-screen message ad the main menu shows once per visit.
#include <memory>
#include <string>

#include "storage/ProtoModels.pb.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Label;
class Sprite;
class SpriteAtlas;
class Widget;
}  // namespace engine::ui2d

class AdItemButton : public engine::Component {
public:
    ProtoModels::AdConfigModel model;
    engine::ui2d::Sprite* sprite = nullptr;
    engine::ui2d::Sprite* badge = nullptr;
    void Init(const ProtoModels::AdConfigModel& ad);
    void OnClick();
};

struct UIAdPanel {
    // The bundle's atlas, made once per bundle.
    static std::shared_ptr<const engine::ui2d::SpriteAtlas> AtlasOfCurrentBundle();
    // Fills the slot with one icon per panel ad; leaves it hidden without a bundle. Returns the
    // number of icons.
    static int Fill(engine::ui2d::Widget* slot);
};

class InterstitialAdLayer : public UILayer {
public:
    engine::ui2d::Label* title = nullptr;
    engine::ui2d::Label* subtitles = nullptr;
    engine::ui2d::Sprite* icon = nullptr;
    engine::ui2d::Sprite* screenshot = nullptr;
    ProtoModels::MessageAdConfigModel model;

    // The layer of this scene, made on first use.
    static InterstitialAdLayer* instance();
    // Shows the ad (nothing without one or without network); true when it was shown.
    bool ShowAd(const ProtoModels::MessageAdConfigModel* ad);
    void OnOK();
    void OnCancel();
    void Awake() override;
};
