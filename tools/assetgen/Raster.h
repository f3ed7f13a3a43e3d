#pragma once
// A tiny painter for generated textures: shapes filled with 4×4 supersampling so edges stay
// smooth when the pictures are shown small.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace assetgen {

using Rgba = glm::vec4;  // 0..1
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);

class Raster {
public:
    Raster(int width, int height, Rgba background = Rgba(0.0f));
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const engine::Image& image() const { return image_; }

    // Fills where inside(x, y) holds, x and y in pixels from the top-left, within the box.
    void Fill(const std::function<bool(float, float)>& inside, Rgba color, glm::vec2 boxMin,
              glm::vec2 boxMax);
    void Rect(float x0, float y0, float x1, float y1, Rgba color);
    void Circle(float cx, float cy, float r, Rgba color);
    void Ring(float cx, float cy, float r0, float r1, Rgba color);
    void Polygon(const std::vector<glm::vec2>& points, Rgba color);
    void Star(float cx, float cy, float outer, float inner, int points, float turnDegrees, Rgba color);
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba color);
    void Line(glm::vec2 a, glm::vec2 b, float width, Rgba color);
    // Per-pixel colour change (gradients, noise).
    void Shade(const std::function<Rgba(int x, int y, Rgba current)>& fn);

private:
    void Blend(int x, int y, Rgba c, float coverage);
    engine::Image image_;
};

}  // namespace assetgen
