#pragma once
// The court: the table's dimensions and the referee's geometric questions (inside the lines, on
// whose half). Its plane y = tabletopy is where shots land and players stand.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "physics/Plane.h"

class Ball;
class PlayerBase;

class Table : public engine::Component {
public:
    static constexpr float kLength = 11.76f;
    static constexpr float kWidth = 5.0f;
    static constexpr float kNetHeight = 1.549825f;
    static constexpr float kHalfWidth = kWidth / 2.0f;
    static constexpr float kHalfLength = kLength / 2.0f;
    static constexpr float kServeLength = 1.98f;
    // The floor the players may run on around the table.
    static constexpr float kPlaygroundHalfWidth = 9.5f;
    static constexpr float kPlaygroundHalfLength = 22.5f;

    // A player without a table (a test's lone player) plays on one of the standard size.
    static float HalfWidthOf(const Table* t) { return t ? t->halphwidth : kHalfWidth; }
    static float HalfLengthOf(const Table* t) { return t ? t->halphLength : kHalfLength; }
    static float NetHeightOf(const Table* t) { return t ? t->netHeight : kNetHeight; }
    static float ServeLengthOf(const Table* t) { return t ? t->serveLength : kServeLength; }

    engine::Transform* tableTop = nullptr;
    engine::Transform* net = nullptr;
    float length = kLength;
    float width = kWidth;
    float halphwidth = kHalfWidth;
    float tabletopy = 0.0f;
    float netHeight = kNetHeight;
    float halphLength = kHalfLength;
    Plane tablePlane{glm::vec3(0, 1, 0), glm::vec3(0, 0, 0)};
    float playgroundHalphWidth = kPlaygroundHalfWidth;
    float playgroundHalphLength = kPlaygroundHalfLength;
    float serveLength = kServeLength;

    void Awake() override;

    // Inside the lines (the lines count as in); the player and the ball are not consulted.
    bool isIn(const PlayerBase* player, const Ball* ball, const glm::vec3& ballPos) const;
    bool isIn(const PlayerBase* player, const Ball* ball) const;
    bool isIn(const glm::vec3& pos) const;

    // The ball is on the half of the player with this side; a ball on the net plane counts as +1.
    bool isOnSide(int tableSide, const Ball* ball) const;
    static int SideOf(const glm::vec3& pos) { return pos.z >= 0.0f ? 1 : -1; }
    template <class Player>
    bool isOnPlayerSide(const Player* player, const Ball* ball) const {
        return player && isOnSide(player->tableSide, ball);
    }
};
