/*
 * Holds the program's one current sink and implements the sink that writes events to the debug
 * log. Set replaces the shared pointer in Slot, and current() dereferences it.
 */
#include "ads/analytics/AnalyticsSink.h"

#include "engine/Log.h"

namespace {
// The static is built on first use, so the slot already holds a sink whenever it is asked for.
std::shared_ptr<AnalyticsSink>& Slot() {
    static std::shared_ptr<AnalyticsSink> slot = std::make_shared<AnalyticsSink>();
    return slot;
}
}  // namespace

AnalyticsSink& AnalyticsSink::current() {
    return *Slot();
}

void AnalyticsSink::Set(std::shared_ptr<AnalyticsSink> sink) {
    // Replacing the sink drops the slot's share of the old one, so don't keep a reference from
    // current() across this call.
    Slot() = sink ? std::move(sink) : std::make_shared<AnalyticsSink>();
}

void LoggingAnalyticsSink::NewEvent(const std::string& e) {
    engine::Log::Debug("[analytics] " + e);
}

void LoggingAnalyticsSink::NewEvent(const std::string& e, const std::string& e2) {
    engine::Log::Debug("[analytics] " + e + " " + e2);
}

void LoggingAnalyticsSink::NewEvent(const std::string& e, float value) {
    // to_string prints six decimals, so 1.5 is logged as "1.500000".
    engine::Log::Debug("[analytics] " + e + " = " + std::to_string(value));
}

void LoggingAnalyticsSink::NewEvent(const std::string& e, const std::string& e2, float value) {
    engine::Log::Debug("[analytics] " + e + " " + e2 + " = " + std::to_string(value));
}

void LoggingAnalyticsSink::NewBusinessEvent(const std::string& pid, const std::string& currency,
                                            int ammount) {
    engine::Log::Debug("[analytics] business " + pid + " " + std::to_string(ammount) + " " + currency);
}
