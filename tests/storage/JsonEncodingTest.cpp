// The JSON text of the stored records: exact member order, exact 64-bit integers, tolerant of
// missing and extra members, strict about wrong types.
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "storage/ProtoModels.pb.h"
#include "storage/RecordJson.h"

using record_json::FromJsonText;
using record_json::ToJsonText;

namespace {

// Pins the JSON form of the stored records from both directions. Default-constructed records are
// compared with literal text, filled ones are written with ToJsonText, read back with FromJsonText
// and compared, and malformed texts must give an empty result plus an error message. The two
// helpers reduce a record and its protobuf message to lists of names, so the two encodings can be
// compared position by position. The tests share no mutable state and can run in any order.
const char* kDefaultProfile =
    R"({"shownTutorial":false,"playerRatedApp":false,"coinCount":0,"shownMainMenuTutorial":false,)"
    R"("score":0,"leagueGamesPlayed":0,"arcadeGamesPlayed":0,"playerLikedFacebookPage":false,"coins":0,)"
    R"("starsForCoinsTipShown":false,"creationTime":0,"usedShoe":0,"usedRacket":0,"numBalls":0,)"
    R"("lastBallsDelivery":0,"leagueTutorialShown":false,"spinTutorialShown":false,)"
    R"("multiplayerMatchPlayed":false,"multiplayerWins":0,"multiplayerLoses":0,)"
    R"("timeStartedCollectingPoints":0,"countryPoints":0,"rankingsScore":0,"competitionStart":0,)"
    R"("competitionEnd":0,"usedCourt":0,"usedLook":0,"usedCameraView":0})";

// Relies on a default record writing its members even when they are empty, and on Json iterating
// them in written order. With sorted keys the positions would no longer line up with field
// numbers.
template <class T>
std::vector<std::string> JsonMembers() {
    std::vector<std::string> names;
    const record_json::Json json = record_json::ToJson(T{});
    for (const auto& item : json.items()) names.push_back(item.key());
    return names;
}

// Visits numbers 1 to field_count, so numbering with a hole shows up: fields 1, 2 and 4 give a
// count of 3 and the list name, name, "<gap at 3>". The placeholder matches no member name, so the
// comparison fails.
std::vector<std::string> ProtoFieldsByNumber(const google::protobuf::Descriptor* d) {
    std::vector<std::string> names;
    for (int n = 1; n <= d->field_count(); ++n) {
        const auto* f = d->FindFieldByNumber(n);
        names.push_back(f ? f->name() : "<gap at " + std::to_string(n) + ">");
    }
    return names;
}

}  // namespace

TEST(RecordJson, DefaultRecordsWriteEveryMemberInOrder) {
    EXPECT_EQ(ToJsonText(MyPlayerModel{}), kDefaultProfile);
    // Must be raised together with kDefaultProfile when the profile gains a member.
    EXPECT_EQ(record_json::ToJson(MyPlayerModel{}).size(), 28u);
    EXPECT_EQ(ToJsonText(MyOwnedItemsDAO{}), R"({"ownedItems":[]})");
    EXPECT_EQ(ToJsonText(MyTournamentDAO{}),
              R"({"participants":[],"machesPlayed":0,"tournamentType":0,"stage":"","semiName":"",)"
              R"("quarterName":"","tirdPlaceName":"","finalsName":"","buttonName":""})");
}

// Both encodings must describe the same fields: the JSON member at position n is field number n.
TEST(RecordJson, MembersMatchTheMessageFieldNumbers) {
    using namespace ProtoModels;
    struct Case {
        std::vector<std::string> json;
        const google::protobuf::Descriptor* proto;
    };
    std::vector<Case> cases = {
        {JsonMembers<MyPlayerModel>(), PlayerModel::descriptor()},
        {JsonMembers<MyOwnedItemDAO>(), OwnedItemDAO::descriptor()},
        {JsonMembers<MyOwnedItemsDAO>(), OwnedItemsDAO::descriptor()},
        {JsonMembers<MyLeagueMemberDAO>(), LeagueMemberDAO::descriptor()},
        {JsonMembers<MyLeagueDAO>(), LeagueDAO::descriptor()},
        {JsonMembers<MyTournamentDAO>(), TournamentDAO::descriptor()},
        {JsonMembers<MyScoreDAO>(), ScoreDAO::descriptor()},
        {JsonMembers<MyTournamentScoreDAO>(), TournamentScoreDAO::descriptor()},
        {JsonMembers<MyCarrerStageDAO>(), CarrerStageDAO::descriptor()},
        {JsonMembers<MyCarrerDAO>(), CarrerDAO::descriptor()},
        {JsonMembers<MyAchivementDAO>(), AchivementDAO::descriptor()},
        {JsonMembers<MyAchivementsDAO>(), AchivementsDAO::descriptor()},
    };
    // Vector equality covers length, names and order, so a member renamed, swapped or added on one
    // side fails here. The message name tells which pair differs.
    for (const auto& c : cases) EXPECT_EQ(c.json, ProtoFieldsByNumber(c.proto)) << c.proto->name();
}

