#pragma once
// A translucent band laid across one half of the table to show a target area; it breathes
// between two alphas. The renderer draws `color` over the marker's transform.
#include <glm/glm.hpp>

#include "engine/Component.h"

class Table;

class TableMarker : public engine::Component {
public:
    float timeToChange = 1.0f;
    float minAlpha = 0.0f;
    float maxAlpha = 0.5f;
    int direction = 1;
    float time = 0.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};  // the material's colour

    // tablex is the band's centre as a fraction of the half width (-1..1), tickness its width as a
    // fraction of the table width; side is the half (+1 or -1).
    void SetToTable(float tablex, float tickness, int side, const Table& table);
    bool isIn(const glm::vec3& pos) const;
    // Keeps the current alpha.
    void SetColor(const glm::vec4& col);
    float alpha() const { return color.a; }

    void Update() override;
};
