#pragma once
// The finger samples of the swipe a human player is making: thinned so that tiny jitters do not
// count as movement, and capped so a finger left down does not grow the list without end.
#include <list>

#include <glm/glm.hpp>

struct FingerPos {
    glm::vec3 pos{0.0f};
    glm::vec3 screenPos{0.0f};
    float deltaTime = 0.0f;
    float realTime = 0.0f;
};

class GestureTracker {
public:
    std::list<FingerPos> fingerPosQueue;
    float minDistance = 7.0f;
    int MaxQueueSize = 50;

    void AddPos(const FingerPos& pos);
    void Clear() { fingerPosQueue.clear(); }
    int Count() const { return static_cast<int>(fingerPosQueue.size()); }
    // Screen positions of the oldest and newest sample; the pointer's position when empty.
    glm::vec3 FirstPos() const;
    glm::vec3 LastPos() const;
    glm::vec3 CalculateFirstToLastPoint() const;
};