TEST(RecordJson, SixtyFourBitTimesStayExact) {
    MyPlayerModel profile;
    // Near 6.4e17 neighbouring doubles are 128 apart, so a detour through double would change this
    // value.
    profile.creationTime = 638'412'345'678'901'237;  // beyond a double's exact range, odd last digit
    profile.competitionEnd = INT64_MAX;
    profile.usedShoe = -1;
    std::string text = ToJsonText(profile);
    // Checks the text itself, since a round trip alone would also pass if the number were written
    // in quotes.
    EXPECT_NE(text.find(R"("creationTime":638412345678901237)"), std::string::npos);
    auto back = FromJsonText<MyPlayerModel>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, profile);
}

TEST(RecordJson, NestedListsRoundTrip) {
    MyLeagueDAO league;
    league.leagueLevel = 3;
    league.nextMatchActiveTime = 638'400'000'000'000'001;
    // The quotes in the name need escaping and the Chinese characters are multi-byte. The numbers
    // differ within most entries (i = 5 gives 5, 10, 15, 1, 2), so swapped members show up.
    for (int i = 0; i < 8; ++i)
        league.participants.push_back(
            {"选手 \"" + std::to_string(i) + "\"", i == 0, i, i * 2, i * 3, i % 4, 7 - i});
    auto back = FromJsonText<MyLeagueDAO>(ToJsonText(league));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, league);
}

TEST(RecordJson, ReadingKeepsDefaultsAndIgnoresUnknownMembers) {
    auto profile = FromJsonText<MyPlayerModel>(
        R"({"coins":40,"extra":{"deep":[1,2]},"name":"x","usedRacket":null,"score":7})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->coins, 40);
    EXPECT_EQ(profile->score, 7);
    EXPECT_EQ(profile->numBalls, 0);
    // An explicit null counts as a missing member, not as a wrong type.
    EXPECT_EQ(profile->usedRacket, 0);
    // Empty text is a failure here, whereas the protobuf decoder reads empty input as a default
    // message.
    EXPECT_FALSE(FromJsonText<MyPlayerModel>(""));
}

TEST(RecordJson, UnreadableTextsAreRejectedWithAReason) {
    const char* bad[] = {
        R"({"coins":)",                    // cut short
        R"([1,2])",                        // not an object
        R"({"coins":"40"})",               // wrong type
        R"({"coins":2147483648})",         // beyond int32
        R"({"creationTime":6.4e17})",      // a double where ticks belong
        R"({"shownTutorial":1})",          // a number is not a flag
        R"({"ownedItems":[{"name":3}]})",  // wrong type inside a list
        R"({"ownedItems":{"name":"a"}})",  // an object where a list belongs
    };
    for (const char* text : bad) {
        // Fresh for each text, so a message left by an earlier one cannot satisfy the check below.
        std::string error;
        // The record type must own the member under test. Read as a profile, the ownedItems texts
        // would hold just an unknown member, which is ignored, and would load.
        bool isOwned = std::string(text).find("ownedItems") != std::string::npos;
        bool loaded = isOwned ? FromJsonText<MyOwnedItemsDAO>(text, &error).has_value()
                              : FromJsonText<MyPlayerModel>(text, &error).has_value();
        EXPECT_FALSE(loaded) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RecordJson, InvalidUtf8InANameDoesNotStopTheSave) {
    MyCarrerDAO career;
    // The byte ff cannot occur in valid UTF-8.
    career.name = std::string("ab\xff", 3);
    std::string text = ToJsonText(career);
    auto back = FromJsonText<MyCarrerDAO>(text);
    ASSERT_TRUE(back);
    // Compares the readable start alone; what becomes of the bad byte is left open.
    EXPECT_EQ(back->name.substr(0, 2), "ab");
}
