// Downloaded bundles are untrusted: every hostile form is refused with its reason.
#include <gtest/gtest.h>

#include "ads/AdBundleReader.h"
#include "tests/ads/HostileBundles.h"

TEST(AdBundleReaderTest, SampleBundleReadsWhole) {
    std::string error;
    auto content = ad_bundle::Read(ReadAllBytes(COURTHERO_SAMPLE_ADBUNDLE), error);
    // Stops here on a refusal, since the lines below dereference the content.
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->model.adconfig_size(), 4);
    EXPECT_EQ(content->model.admessageconfig_size(), 1);
    EXPECT_GT(content->texture->width, 0);
}

TEST(AdBundleReaderTest, HostileBundlesAreRefusedWithTheirReason) {
    for (const auto& hostile : HostileBundles(ReadAllBytes(COURTHERO_SAMPLE_ADBUNDLE))) {
        SCOPED_TRACE(hostile.name);
        std::string error;
        auto content = ad_bundle::Read(hostile.bytes, error);
        EXPECT_FALSE(content);
        // Looks for the reason inside the message, so the reader may add detail around it.
        EXPECT_NE(error.find(hostile.reason), std::string::npos) << error;
    }
}

TEST(AdBundleReaderTest, EntryThatInflatesPastItsDeclaredSizeIsRefused) {
    std::string zip = Zip({{"config.bytes", std::string(1000, 'a')}});
    // The entry now claims 10 bytes while its data still inflates to 1000, so a reader that
    // believed the header would write past what it had planned for.
    std::string lying = WithDeclaredSize(zip, "config.bytes", 10);
    std::string error;
    auto reader = engine::ZipReader::Open(lying, error);
    if (!reader) return;  // refused at open: as good
    EXPECT_FALSE(reader->Read("config.bytes", error));
}
