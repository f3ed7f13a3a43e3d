#pragma once
// Encodes and decodes the protobuf records on top of the protoc-generated code, holding the stored
// format's rules the generated code alone does not: a field is written only when it differs from
// its default (a set but empty string still is), unknown fields are dropped, and a field number the
// record defines but with the wrong wire type, or an ActionLinkType other than 0 or 1, fails the
// whole operation.
#include <array>
#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "storage/ProtoModels.pb.h"

class ProtoSerializerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProtoSerializer {
public:
    // The types this serializer knows, in their fixed order.
    static const std::array<std::string_view, 18>& KnownTypes();

    // Throws ProtoSerializerError for a message of a type it does not know or an invalid enum value.
    void Serialize(std::ostream& out, const google::protobuf::Message& record) const;
    std::string Serialize(const google::protobuf::Message& record) const;
    void Serialize(std::ostream& out, ProtoModels::ActionLinkType value) const;

    // Reads one bare message up to the end of the input. Throws ProtoSerializerError on truncated
    // or malformed data, a mismatched wire type, or an invalid enum value.
    template <class T>
    T Deserialize(std::string_view data) const {
        T record;
        Parse(data, record);
        return record;
    }
    template <class T>
    T Deserialize(std::istream& in) const {
        return Deserialize<T>(ReadAll(in));
    }
    ProtoModels::ActionLinkType DeserializeActionLinkType(std::string_view data) const;

private:
    static std::string ReadAll(std::istream& in);
    void Parse(std::string_view data, google::protobuf::Message& record) const;
};
