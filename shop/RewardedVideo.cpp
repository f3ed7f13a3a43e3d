/*
 * Holds the one installed video service; installing another releases the slot's hold on the old
 * one, and null empties it.
 */
#include "shop/RewardedVideo.h"

namespace {
std::shared_ptr<RewardedVideo>& VideoSlot() {
    static std::shared_ptr<RewardedVideo> slot;
    return slot;
}
}  // namespace

RewardedVideo* RewardedVideo::instance() {
    return VideoSlot().get();
}

void RewardedVideo::SetInstance(std::shared_ptr<RewardedVideo> service) {
    VideoSlot() = std::move(service);
}
