// The protobuf records (the ad log file, the ad bundle's configuration): any bytes either decode
// to a record that encodes and decodes to itself, or throw the serializer's error.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "storage/ProtoSerializer.h"

namespace {
template <class T>
void RoundTrip(const ProtoSerializer& s, std::string_view bytes) {
    try {
        T record = s.Deserialize<T>(bytes);
        const std::string again = s.Serialize(record);
        // The input itself is not compared, because different bytes can decode to the same record.
        // The first encoding is the reference: decoding it and encoding again must give the same
        // bytes.
        if (s.Serialize(s.Deserialize<T>(again)) != again) std::abort();
    } catch (const ProtoSerializerError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    // The first byte picks the record type and the rest is the message, so an empty input has
    // nothing to pick with. A single byte is still useful: it decodes an empty message.
    if (size == 0) return 0;
    static const ProtoSerializer s;
    const std::string_view bytes = fuzz_support::AsText(data + 1, size - 1);
    // A first byte of 10 gives 10 % 8 = 2, the player record; 7 and 15 reach the default branch,
    // which only decodes and has no round trip.
    switch (data[0] % 8) {
        case 0:
            RoundTrip<ProtoModels::InAppAdsLogModel>(s, bytes);
            break;
        case 1:
            RoundTrip<ProtoModels::InAppAdsModel>(s, bytes);
            break;
        case 2:
            RoundTrip<ProtoModels::PlayerModel>(s, bytes);
            break;
        case 3:
            RoundTrip<ProtoModels::LeagueDAO>(s, bytes);
            break;
        case 4:
            RoundTrip<ProtoModels::CarrerDAO>(s, bytes);
            break;
        case 5:
            RoundTrip<ProtoModels::AchivementsDAO>(s, bytes);
            break;
        case 6:
            RoundTrip<ProtoModels::TournamentScoreDAO>(s, bytes);
            break;
        default:
            try {
                s.DeserializeActionLinkType(bytes);
            } catch (const ProtoSerializerError&) {
            }
    }
    return 0;
}
