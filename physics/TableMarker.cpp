/*
 * Lays a band over one half of the table, tests points against it and fades its alpha back and
 * forth. Position and scale in the transform are the band's only geometry, so isIn follows
 * whatever SetToTable last wrote.
 */
#include "physics/TableMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "physics/Table.h"

void TableMarker::SetToTable(float tablex, float tickness, int side, const Table& table) {
    // Crossed bounds (a band wider than the table) would make std::clamp undefined.
    float lo = tickness - 1.0f, hi = 1.0f - tickness;
    // Keeps the band's edges on the table: tickness 0.4 limits the centre to 0.6, so on a 5 wide
    // table the outer edge is 1.5 + 1 = 2.5.
    tablex = lo <= hi ? std::clamp(tablex, lo, hi) : 0.0f;
    glm::vec3 s = transform().localScale();
    transform().SetLocalScale({table.width * tickness, s.y, table.halphLength});
    transform().SetPosition(
        {tablex * table.halphwidth, 0.0f, table.halphLength * static_cast<float>(side) * 0.5f});
}

bool TableMarker::isIn(const glm::vec3& pos) const {
    glm::vec3 c = transform().position();
    glm::vec3 s = transform().localScale();
    return std::fabs(pos.x - c.x) <= s.x / 2.0f && std::fabs(pos.z - c.z) <= s.z / 2.0f;
}

void TableMarker::SetColor(const glm::vec4& col) {
    color = {col.r, col.g, col.b, color.a};
}

void TableMarker::Update() {
    time += engine::Time::unscaledDeltaTime() * static_cast<float>(direction);
    if (time >= timeToChange)
        direction = -1;
    else if (time <= 0.0f)
        direction = 1;
    time = std::max(std::min(time, timeToChange), 0.0f);
    // With no duration the alpha stays at minAlpha.
    float f = timeToChange > 0.0f ? time / timeToChange : 0.0f;
    color.a = minAlpha + (maxAlpha - minAlpha) * f;
}
