// Points need both sides: what one side makes of the other's verdicts, as a table of rallies.
#include <gtest/gtest.h>

#include "net/PointAgreement.h"

using A = PointAgreement::Answer;
using P = PointAgreement::Point;

namespace {
constexpr int kMe = 0, kThem = 1;
const P kTheirsOut{kThem, FaultReason::Out};
const P kMineIn{kMe, FaultReason::PointWon};
}  // namespace

TEST(PointAgreementTest, AClaimIsCheckedAgainstWhatThisSideSaw) {
    struct Case {
        const char* what;
        std::optional<P> seen;  // this side's own end of the rally, before the claim
        P claim;
        bool entitled;
        A answer;
    } cases[] = {
        {"out of turn", std::nullopt, kTheirsOut, false, A::Refuse},
        {"seen the same", kTheirsOut, kTheirsOut, true, A::Accept},
        {"the other side concedes", P{kThem, FaultReason::Out, 0.0f}, P{kMe, FaultReason::PointWon}, true,
         A::Accept},
        {"self-serving against a clear ball", P{kMe, FaultReason::PointWon, 1.2f}, kTheirsOut, true,
         A::Refuse},
        {"self-serving on a line ball", P{kMe, FaultReason::PointWon, 0.2f}, kTheirsOut, true, A::Accept},
        {"nothing seen yet", std::nullopt, kTheirsOut, true, A::Hold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointAgreement pa;
        if (c.seen) {
            EXPECT_FALSE(pa.SawEnd(*c.seen));
        }
        EXPECT_EQ(pa.OnPeerVerdict(c.claim, c.entitled), c.answer);
        EXPECT_EQ(pa.refusals(), c.answer == A::Refuse ? 1 : 0);
        if (c.answer == A::Refuse) {
            EXPECT_FALSE(pa.lastRefusal().empty());
        }
    }
}

TEST(PointAgreementTest, AHeldClaimIsSettledByThisSidesOwnEndOrGivenUp) {
    {
        PointAgreement pa;
        ASSERT_EQ(pa.OnPeerVerdict(kTheirsOut, true), A::Hold);
        EXPECT_TRUE(pa.holding());
        EXPECT_EQ(pa.OnPeerVerdict(kTheirsOut, true), A::Refuse) << "a second claim for one rally";
        EXPECT_EQ(pa.SawEnd(kTheirsOut), A::Accept);
        EXPECT_FALSE(pa.holding());
        // The ball bounces on; only the first end of a rally counts.
        EXPECT_FALSE(pa.SawEnd(P{kMe, FaultReason::PointWon, 3.0f}));
    }
    {
        PointAgreement pa;
        pa.OnPeerVerdict(kTheirsOut, true);
        EXPECT_EQ(pa.SawEnd(P{kMe, FaultReason::PointWon, 2.0f}), A::Refuse);
    }
    {
        PointAgreement pa;
        pa.OnPeerVerdict(kTheirsOut, true);
        EXPECT_EQ(pa.GiveUpHeld(), A::Refuse);
        EXPECT_FALSE(pa.holding());
    }
    {
        // A claim, then a stroke: the rally went on, so the claim was not the rally's end.
        PointAgreement pa;
        pa.OnPeerVerdict(kTheirsOut, true);
        EXPECT_EQ(pa.OnStroke(), A::Refuse);
        EXPECT_FALSE(pa.OnStroke());
    }
}

TEST(PointAgreementTest, TheOtherSidesVerdictOnThisSidesClaimIsItsConfirmationOnce) {
    PointAgreement pa;
    pa.Claimed(kMineIn);
    EXPECT_TRUE(pa.awaitingConfirmation());
    // Out of turn as it is (the ball is out of play), the same point is its confirmation...
    EXPECT_EQ(pa.OnPeerVerdict(kMineIn, false), A::Confirmed);
    EXPECT_FALSE(pa.awaitingConfirmation());
    // ...and only once: a second one is a claim like any other.
    EXPECT_EQ(pa.OnPeerVerdict(kMineIn, false), A::Refuse);
}

TEST(PointAgreementTest, ARallyCutOffByABrokenLinkIsTheDecidingSidesToClaim) {
    PointAgreement pa;
    EXPECT_EQ(pa.OnPeerVerdict(kTheirsOut, true, true), A::Accept);
    EXPECT_EQ(pa.OnPeerVerdict(kTheirsOut, false, false), A::Refuse) << "not without the turn";
}

TEST(PointAgreementTest, RefusalsAreCounted) {
    PointAgreement pa;
    for (int i = 0; i < PointAgreement::kRefusalsToLeave; ++i) pa.OnPeerVerdict(kTheirsOut, false);
    EXPECT_EQ(pa.refusals(), PointAgreement::kRefusalsToLeave);
}

TEST(PointAgreementTest, TwoViewsAfterABrokenLinkAreBroughtTogetherOnlyByOneLostClaim) {
    using R = PointAgreement::Reconciled;
    struct Case {
        std::array<int, 2> here, there;
        bool opponentDeciding;
        R result;
    } cases[] = {
        {{3, 2}, {3, 2}, false, R::Same},        {{3, 2}, {3, 3}, true, R::OpponentsCutRally},
        {{3, 2}, {3, 3}, false, R::Apart},                                          // not its rally to decide
        {{4, 2}, {3, 2}, false, R::OwnCutRally}, {{3, 2}, {3, 4}, true, R::Apart},  // two points ahead
        {{3, 2}, {4, 2}, true, R::Apart},  // a point for this side it never claimed
        {{3, 2}, {2, 3}, true, R::Apart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointAgreement::Reconcile(c.here, c.there, c.opponentDeciding), c.result)
            << c.here[0] << ":" << c.here[1] << " vs " << c.there[0] << ":" << c.there[1];
}
