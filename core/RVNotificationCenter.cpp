/*
 * Logs each message before raising it to the handlers of onMessage.
 */
#include "core/RVNotificationCenter.h"

void RVNotificationCenter::Broadcast(const std::string& message) {
    engine::Log::Info("RVNotificationCenter.Broadcast('" + message + "')");
    onMessage.Raise(message);
}
