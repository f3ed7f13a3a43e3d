// How each record takes in the other device's copy.
#include <gtest/gtest.h>

#include "storage/RecordMerge.h"

using namespace record_merge;

TEST(ProfileMerge, CountersGrowFlagsStickEquipmentFollowsTheOtherCopy) {
    struct Case {
        int ownCoins, otherCoins, wantCoins;
        int ownRacket, otherRacket;
    };
    // The rows have the own coins lower, higher and equal. The racket goes from 3 down to 1 and
    // from 0 up to 2, which rules out a merge by the larger number.
    const Case cases[] = {{25, 40, 40, 3, 1}, {40, 25, 40, 0, 2}, {7, 7, 7, 5, 5}};
    for (const auto& c : cases) {
        MyPlayerModel own, other;
        own.coins = c.ownCoins;
        other.coins = c.otherCoins;
        own.usedRacket = c.ownRacket;
        other.usedRacket = c.otherRacket;
        own.score = 900;
        other.score = 1200;
        // This counter is set on the own side only and the next on the other side only, so the
        // merge must keep 10 and take 4; copying either side whole would lose one of them.
        own.arcadeGamesPlayed = 10;
        other.multiplayerWins = 4;
        own.shownTutorial = true;
        other.playerLikedFacebookPage = true;
        own.creationTime = 111;
        other.creationTime = 222;
        // The remaining values differ between the copies, or exist only in the other one, and must
        // not cross over. The league count stays 3 although 9 is larger.
        own.leagueGamesPlayed = 3;
        other.leagueGamesPlayed = 9;
        other.rankingsScore = 5000;
        other.lastBallsDelivery = 333;
        other.starsForCoinsTipShown = true;
        ASSERT_TRUE(MergeProfile(own, other));
        EXPECT_EQ(own.coins, c.wantCoins);
        EXPECT_EQ(own.usedRacket, c.otherRacket);
        EXPECT_EQ(own.score, 1200);
        EXPECT_EQ(own.arcadeGamesPlayed, 10);
        EXPECT_EQ(own.multiplayerWins, 4);
        EXPECT_TRUE(own.shownTutorial);
        EXPECT_TRUE(own.playerLikedFacebookPage);
        // This device's own bookkeeping stays.
        EXPECT_EQ(own.creationTime, 111);
        EXPECT_EQ(own.leagueGamesPlayed, 3);
        EXPECT_EQ(own.rankingsScore, 0);
        EXPECT_EQ(own.lastBallsDelivery, 0);
        EXPECT_FALSE(own.starsForCoinsTipShown);
    }
}

TEST(OwnedItemsMerge, AddsOnlyNamesNotOwnedYet) {
    MyOwnedItemsDAO own{{{"Racket1"}, {"Shoe2"}}};
    // "Court1" comes twice but may be added once, so each name has to be checked against those
    // just added as well as those owned before.
    MyOwnedItemsDAO other{{{"Shoe2"}, {"Court1"}, {"Court1"}, {"Racket0"}}};
    // The result lists the new names in the other copy's order, and the same names are appended
    // behind the own items.
    EXPECT_EQ(MergeOwnedItems(own, other), (std::vector<std::string>{"Court1", "Racket0"}));
    EXPECT_EQ(own, (MyOwnedItemsDAO{{{"Racket1"}, {"Shoe2"}, {"Court1"}, {"Racket0"}}}));
    // An empty result tells the caller that nothing was gained.
    EXPECT_TRUE(MergeOwnedItems(own, MyOwnedItemsDAO{}).empty());
}

TEST(CareerMerge, StartsACareerFromTheOtherCopyAndKeepsTheBestPerStage) {
    MyCarrerDAO other{{{"Li", 2, 11, 4}, {"Wang", 1, 9, 1}}, 17, "小明"};

    std::optional<MyCarrerDAO> none;
    // A copy without stages cannot start a career, even though it carries a flag and a name; the
    // own record must stay absent.
    EXPECT_FALSE(MergeCareer(none, MyCarrerDAO{{}, 3, "x"}));
    EXPECT_FALSE(none);

    // With no career of its own, this device takes the copy whole, including the flag and the
    // name.
    ASSERT_TRUE(MergeCareer(none, other));
    EXPECT_EQ(none->flag, 17);
    EXPECT_EQ(none->name, "小明");
    EXPECT_EQ(none->stages, other.stages);

    std::optional<MyCarrerDAO> own = MyCarrerDAO{{{"Wang", 3, 5, 6}, {"Zhao", 1, 11, 1}}, 2, "我"};
    ASSERT_TRUE(MergeCareer(own, other));
    EXPECT_EQ(own->flag, 2);
    EXPECT_EQ(own->name, "我");
    // Stages are matched by name and the larger of each number is kept: "Wang" with 3, 5, 6
    // against 1, 9, 1 becomes 3, 9, 6. Own stages hold their places, and "Li" is appended although
    // it stands first in the other copy. The own flag and name stay.
    EXPECT_EQ(own->stages,
              (std::vector<MyCarrerStageDAO>{{"Wang", 3, 9, 6}, {"Zhao", 1, 11, 1}, {"Li", 2, 11, 4}}));
}

