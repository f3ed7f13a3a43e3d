#include "shop/RewardedVideo.h"

namespace {
std::shared_ptr<RewardedVideo>& Slot() {
    static std::shared_ptr<RewardedVideo> slot;
    return slot;
}
}  // namespace

RewardedVideo* RewardedVideo::instance() {
    return Slot().get();
}

void RewardedVideo::SetInstance(std::shared_ptr<RewardedVideo> service) {
    Slot() = std::move(service);
}
