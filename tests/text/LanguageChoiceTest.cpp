// Which language the game speaks: the system's on a first start, the player's stored choice
// after, the command line for one run.
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/LanguageChoice.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "tests/support/TestWorld.h"

using engine::Language;
using engine::LanguageChoice;

// FromEnvironment() takes a lookup function, so each row can supply its own variables without
// touching the real environment. The rows also fix the precedence: LC_ALL beats LC_MESSAGES, which
// beats LANG, so a French LC_ALL gives English although the other two are Chinese.
TEST(LanguageChoiceTest, TheSystemsLanguageIsChineseForZhEnglishForAnyOtherAndChineseWhenUnset) {
    struct Case {
        std::map<std::string, std::string> env;
        Language expected;
    };
    const Case cases[] = {
        {{}, Language::Chinese},
        {{{"LANG", "C"}}, Language::Chinese},
        {{{"LANG", "POSIX"}}, Language::Chinese},
        {{{"LANG", "C.UTF-8"}}, Language::Chinese},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "zh_TW.Big5"}}, Language::Chinese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "zh_CN"}}, Language::English},
        // LANGUAGE's list: the first language the game has, as gettext walks it.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, Language::Chinese},
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "fr:en"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:zh"}}, Language::Chinese},
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "fr"}}, Language::English},
        // gettext ignores LANGUAGE in the C locale, and so does the game.
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, Language::Chinese},
    };
    for (const Case& c : cases) {
        // Answers as getenv() does, with null for an unset variable. The pointer refers to the
        // row's own string, which outlives the call.
        auto env = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(LanguageChoice::FromEnvironment(env), c.expected) << described;
    }
}

namespace {
// Replaces the machine's locale variables with a German LANG for each test and puts them back
// afterwards. German leads to English, which differs from the Chinese that TestWorld sets and from
// the choice stored below.
class LanguageStartTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // All four are cleared, because one left over from the machine could override the LANG set
        // below.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(name)) saved_[name] = v;
            unsetenv(name);
        }
        setenv("LANG", "de_DE.UTF-8", 1);
    }
    void TearDown() override {
        // Removed first, since saved_ has no entry to overwrite it with if the machine had no
        // LANG.
        unsetenv("LANG");
        for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
        TestWorld::TearDown();
    }
    std::map<std::string, std::string> saved_;
};
}  // namespace

TEST_F(LanguageStartTest, TheStoredChoiceOutlastsTheSystemAndTheCommandLineSpeaksForOneRunOnly) {
    // First start: the system's language, nothing stored until the player chooses.
    EXPECT_EQ(LanguageChoice::Start(), Language::English);
    EXPECT_FALSE(engine::Preferences::HasKey(LanguageChoice::kPreference));
    LanguageChoice::Choose(Language::Chinese);
    // From here the choice has to come from the data folder.
    Restart();
    EXPECT_EQ(LanguageChoice::Start(), Language::Chinese);  // the choice, not the system's German
    // The argument plays the command line's part. It wins over the stored "zh" for this call, and
    // the restart that follows shows it was not stored.
    EXPECT_EQ(LanguageChoice::Start(Language::English), Language::English);
    Restart();
    EXPECT_EQ(LanguageChoice::Start(), Language::Chinese);
    EXPECT_EQ(engine::Preferences::GetString(LanguageChoice::kPreference), "zh");
}

TEST_F(LanguageStartTest, AStoredValueThatIsNoLanguageIsLoggedAndTheSystemsIsUsed) {
    engine::LogCapture log;
    // "pseudo" is refused as a stored choice even though the text table has a pseudo-locale.
    for (const char* stored : {"klingon", "pseudo", ""}) {
        engine::Preferences::SetString(LanguageChoice::kPreference, stored);
        EXPECT_EQ(LanguageChoice::Start(), Language::English) << stored;
    }
    EXPECT_TRUE(log.Contains("klingon"));
}
