/*
 * Loads a racket from catalogue JSON, derives its two shop bars and applies its paddle texture.
 * Init widens static ranges shared by all rackets and PrepareVisualisation divides by their
 * maxima, so the bars are right only after ResetRanges and then Init of every racket in the
 * catalogue. Painting goes through a callback installed from elsewhere.
 */
#include "shop/catalogue/RacketItem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "physics/JsonFields.h"
#include "players/data/DataJson.h"
#include "shop/catalogue/StatBar.h"

// Min above max marks an empty range: a first value of 5 turns it into 5..5. This works for values
// between -100 and 1000.
MathEx::Range RacketItem::speedRange{1000.0f, -100.0f};
MathEx::Range RacketItem::controlRange{1000.0f, -100.0f};

void RacketItem::ResetRanges() {
    speedRange = MathEx::Range(1000.0f, -100.0f);
    controlRange = MathEx::Range(1000.0f, -100.0f);
}

// Hides ShopItem::Init, which is not virtual: called through a ShopItem reference, the base
// version would set the index but leave the ranges alone.
void RacketItem::Init(int32_t newIndex) {
    ShopItem::Init(newIndex);
    Widen(speedRange, VisualSpeed());
    Widen(controlRange, VisualControl());
}

float RacketItem::VisualSpeed() const {
    float sum = 0.0f;
    for (const auto& band : smashSpeed.timings) {
        const float t = band.timing();
        // A band without a timing would add infinity and swamp every other racket's bar.
        if (t > 0.0f) sum += 1.0f / (t * t);
    }
    return sum;
}

float RacketItem::VisualControl() const {
    return smashSpeed.timings.empty() ? 0.0f : smashSpeed.timings.front().maxPenalty;
}

void RacketItem::PrepareVisualisation(ItemStatBars& tab) const {
    tab.bar1 = {true, engine::tr("力量"), BarFill(VisualSpeed(), speedRange.max)};
    tab.bar2 = {true, engine::tr("控制"), BarFill(VisualControl(), controlRange.max)};
}

std::function<void(engine::GameObject&, const std::string&)>& RacketItem::paddlePainter() {
    // Built on the first call, so a painter can be installed even during static initialisation.
    static std::function<void(engine::GameObject&, const std::string&)> painter;
    return painter;
}

void RacketItem::SetTextureToPaddle(engine::GameObject* paddle) const {
    if (!paddle || paddleTexture.empty() || !paddlePainter()) return;
    paddlePainter()(*paddle, paddleTexture);
}

namespace {

void ReadBands(const nlohmann::ordered_json& j, const char* key, RacketSpeedParams& out) {
    auto it = j.find(key);
    // An absent key keeps the racket's default.
    if (it == j.end()) return;
    data_json::Within(key, [&] { out = RacketSpeedParams::FromJson(*it); });
}

void ReadRange(const nlohmann::ordered_json& j, const char* key, MathEx::Range& out, bool ordered) {
    auto it = j.find(key);
    if (it == j.end()) return;
    data_json::Within(key, [&] { out = MathEx::Range::FromJson(*it); });
    if (ordered && out.min > out.max) throw std::invalid_argument(std::string(key) + ": min above max");
}

}  // namespace

RacketItem RacketItem::FromJson(const nlohmann::ordered_json& j) {
    RacketItem r;
    r.ReadCommon(j);
    ReadBands(j, "speed", r.speed);
    ReadBands(j, "serveSpeed", r.serveSpeed);
    ReadBands(j, "longSpeed", r.longSpeed);
    ReadBands(j, "smashSpeed", r.smashSpeed);
    // The timing window maps errors onto penalties; upside down it would reward late strokes.
    ReadRange(j, "timingRange", r.timingRange, true);
    // The depth ranges may run either way, so min above max is accepted for both.
    ReadRange(j, "smashZ", r.smashZ, false);
    ReadRange(j, "dropZ", r.dropZ, false);
    json_fields::Read(j, "longShotPenalty", r.longShotPenalty);
    json_fields::Read(j, "longShotHeigh", r.longShotHeigh);
    json_fields::Read(j, "serveDifficulty", r.serveDifficulty);
    data_json::ReadString(j, "paddleTexture", r.paddleTexture);
    // Min is known not to exceed max by now, so this covers both ends.
    if (r.timingRange.min < 0.0f) throw std::invalid_argument("timingRange: must not be negative");
    return r;
}
