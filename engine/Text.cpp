/*
 * Builds texts and resolves them to strings on demand. A message holds only its context, id, count
 * and arguments; str() looks it up in the TextTable, then resolves each argument through its own
 * str() and fills it in. No result is kept, so each call follows the current language.
 */
#include "engine/Text.h"

#include <ostream>

#include "engine/TextTable.h"

namespace engine {

Text Text::Verbatim(std::string text) {
    Text t(std::move(text));
    t.kind_ = Kind::Verbatim;
    return t;
}

Text Text::Message(std::string context, std::string id) {
    Text t;
    t.kind_ = Kind::Message;
    t.context_ = std::move(context);
    t.id_ = std::move(id);
    return t;
}

// The count only chooses the plural form; to show the number, the caller also passes it to arg().
Text Text::Plural(std::string context, std::string id, long long count) {
    Text t = Message(std::move(context), std::move(id));
    t.plural_ = true;
    t.count_ = count;
    return t;
}

Text& Text::arg(long long number) & {
    args_.push_back(Verbatim(std::to_string(number)));
    return *this;
}
Text& Text::arg(Text text) & {
    args_.push_back(std::move(text));
    return *this;
}

std::string Text::str() const {
    // Raw and verbatim texts ignore their arguments.
    if (kind_ != Kind::Message) return id_;
    std::string pattern =
        plural_ ? TextTable::TranslatePlural(context_, id_, count_) : TextTable::Translate(context_, id_);
    // Without arguments the braces are the text's own (a translator's "{" stays a brace).
    if (args_.empty()) return pattern;
    std::vector<std::string> values;
    values.reserve(args_.size());
    for (const Text& a : args_) values.push_back(a.str());
    return TextTable::Format(pattern, values);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return out << text.str();
}

}  // namespace engine
