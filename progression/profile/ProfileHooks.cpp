/*
 * Keeps one program-wide set of hooks, created with defaults on first use.
 */
#include "progression/profile/ProfileHooks.h"

ProfileHooks& ProfileHooks::instance() {
    static ProfileHooks hooks;
    return hooks;
}

void ProfileHooks::Reset() {
    // Assigned in place, so references from instance() stay valid.
    instance() = ProfileHooks{};
}
