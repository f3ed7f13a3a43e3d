/*
 * Sets the court's dimensions from the class constants and answers where a point or ball lies. The
 * ball overloads end in the position tests, which take the table as centred on the origin and
 * ignore height.
 */
#include "physics/Table.h"

#include <cmath>

#include "engine/GameObject.h"
#include "physics/Ball.h"

void Table::Awake() {
    // The dimensions are set before any player reads them, whatever the scene left in the fields.
    length = kLength;
    width = kWidth;
    // Needs the full sizes set just above: 5.0 gives 2.5.
    halphwidth = width / 2.0f;
    halphLength = length / 2.0f;
    tabletopy = 0.0f;
    netHeight = kNetHeight;
    tablePlane = Plane(glm::vec3(0, 1, 0), glm::vec3(0, tabletopy, 0));
}

bool Table::isIn(const glm::vec3& pos) const {
    return std::fabs(pos.z) <= halphLength && std::fabs(pos.x) <= halphwidth;
}

bool Table::isIn(const PlayerBase*, const Ball*, const glm::vec3& ballPos) const {
    return isIn(ballPos);
}

bool Table::isIn(const PlayerBase* player, const Ball* ball) const {
    return ball && isIn(player, ball, ball->transform().position());
}

bool Table::isOnSide(int tableSide, const Ball* ball) const {
    // A null ball is on neither side.
    return ball && SideOf(ball->transform().position()) == tableSide;
}
