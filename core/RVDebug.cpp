/*
 * Publishes the overlay through instance, then deactivates its object; disabling clears instance
 * again.
 */
#include "core/RVDebug.h"

#include "engine/GameObject.h"

RVDebug* RVDebug::instance = nullptr;

void RVDebug::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void RVDebug::OnDisable() {
    if (instance == this) instance = nullptr;
}
