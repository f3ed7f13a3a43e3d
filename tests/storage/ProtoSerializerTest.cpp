// Golden bytes of the protobuf records and the decoder's refusals.
#include <sstream>
#include <string>

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include "storage/ProtoSerializer.h"

using namespace ProtoModels;

namespace {
// Pins ProtoSerializer to exact wire bytes and checks that input it cannot accept raises
// ProtoSerializerError. Hex makes output readable for comparison with a literal, while Wire builds
// input by hand, including malformed input that no message would produce. To read the literals, a
// tag is the field number times 8 plus the wire type: 10 is field 2 as a varint, 0a is field 1
// with a length. Each test creates its own serializer, so nothing carries over between them.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
// Takes ints because values such as 0xff may not fit a char without narrowing. Appending byte by
// byte also keeps zeros, which would end a C string.
std::string Wire(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}
}  // namespace

TEST(ProtoSerializer, DefaultsAreNotWrittenEvenWhenSet) {
    ProtoSerializer s;
    PlayerModel profile;
    EXPECT_EQ(s.Serialize(profile), "");
    profile.set_coins(0);
    profile.set_showntutorial(false);
    profile.set_creationtime(0);
    // Assigning a default value leaves no trace in the output. A string set to empty behaves
    // differently, as GoldenBytes shows.
    EXPECT_EQ(s.Serialize(profile), "");
    PlayerModel back = s.Deserialize<PlayerModel>("");
    EXPECT_EQ(back.coins(), 0);
    EXPECT_FALSE(back.showntutorial());
}

TEST(ProtoSerializer, GoldenBytes) {
    ProtoSerializer s;
    PlayerModel shoe;
    shoe.set_usedshoe(-1);
    // A negative int32 is sign-extended to 64 bits, so -1 takes the full ten varint bytes after
    // tag 60 (field 12).
    EXPECT_EQ(Hex(s.Serialize(shoe)), "60 ff ff ff ff ff ff ff ff ff 01");

    // Ascending field numbers whatever the order they were set in.
    PlayerModel profile;
    profile.set_usedcameraview(2);
    profile.set_coins(300);
    profile.set_showntutorial(true);
    // 300 splits into 7-bit groups, low first: ac 02. Field 28 gives tag 224, which itself needs
    // two bytes, e0 01.
    EXPECT_EQ(Hex(s.Serialize(profile)), "08 01 48 ac 02 e0 01 02");

    OwnedItemDAO item;
    item.set_name("");
    // A set but empty string is written with length 0, so has_name survives the round trip.
    EXPECT_EQ(Hex(s.Serialize(item)), "0a 00");
    OwnedItemDAO back = s.Deserialize<OwnedItemDAO>(s.Serialize(item));
    EXPECT_TRUE(back.has_name());
    EXPECT_EQ(back.name(), "");

    AdConfigModel ad;
    ad.set_linktype(PublisherLink);
    ad.set_weight(1.5f);
    // 2d is field 5 as fixed32, followed by 1.5f (3fc00000) in little-endian order.
    EXPECT_EQ(Hex(s.Serialize(ad)), "10 01 2d 00 00 c0 3f");

    std::ostringstream root;
    // A bare enum has no message around it, so it is written as if it were field 1.
    s.Serialize(root, PublisherLink);
    EXPECT_EQ(Hex(root.str()), "08 01");
}

TEST(ProtoSerializer, InterleavedRepeatedFieldsKeepTheirOrder) {
    ProtoSerializer s;
    // participant "A", machesPlayed 5, participant "B", machesPlayed 6 (the later one wins).
    std::string data =
        Wire({0x0a, 0x03, 0x0a, 0x01, 'A', 0x10, 0x05, 0x0a, 0x03, 0x0a, 0x01, 'B', 0x10, 0x06});
    // Each list entry is 0a 03 around a nested 0a 01 and one letter. Entries append even with a
    // scalar between them, while the scalar is overwritten.
    LeagueDAO league = s.Deserialize<LeagueDAO>(data);
    // Stops the test before the indexed reads below if an entry is lost.
    ASSERT_EQ(league.participants_size(), 2);
    EXPECT_EQ(league.participants(0).name(), "A");
    EXPECT_EQ(league.participants(1).name(), "B");
    EXPECT_EQ(league.machesplayed(), 6);
    // Written back, the list comes first and whole.
    EXPECT_EQ(Hex(s.Serialize(league)), "0a 03 0a 01 41 0a 03 0a 01 42 10 06");
}

