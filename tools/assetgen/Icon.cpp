#include "tools/assetgen/Icon.h"

#include <cmath>
#include <string>

#include "tools/assetgen/Raster.h"

namespace assetgen {

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

engine::Image DrawIcon(int size) {
    const float s = static_cast<float>(size);
    Raster r(size, size);
    // The tile fills nearly the whole square: at 16 pixels every pixel counts. Its rim darkens a
    // little so it stands apart from a blue panel.
    const float inset = s * 0.03f, corner = s * 0.2f;
    r.RoundedRect(inset, inset, s - inset, s - inset, corner, Hex(0x0e2a52));
    r.RoundedRect(inset + s * 0.025f, inset + s * 0.025f, s - inset - s * 0.025f, s - inset - s * 0.025f,
                  corner * 0.85f, Hex(0x1f5fa8));
    r.Shade([&](int, int y, Rgba c) {
        // Lighter at the top, as the hall's lights fall on the court.
        if (c.a == 0.0f) return c;
        float t = static_cast<float>(y) / s;
        return Rgba(glm::vec3(c) * (1.15f - 0.35f * t), c.a);
    });
    // The table's end line, for the paddle to play over.
    if (size >= 32)
        r.Rect(s * 0.1f, s * 0.79f, s * 0.9f, s * 0.79f + std::max(1.0f, s * 0.022f), Hex(0xffffff, 0.8f));

    // The paddle, tilted as if mid-swing: handle first, the blade over it.
    const glm::vec2 blade{s * 0.41f, s * 0.43f};
    const float bladeR = s * 0.24f;
    const glm::vec2 dir = glm::normalize(glm::vec2{0.6f, 0.8f});
    const float outline = std::max(1.0f, s * 0.022f);
    r.Line(blade + dir * (bladeR * 0.5f), blade + dir * (bladeR * 2.2f), s * 0.13f, Hex(0x5a3215));
    r.Line(blade + dir * (bladeR * 0.5f), blade + dir * (bladeR * 2.2f - outline), s * 0.13f - 2.0f * outline,
           Hex(0xd0945a));
    r.Circle(blade.x, blade.y, bladeR, Hex(0x6e0d16));
    r.Circle(blade.x, blade.y, bladeR - outline, Hex(0xd7263d));
    if (size >= 48)
        r.Circle(blade.x - bladeR * 0.3f, blade.y - bladeR * 0.32f, bladeR * 0.28f, Hex(0xffffff, 0.16f));

    // The ball, on its way in, with a short trail where the size allows one.
    const glm::vec2 ball{s * 0.73f, s * 0.27f};
    const float ballR = std::max(1.5f, s * 0.095f);
    if (size >= 32) {
        for (int i = 3; i >= 1; --i) {
            glm::vec2 c = ball + glm::vec2{s * 0.05f, -s * 0.035f} * static_cast<float>(i);
            r.Circle(c.x, c.y, ballR * (1.0f - 0.18f * i), Hex(0xffd08a, 0.45f - 0.12f * i));
        }
    }
    r.Circle(ball.x, ball.y, ballR, Hex(0xb85a00));
    r.Circle(ball.x, ball.y, ballR - std::max(0.75f, s * 0.012f), Hex(0xff9f1c));
    if (size >= 24)
        r.Circle(ball.x - ballR * 0.35f, ball.y - ballR * 0.35f, ballR * 0.35f, Hex(0xfff3dc, 0.85f));
    return r.image();
}

bool WriteIcons(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir / "Icons", ec);
    bool ok = true;
    for (int size : IconSizes())
        ok = DrawIcon(size).SavePng(dataDir / "Icons" / ("courthero-" + std::to_string(size) + ".png")) && ok;
    return ok;
}

}  // namespace assetgen
