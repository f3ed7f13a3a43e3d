#pragma once
// A buffered channel that keeps every frame it sends, and helpers to write bytes as hex.
#include <cstdint>
#include <string>
#include <vector>

#include "net/RVNetworkBuffered.h"

namespace net_test {

class CapturingChannel : public RVNetworkBuffered {
public:
    CapturingChannel() { InitBuffers(); }
    using RVNetwork::Send;
    void Send() override {
        auto f = WrittenFrame();
        if (!f.empty()) sent.push_back(std::move(f));
    }
    std::vector<std::vector<std::uint8_t>> sent;
};

inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) s += ' ';
        s += d[bytes[i] >> 4];
        s += d[bytes[i] & 15];
    }
    return s;
}

// A frame of `len` bytes of the given type, payload zeroes.
inline std::vector<std::uint8_t> Frame(std::int32_t len, std::int32_t type, std::int32_t declared = -999) {
    std::vector<std::uint8_t> f(static_cast<std::size_t>(len), 0);
    std::int32_t header[3] = {declared == -999 ? len : declared, 1, type};
    for (int i = 0; i < 12 && i < len; ++i) f[i] = reinterpret_cast<std::uint8_t*>(header)[i];
    return f;
}

}  // namespace net_test
