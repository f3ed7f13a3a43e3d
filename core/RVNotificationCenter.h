#pragma once
// String broadcasts between services that do not know each other ("Rate.Success",
// "CloudSync.NewData", ...).
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"

class RVNotificationCenter : public BehaviourSingleton<RVNotificationCenter> {
public:
    engine::Event<const std::string&> onMessage;
    void Broadcast(const std::string& message);
};
