// The other device's names and chat lines are cleaned before anything shows them.
#include <gtest/gtest.h>

#include "net/PeerText.h"

TEST(PeerTextTest, ControlsAndBrokenTextNeverReachAScreen) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"Lee", 24, "Lee"},
        {"李明", 24, "李明"},
        {"A\x1b[2J\x1b]0;pwned\x07Z", 24, "A[2J]0;pwnedZ"},  // terminal escapes
        {"tab\there\nnew\rline\x7f", 24, "tabherenewline"},  // C0 and DEL
        {"c1\xc2\x9b"
         "31m",
         24, "c131m"},  // a C1 control (CSI)
        {"\xe2\x80\xae"
         "txt.exe",
         24, "txt.exe"},  // right-to-left override
        {"iso\xe2\x81\xa6"
         "late\xe2\x81\xa9",
         24, "isolate"},                                               // isolates
        {"bad\xff\xfe!", 24, "bad\xef\xbf\xbd\xef\xbf\xbd!"},          // not UTF-8
        {"\xc0\xaf", 24, "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong '/'
        {"\xed\xa0\x80", 24, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"\xe4\xbd", 24, "\xef\xbf\xbd\xef\xbf\xbd"},                  // cut short
        {"一二三四五", 3, "一二三"},                                   // code points, not bytes
        {"", 24, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanPeerText(c.in, c.max), c.out) << testing::PrintToString(c.in);
}
