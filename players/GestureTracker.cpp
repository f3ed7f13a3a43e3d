/*
 * Keeps the recent samples of a swipe, oldest first, and reports its ends and overall movement.
 * Distances are measured on pos, while the end points are reported from screenPos.
 */
#include "players/GestureTracker.h"

#include "engine/Input.h"

namespace {
glm::vec3 PointerPosition() {
    // The first touch takes precedence over the mouse.
    if (!engine::Input::touches().empty()) return glm::vec3(engine::Input::touches().front().position, 0.0f);
    return glm::vec3(engine::Input::mousePosition(), 0.0f);
}
}  // namespace

void GestureTracker::AddPos(const FingerPos& pos) {
    if (!fingerPosQueue.empty()) {
        const glm::vec3& last = fingerPosQueue.back().pos;
        // The distance is taken from the last kept sample, so slow movement still adds up until it
        // reaches minDistance.
        if (last == pos.pos || glm::distance(last, pos.pos) < minDistance) return;
    }
    fingerPosQueue.push_back(pos);
    // A cap of at least one means the newest sample always survives.
    const std::size_t cap = MaxQueueSize > 0 ? static_cast<std::size_t>(MaxQueueSize) : 1;
    while (fingerPosQueue.size() > cap) fingerPosQueue.pop_front();
}

glm::vec3 GestureTracker::FirstPos() const {
    return fingerPosQueue.empty() ? PointerPosition() : fingerPosQueue.front().screenPos;
}

glm::vec3 GestureTracker::LastPos() const {
    return fingerPosQueue.empty() ? PointerPosition() : fingerPosQueue.back().screenPos;
}

glm::vec3 GestureTracker::CalculateFirstToLastPoint() const {
    if (fingerPosQueue.size() < 2) return glm::vec3(0.0f);
    return fingerPosQueue.back().pos - fingerPosQueue.front().pos;
}
