#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), as the cloud key-value store keeps bytes.
#include <optional>
#include <string>
#include <string_view>

#include "storage/RVFileIO.h"

namespace base64 {
std::string Encode(const Bytes& bytes);
// Nothing when the text is not canonical padded Base64.
std::optional<Bytes> Decode(std::string_view text);
}  // namespace base64
