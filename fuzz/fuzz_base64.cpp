// Base64 as the cloud store keeps bytes: only canonical text decodes, and it encodes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "storage/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz_support::AsText(data, size);
    if (auto bytes = base64::Decode(text)) {
        if (base64::Encode(*bytes) != text) std::abort();
    }
    const Bytes raw(data, data + size);
    auto back = base64::Decode(base64::Encode(raw));
    if (!back || *back != raw) std::abort();
    return 0;
}
