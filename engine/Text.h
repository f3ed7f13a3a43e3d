#pragma once
// A text a player reads, kept as what it means rather than as letters: a message of the table
// (engine/TextTable.h) with its context, its count for plural forms and the arguments that go in
// at {1}, {2}, ... A label keeps the Text and resolves it again whenever the language changes;
// str() is the text in the language of the moment.
//
// Plain strings convert to a Text on their own, as raw text: shown as they are, and reported by
// the text check (ui2d/TextAudit.h) wherever they hold words, since they did not pass the table.
// Verbatim texts (a player's name, a score) are shown as they are too, but said to be meant so.
//
//   label->SetText(engine::tr("开始游戏"));
//   label->SetText(engine::trn("{1} 球", balls).arg(balls));
//   label->SetText(engine::tr("与 {1} 对战").arg(name));  // a name goes in as it is
//   nameLabel->SetText(engine::Text::Verbatim(name));
//   row->SetText(engine::trAsset("GameConstants_d1", country.countryName));
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Text {
public:
    enum class Kind : unsigned char { Raw, Verbatim, Message };

    Text() = default;  // the empty text
    Text(std::string raw) : id_(std::move(raw)) {}
    Text(const char* raw) : id_(raw ? raw : "") {}
    static Text Verbatim(std::string text);
    static Text Message(std::string context, std::string id);
    static Text Plural(std::string context, std::string id, long long count);

    // The next argument: a number in decimal, or a text: a string as it is (a name), or another
    // message, resolved in the same language, so a country's name follows the sentence around it.
    Text& arg(long long number) &;
    Text& arg(Text text) &;
    Text&& arg(long long number) && { return std::move(arg(number)); }
    Text&& arg(Text text) && { return std::move(arg(std::move(text))); }

    std::string str() const;
    Kind kind() const { return kind_; }
    bool empty() const { return kind_ != Kind::Message && id_.empty(); }
    const std::string& id() const { return id_; }
    const std::string& context() const { return context_; }
    bool operator==(const Text&) const = default;
    // A shown string is not a Text: compare it with str() (the text now) or id() (the message).
    bool operator==(const std::string&) const = delete;
    bool operator==(const char*) const = delete;

private:
    Kind kind_ = Kind::Raw;
    bool plural_ = false;
    long long count_ = 0;
    std::string context_;
    std::string id_;  // the message id, or the verbatim text
    std::vector<Text> args_;
};

// Writes the text in the language of the moment (a terminal line, a test's message).
std::ostream& operator<<(std::ostream& out, const Text& text);

inline Text tr(std::string id) {
    return Text::Message({}, std::move(id));
}
inline Text trc(std::string context, std::string id) {
    return Text::Message(std::move(context), std::move(id));
}
inline Text trn(std::string id, long long count) {
    return Text::Plural({}, std::move(id), count);
}
// A data asset's player-facing string: its Chinese text is the id, its asset's resource name
// the context, so equal words of different assets may be translated apart.
inline Text trAsset(std::string asset, std::string text) {
    return Text::Message(std::move(asset), std::move(text));
}

}  // namespace engine
