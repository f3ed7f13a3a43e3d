#pragma once
// The skill levels sold in the shop: aim precision, stroke strength and stillness. Entry 0 of each
// list is the starting level. No play computation reads them.
#include <vector>

#include <nlohmann/json.hpp>

class SkillsParams {
public:
    class PriceableParam {
    public:
        int price = 400;
    };
    class PrecissionParam : public PriceableParam {
    public:
        float aimScale = 2.0f;
    };
    class StrengthParam : public PriceableParam {
    public:
        float speed = 11.0f;
    };
    class StillnessParam : public PriceableParam {
    public:
        float speed = 0.9f;
        float speedUpTime = 1.0f;
        float angleAmplitude = 0.9f;
    };

    std::vector<PrecissionParam> precission;
    std::vector<StrengthParam> strength;
    std::vector<StillnessParam> stillness;

    // Loads the asset "SkillsParams" once; null when it is missing or unreadable (the skills
    // controller cannot exist without it).
    static const SkillsParams* instance();
    static void Unload();

    // Throws std::invalid_argument naming the entry and field on a wrong type, a negative price, or
    // an empty list (there would be no starting level).
    static SkillsParams FromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json ToJson() const;
};
