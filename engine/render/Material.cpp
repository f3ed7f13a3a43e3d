/*
 * Maps the property names used by scene data onto a material's fields: "_Color" and "_MainTex"
 * reach members of their own, while other colours go into a map.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(const std::string& name, const glm::vec4& c) {
    if (name == "_Color") {
        color_ = c;
        return;
    }
    colors_[name] = c;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color_;
    auto it = colors_.find(name);
    // An unset name reads as transparent black; HasProperty tells it from a colour set to zero.
    return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return name == "_Color" || name == "_MainTex" || colors_.count(name) > 0;
}

void Material::SetMainTexture(std::shared_ptr<const Image> image) {
    texture_ = std::move(image);
    textureName_.clear();
}

void Material::SetMainTexture(const std::string& resourceName) {
    // The name is kept even when loading yields no pixels.
    textureName_ = resourceName;
    texture_ = resourceName.empty() ? nullptr : Textures::Load(resourceName);
    if (texture_ && texture_->empty()) texture_.reset();
}

void Material::SetTexture(const std::string& name, const std::string& resourceName) {
    if (name == "_MainTex") SetMainTexture(resourceName);
}

}  // namespace engine
