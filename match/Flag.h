#pragma once
// The opponent's country flag in the match: put on this object's own material at creation. A
// country without a picture sends the object out of sight rather than showing a blank square.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Material;
}

class Flag : public engine::Component {
public:
    // The material the flag is drawn with; the object's renderer's when null.
    std::shared_ptr<engine::Material> material;

    // The picture's resource name for a country ("Flags/china-flag").
    static std::string PictureFor(int flag);
    // Whether a picture was found and shown.
    bool shown() const { return shown_; }

    void Awake() override;

private:
    bool shown_ = false;
};
