#pragma once
// Reads a received frame by its type code and hands the decoded record to the handler set for
// it. The payload is read even when no handler is set, so the frame is always consumed.
#include <functional>
#include <string>

#include "net/MatchMessages.h"

class StandardDeserializer : public RVNetworkDeserializer {
public:
    std::function<void(RVNetworkMessageType)> onAllActionMessages;
    std::function<void()> onStartServe;
    std::function<void()> onHandShake;
    std::function<void(const MIntro&)> onIntro;
    std::function<void(const MHitBall&)> onHitBall;
    std::function<void(float)> onBallTiming;
    std::function<void(const MAwardPoint&)> onAwardPoint;
    std::function<void(std::int32_t)> onFaultServe;
    std::function<void(const std::string&)> onText;
    std::function<void(const MResume&)> onResume;

    void Deserialize(RVNetworkMessageType type, RVNetwork& network) override;
};
