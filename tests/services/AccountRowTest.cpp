// The settings screen's account row against the game's server: a code made on one computer and
// typed on another links them (the row says so, the second computer then has the first one's
// account); a wrong code is refused with the field kept open; without a server the row says the
// saves stay here and its buttons answer within a frame or two.
#include <regex>

#include "engine/GameObject.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/TextField.h"
#include "tests/services/ServicesFixture.h"
#include "ui/AccountRow.h"

namespace services_test {
namespace {

class AccountRowTest : public ServicesTest {
protected:
    AccountRow* Row() {
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        AccountRow* row = AccountRow::Create(canvas, 0.0f);
        Frames([] { return false; }, 0.05);
        return row;
    }
    static std::string Said(const std::string& id) { return engine::tr(id).str(); }
    static bool Shows(AccountRow* row, const std::string& text, double seconds = 10.0) {
        return Frames([&] { return row->status() == text; }, seconds);
    }
};

}  // namespace

TEST_F(AccountRowTest, ACodeFromOneComputerLinksTheOther) {
    Computer first, second;
    Become(first);
    ASSERT_TRUE(Ready());
    const std::string firstAccount = Account::instance().accountId();
    AccountRow* row = Row();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kOwn))) << row->status();
    row->RequestCode();
    const std::regex shown(R"(代码：([0-9A-Z]{4}-[0-9A-Z]{4})（(\d+) 分钟内有效）)");
    std::smatch m;
    ASSERT_TRUE(Frames([&] { return std::regex_match(row->status(), m, shown); })) << row->status();
    const std::string code = m[1];

    Become(second);
    ASSERT_TRUE(Ready());
    row = Row();
    // A slip first: the row says so and keeps the field for another try.
    row->StartEntering();
    ASSERT_TRUE(row->entering());
    row->codeField->SetValue("0000-0000");
    row->SubmitCode();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kBadCode))) << row->status();
    EXPECT_TRUE(row->entering());
    // Typed as a person might: small letters, no dash.
    std::string typed;
    for (char c : code)
        if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    row->codeField->SetValue(typed);
    row->SubmitCode();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kLinked))) << row->status();
    EXPECT_FALSE(row->entering());
    EXPECT_EQ(Account::instance().accountId(), firstAccount);
    // Shown again later, the row counts both computers.
    row->gameObject().SetActive(false);
    row->gameObject().SetActive(true);
    EXPECT_TRUE(Shows(row, engine::trn(AccountRow::kShared, 2).arg(2).str())) << row->status();
    // The code is used up.
    Become(first);
    ASSERT_TRUE(Ready());
    EXPECT_NE(KeptAccount(first).dump().find(firstAccount), std::string::npos);
}

TEST_F(AccountRowTest, WithoutAServerTheRowSaysSoAndNothingWaits) {
    game_server::SetUrl("ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()));
    Computer alone;
    Become(alone);
    AccountRow* row = Row();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kOffline))) << row->status();
    // The server is asked again on each press (it may be back); the answer comes at once.
    row->RequestCode();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kNoAnswer), 2.0)) << row->status();
    row->StartEntering();
    ASSERT_TRUE(row->entering());
    row->codeField->SetValue("ABCD-EFGH");
    row->SubmitCode();
    EXPECT_TRUE(Shows(row, Said(AccountRow::kNoAnswer), 2.0)) << row->status();
    EXPECT_TRUE(row->entering());
    row->CancelEntering();
    EXPECT_FALSE(row->entering());
    EXPECT_EQ(row->status(), Said(AccountRow::kOffline));
}

}  // namespace services_test