TEST(LeagueMerge, TheFurtherLeagueWinsWhole) {
    struct Case {
        int ownLevel, ownMatches, otherLevel, otherMatches;
        bool takesOther;
    };
    // The level decides first, and the match count only breaks a tie: in the last row level 3 with
    // no matches beats level 2 with nine.
    const Case cases[] = {
        {1, 5, 2, 0, true},   // higher level
        {2, 3, 2, 4, true},   // same level, more matches
        {2, 4, 2, 4, false},  // equal: own stays (and is still saved)
        {2, 6, 2, 4, false}, {3, 0, 2, 9, false},
    };
    for (const auto& c : cases) {
        MyLeagueDAO own{{{"me", true}}, c.ownMatches, 100, 200, c.ownLevel};
        // The times 300 and 400 differ from the own 100 and 200, so taking them along with the
        // league would show.
        MyLeagueDAO other{{{"a"}, {"b"}}, c.otherMatches, 300, 400, c.otherLevel};
        MyLeagueDAO before = own;
        // The result is true even when the own league stays, so it means that the copy was usable
        // and not that something changed.
        ASSERT_TRUE(MergeLeague(own, other));
        if (c.takesOther) {
            EXPECT_EQ(own.leagueLevel, c.otherLevel);
            EXPECT_EQ(own.machesPlayed, c.otherMatches);
            EXPECT_EQ(own.participants, other.participants);
            EXPECT_EQ(own.nextMatchActiveTime, 100);  // times stay
            EXPECT_EQ(own.creationTime, 200);
        } else {
            EXPECT_EQ(own, before);
        }
    }
    MyLeagueDAO own;
    // A league without participants is refused before its level counts, or this empty one with
    // level 9 would win.
    EXPECT_FALSE(MergeLeague(own, MyLeagueDAO{{}, 9, 0, 0, 9}));
}

TEST(TournamentScoresMerge, MedalsTakeTheLargerCountPerType) {
    MyTournamentScoreDAO own{{{0, 1, 0, 5}, {1, 0, 0, 0}, {2, 3, 3, 3}}};
    MyTournamentScoreDAO other{{{2, 1, 4, 1}, {0, 2, 0, 0}, {7, 1, 0, 0}}};
    ASSERT_TRUE(MergeTournamentScores(own, other));
    // Entries are matched by their first number, not by position. Type 2 with 3, 3, 3 against 1,
    // 4, 1 gives 3, 4, 3; type 1 has no counterpart and stays; type 7 is new and goes to the end.
    EXPECT_EQ(own, (MyTournamentScoreDAO{{{0, 2, 0, 5}, {1, 0, 0, 0}, {2, 3, 4, 3}, {7, 1, 0, 0}}}));
}

TEST(AchivementsMerge, MatchesByPositionOnlyWhereNamesAgree) {
    MyAchivementsDAO own{{{1, 0, "win10", 0}, {0, 0, "buy1", 0}, {2, 2, "rank3", 1}}};
    MyAchivementsDAO other{{{1, 1, "win10", 1}, {1, 1, "rank3", 1}}};  // second entry out of order
    ASSERT_TRUE(MergeAchivements(own, other));
    // At position 0 both names are "win10", so the entry advances. At position 1 "buy1" meets
    // "rank3" and nothing is taken, nor is "rank3" looked up elsewhere in the list.
    EXPECT_EQ(own, (MyAchivementsDAO{{{1, 1, "win10", 1}, {0, 0, "buy1", 0}, {2, 2, "rank3", 1}}}));
    // A copy without entries has nothing to merge, and the result says so.
    EXPECT_FALSE(MergeAchivements(own, MyAchivementsDAO{}));
}
