#pragma once
// How the character models look: body texture, cap, bandana and long hair with their colours.
// Computer opponents use `characters`, human players choose from `humancharacters`.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

class CharacterLook {
public:
    class LookDescriptor {
    public:
        std::string bodyTexture;  // under the resource folder "Characters/"
        bool usesCap = false;
        glm::vec4 capColor{1.0f};
        bool usesBandana = false;
        glm::vec4 bandanaColor{1.0f};
        bool longHair = false;
        glm::vec4 hairColor{1.0f};

        static LookDescriptor FromJson(const nlohmann::ordered_json& j);
        nlohmann::ordered_json ToJson() const;
    };

    std::vector<LookDescriptor> characters;
    std::vector<LookDescriptor> humancharacters;

    // Loads the asset "CharacterLook" once; a missing asset leaves both lists empty.
    static CharacterLook& instance();
    static void Unload();
    static CharacterLook FromJson(const nlohmann::ordered_json& j);

    // Dresses a player model with look |lookIndex| modulo the list; nothing for an empty list.
    static void SetLook(int lookIndex, engine::GameObject& player);
    static void SetPlayerLook(int lookIndex, engine::GameObject& player);

    // Showing and hiding the optional parts is done here; textures and tints belong to the
    // drawing code, which installs this to receive the look applied to a model.
    static std::function<void(engine::GameObject& player, const LookDescriptor& look)>& paintLook();

    // The descriptor at |index| modulo the list's length; null for an empty list.
    static const LookDescriptor* Pick(const std::vector<LookDescriptor>& list, int index);
    static void Apply(const LookDescriptor& look, engine::GameObject& player);
};