TEST(ProtoSerializer, TickCountsRoundTripExactly) {
    ProtoSerializer s;
    PlayerModel profile;
    profile.set_creationtime(638'412'345'678'901'237);
    profile.set_rankingsscore(-5);
    PlayerModel back = s.Deserialize<PlayerModel>(s.Serialize(profile));
    EXPECT_EQ(back.creationtime(), 638'412'345'678'901'237);
    EXPECT_EQ(back.rankingsscore(), -5);
}

TEST(ProtoSerializer, UnknownFieldNumbersAreSkippedAndNotWrittenBack) {
    ProtoSerializer s;
    // field 40 (varint 5), then coins = 3
    AdLogModel log = s.Deserialize<AdLogModel>(Wire({0xc0, 0x02, 0x05, 0x10, 0x03}));
    EXPECT_EQ(log.timesshown(), 3);
    EXPECT_EQ(Hex(s.Serialize(log)), "10 03");
}

TEST(ProtoSerializer, BadInputFailsTheWholeDecode) {
    ProtoSerializer s;
    struct Case {
        const char* what;
        std::string data;
    };
    // In this message field 1 is a list and field 2 a scalar. A known field with the wrong wire
    // type is refused, not skipped the way an unknown number is.
    const Case cases[] = {
        {"truncated list element", Wire({0x0a, 0x05, 0x0a, 0x01})},
        {"truncated varint", Wire({0x10, 0xff})},
        {"varint longer than ten bytes",
         Wire({0x10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"scalar sent length-delimited", Wire({0x12, 0x00})},
        {"list sent as varint", Wire({0x08, 0x01})},
        {"scalar sent as fixed32", Wire({0x15, 0x01, 0x00, 0x00, 0x00})},
        {"field number zero", Wire({0x00, 0x01})},
    };
    for (const auto& c : cases)
        EXPECT_THROW(s.Deserialize<InAppAdsLogModel>(c.data), ProtoSerializerError) << c.what;
}

TEST(ProtoSerializer, LinkTypesOtherThanZeroOrOneFailBothWays) {
    ProtoSerializer s;
    std::ostringstream out;
    EXPECT_THROW(s.Serialize(out, static_cast<ActionLinkType>(2)), ProtoSerializerError);
    EXPECT_THROW(s.DeserializeActionLinkType(Wire({0x08, 0x02})), ProtoSerializerError);
    EXPECT_EQ(s.DeserializeActionLinkType(Wire({0x08, 0x01})), PublisherLink);
    EXPECT_THROW(s.Deserialize<AdConfigModel>(Wire({0x10, 0x02})), ProtoSerializerError);
    // Inside a list inside the bundle configuration.
    EXPECT_THROW(s.Deserialize<InAppAdsModel>(Wire({0x32, 0x02, 0x10, 0x07})), ProtoSerializerError);
    // 32 is field 6 with a length. The same nesting with value 1 decodes, so the refusal above
    // comes from the value 7.
    EXPECT_EQ(s.Deserialize<InAppAdsModel>(Wire({0x32, 0x02, 0x10, 0x01})).admessageconfig(0).linktype(),
              PublisherLink);
}

TEST(ProtoSerializer, RefusesTypesItDoesNotKnow) {
    ProtoSerializer s;
    google::protobuf::FileDescriptorProto foreign;
    foreign.set_name("x");
    EXPECT_THROW(s.Serialize(foreign), ProtoSerializerError);
    // Empty input holds no bad bytes, so this refusal can come from the type alone.
    EXPECT_THROW(s.Deserialize<google::protobuf::FileDescriptorProto>(""), ProtoSerializerError);
}
