// The bounded JSON parser and the record readers on top of it: any text either gives a record
// that writes back to a text reading the same, or is refused; never a crash.
#include <cstdlib>

#include "engine/Json.h"
#include "fuzz/FuzzSupport.h"
#include "storage/RecordJson.h"
#include "storage/Records.h"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    auto record = record_json::FromJsonText<T>(text);
    if (!record) return;
    const std::string again = record_json::ToJsonText(*record);
    auto back = record_json::FromJsonText<T>(again);
    // Texts written from a record must read back as that record (strings with bad UTF-8 are
    // replaced on writing, so only compare the re-read form with itself).
    if (!back || record_json::ToJsonText(*back) != again) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    if (size == 0) return 0;
    const std::string_view text = fuzz_support::AsText(data + 1, size - 1);
    engine::json::Parse(text);
    switch (data[0] % 8) {
        case 0:
            RoundTrip<MyPlayerModel>(text);
            break;
        case 1:
            RoundTrip<MyOwnedItemsDAO>(text);
            break;
        case 2:
            RoundTrip<MyLeagueDAO>(text);
            break;
        case 3:
            RoundTrip<MyTournamentDAO>(text);
            break;
        case 4:
            RoundTrip<MyTournamentScoreDAO>(text);
            break;
        case 5:
            RoundTrip<MyCarrerDAO>(text);
            break;
        case 6:
            RoundTrip<MyAchivementsDAO>(text);
            break;
        default: {
            auto j = engine::json::Parse(text);
            if (j) {
                engine::json::ToInt32(*j);
                engine::json::ToInt64(*j);
                engine::json::ToFloat(*j);
            }
        }
    }
    return 0;
}
