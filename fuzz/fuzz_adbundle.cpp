// A downloaded house-ad bundle: any bytes are refused with a reason or give a bundle whose picture
// fits the size cap.
#include <cstdlib>

#include "ads/AdBundleReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    std::string error;
    auto bundle = ad_bundle::Read(std::string(reinterpret_cast<const char*>(data), size), error);
    if (bundle && bundle->texture &&
        (bundle->texture->width > ad_bundle::kMaxAtlasSide ||
         bundle->texture->height > ad_bundle::kMaxAtlasSide))
        std::abort();
    if (!bundle && error.empty()) std::abort();
    return 0;
}
