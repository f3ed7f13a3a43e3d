// Frames from the other device: any bytes, split into arrivals, are stored, read and dispatched
// to every match message handler without a crash or a read past the frame. The first byte is the
// size of the first arrival (the rest is one more), since frames may span arrivals.
#include <span>

#include "fuzz/FuzzSupport.h"
#include "net/RVNetworkBuffered.h"
#include "net/StandardDeserializer.h"

namespace {
class FuzzChannel : public RVNetworkBuffered {
public:
    FuzzChannel() { InitBuffers(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    if (size == 0) return 0;
    const std::size_t first = std::min<std::size_t>(data[0], size - 1);
    FuzzChannel channel;
    StandardDeserializer reader;
    reader.onAllActionMessages = [](RVNetworkMessageType) {};
    reader.onIntro = [](const MIntro&) {};
    reader.onHitBall = [](const MHitBall&) {};
    reader.onBallTiming = [](float) {};
    reader.onAwardPoint = [](const MAwardPoint&) {};
    reader.onFaultServe = [](std::int32_t) {};
    reader.onText = [](const std::string&) {};
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    for (auto arrival : {bytes.subspan(0, first), bytes.subspan(first)}) {
        channel.StoreArrivingFrame(arrival);
        for (int i = 0; i < 512 && channel.HasData(); ++i) channel.PollMessage(reader);
    }
    return 0;
}
