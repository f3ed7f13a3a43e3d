#pragma once
// A racket in the shop: the quality bands of its four kinds of stroke, its timing window and the
// depth ranges of drop shots and smashes. A player equips copies of these (the catalogue stays
// unchanged). Its two shop bars are power (from the smash bands) and control.
#include <functional>
#include <string>

#include "physics/MathEx.h"
#include "players/data/RacketSpeedParams.h"
#include "shop/catalogue/ShopItem.h"

namespace engine {
class GameObject;
}

class RacketItem : public ShopItem {
public:
    RacketSpeedParams speed;  // drop shots
    RacketSpeedParams serveSpeed;
    RacketSpeedParams longSpeed;
    RacketSpeedParams smashSpeed;
    MathEx::Range timingRange{0.01f, 0.1f};
    MathEx::Range smashZ;
    MathEx::Range dropZ;
    float longShotPenalty = 0.3f;
    float longShotHeigh = 0.7f;
    float serveDifficulty = 2.0f;
    std::string paddleTexture;

    // Shared by all rackets: the span of the bar values over the catalogue, widened as each
    // racket is initialised.
    static MathEx::Range speedRange;
    static MathEx::Range controlRange;
    static void ResetRanges();

    RacketItem() : ShopItem(ItemType::Racket) {}

    // Initialises as every item does and widens the shared ranges by this racket.
    void Init(int32_t index);

    // Σ 1/t² over the smash bands, t the band's mean timing: faster smashes, longer bar.
    float VisualSpeed() const;
    // The first smash band's maxPenalty: a wider best band forgives more. 0 without bands.
    float VisualControl() const;
    void PrepareVisualisation(ItemStatBars& tab) const override;

    // Puts the paddle texture on the paddle model through the installed painter (the drawing code
    // owns materials); nothing without a paddle, a texture name or a painter.
    void SetTextureToPaddle(engine::GameObject* paddle) const;
    static std::function<void(engine::GameObject& paddle, const std::string& texture)>& paddlePainter();

    // Throws std::invalid_argument naming the field on bad data.
    static RacketItem FromJson(const nlohmann::ordered_json& j);
};
