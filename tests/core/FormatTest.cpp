/*
 * Checks small helpers that turn values into text, hold a parameter until it is read, and parse
 * dates into ticks. The tests share no state or fixture, and most compare a few inputs with exact
 * expected results, including zero, empty and malformed input.
 */
#include <gtest/gtest.h>

#include "core/RVFormat.h"
#include "core/SingleReadParam.h"
#include "core/Ticks.h"

TEST(RVFormatTest, FormatPrice) {
    struct Case {
        long long price;
        const char* text;
    };
    // Only the last three digits are set apart, so 1234567 becomes "1234 567", and they keep their
    // zeros, as in "1 050". The first entry names Case so that the list's type can be deduced.
    for (Case c : {Case{0, "0"},
                   {999, "999"},
                   {1000, "1 000"},
                   {1050, "1 050"},
                   {12345, "12 345"},
                   {1234567, "1234 567"}}) {
        EXPECT_EQ(RVFormat::FormatPrice(c.price), c.text) << c.price;
    }
}

TEST(RVFormatTest, FormatTimeSpan) {
    EXPECT_EQ(RVFormat::FormatTimeSpan(TimeSpan::FromHMS(0, 59, 5)), "59:05");
    EXPECT_EQ(RVFormat::FormatTimeSpan(TimeSpan::FromHMS(1, 2, 3)), "01:02:03");
    EXPECT_EQ(RVFormat::FormatTimeSpan(TimeSpan::FromHMS(0, 0, 0)), "00:00");
    // The fourth argument is days; they are dropped, not added to the hours as 26.
    EXPECT_EQ(RVFormat::FormatTimeSpan(TimeSpan::FromHMS(2, 0, 0, 1)), "02:00:00") << "days are not shown";
    EXPECT_EQ(RVFormat::FormatTime(9), "09");
    EXPECT_EQ(RVFormat::FormatTime(10), "10");
}

TEST(RVFormatTest, FormatTimeSpanHuman) {
    struct Case {
        TimeSpan span;
        bool useAnd;
        const char* text;
    };
    // Units at zero are skipped, and "and" comes only before seconds that follow another unit.
    // Without seconds the space after the last unit stays: "2h ".
    for (Case c :
         {Case{TimeSpan::FromHMS(2, 0, 0), true, "2h "}, Case{TimeSpan::FromHMS(0, 3, 4), true, "3m and 4s"},
          Case{TimeSpan::FromHMS(0, 3, 4), false, "3m 4s"}, Case{TimeSpan::FromHMS(0, 0, 4), true, "4s"},
          Case{TimeSpan::FromHMS(5, 0, 1, 2), true, "2d 5h and 1s"},
          Case{TimeSpan::FromHMS(0, 0, 0), true, ""}}) {
        EXPECT_EQ(RVFormat::FormatTimeSpanHuman(c.span, "h", "m", "s", c.useAnd), c.text);
    }
}

TEST(RVFormatTest, PercentsAndJoins) {
    EXPECT_EQ(RVFormat::WinPercent(0, 0), 0.0f);
    // The second argument counts losses, not games: 1 / (1 + 3) = 0.25.
    EXPECT_FLOAT_EQ(RVFormat::WinPercent(1, 3), 0.25f);
    // Cut, not rounded, so "100" needs the full value.
    EXPECT_EQ(RVFormat::FormatPercent(0.999f), "99");
    EXPECT_EQ(RVFormat::FormatPercent(1.0f), "100");
    EXPECT_EQ(RVFormat::Implode({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(RVFormat::Implode({}, ", "), "");
    EXPECT_EQ(RVFormat::RandomFrom({"only"}), "only");
}

TEST(SingleReadParamTest, ReadClearsTheFlagButKeepsTheValue) {
    SingleReadParam<int> p;
    EXPECT_FALSE(p.isSet);
    p.param(7);
    EXPECT_TRUE(p.isSet);
    EXPECT_EQ(p.param(), 7);
    EXPECT_FALSE(p.isSet);
    EXPECT_EQ(p.param(), 7);
    EXPECT_FALSE(p.isSet);
}

TEST(TicksTest, ParsesTheDocumentedFormatsOnly) {
    EXPECT_EQ(ticks::ParseDateTime("1970-01-01"), ticks::kUnixEpoch);
    // Ticks count from this date.
    EXPECT_EQ(ticks::ParseDateTime("0001-01-01 00:00:00"), 0);
    EXPECT_EQ(ticks::ParseDateTime("2024-02-29T12:30"), ticks::FromCivil(2024, 2, 29, 12, 30));
    // Covers impossible dates and hours, missing zero padding, a short year and a wrong separator.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-1-01", "24-01-01", "2024-01-01 25:00",
                            "2024-01-01X10:00", "next tuesday"}) {
        EXPECT_FALSE(ticks::ParseDateTime(bad).has_value()) << bad;
    }
}
