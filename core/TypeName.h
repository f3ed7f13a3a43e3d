#pragma once
// The plain name of a type ("RVNotificationCenter"), for the singleton logs and object names.
#include <string>
#include <string_view>

template <class T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = Foo; ...]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return "Unknown";
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view name = f.substr(start, end - start);
    auto colons = name.rfind("::");
    if (colons != std::string_view::npos) name = name.substr(colons + 2);
    return std::string(name);
}
