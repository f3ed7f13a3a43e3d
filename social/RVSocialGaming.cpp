/*
 * Holds the program's one game service in a slot that is never empty, so instance() can
 * dereference it without a check.
 */
#include "social/RVSocialGaming.h"

namespace {
std::unique_ptr<RVSocialGaming>& Slot() {
    static std::unique_ptr<RVSocialGaming> slot = std::make_unique<RVSocialGamingInactive>();
    return slot;
}
}  // namespace

RVSocialGaming& RVSocialGaming::instance() {
    return *Slot();
}

void RVSocialGaming::SetInstance(std::unique_ptr<RVSocialGaming> service) {
    Slot() = service ? std::move(service) : std::make_unique<RVSocialGamingInactive>();
}
