/*
 * Turns the game's records into protobuf bytes and back, under stricter rules than the library's
 * own. Writing works on a copy, from which unknown fields and zero scalars are removed before
 * encoding. Reading parses first and then walks the whole record, rejecting fields the library set
 * aside as unreadable. Both directions accept only the record types that IsKnown() allows, and
 * failures are reported by throwing ProtoSerializerError.
 */
#include "storage/ProtoSerializer.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

// The file is compared first because name() is the short name without its package, so a message of
// the same name from elsewhere would otherwise pass. ActionLinkTypeRoot needs its own test since
// the list holds only the name "ActionLinkType".
bool IsKnown(const Descriptor* d) {
    if (d->file() != ProtoModels::PlayerModel::descriptor()->file()) return false;
    if (d == ProtoModels::ActionLinkTypeRoot::descriptor()) return true;
    const auto& known = ProtoSerializer::KnownTypes();
    return std::find(known.begin(), known.end(), d->name()) != known.end();
}

// Generated code writes every field whose presence bit is set; the stored format writes scalars
// only when they differ from zero/false. Strings keep their presence: a set empty string is written.
void DropDefaultScalars(Message& m) {
    const Descriptor* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        if (f->is_repeated()) {
            // Only repeated messages are entered. Repeated scalars keep their zeros, because each
            // element's position counts: 5, 0, 7 must not become 5, 7.
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                for (int k = 0; k < r->FieldSize(m, f); ++k)
                    DropDefaultScalars(*r->MutableRepeatedMessage(&m, f, k));
            continue;
        }
        if (!r->HasField(m, f)) continue;
        bool isDefault = false;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                isDefault = r->GetInt32(m, f) == 0;
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                isDefault = r->GetInt64(m, f) == 0;
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                isDefault = r->GetUInt32(m, f) == 0;
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                isDefault = r->GetUInt64(m, f) == 0;
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                isDefault = !r->GetBool(m, f);
                break;
            // Negative zero equals 0.0f and is dropped as well, so it does not survive a round
            // trip as negative; a NaN equals nothing and is kept.
            case FieldDescriptor::CPPTYPE_FLOAT:
                isDefault = r->GetFloat(m, f) == 0.0f;
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                isDefault = r->GetDouble(m, f) == 0.0;
                break;
            case FieldDescriptor::CPPTYPE_ENUM: {
                int value = r->GetEnumValue(m, f);
                // The number is checked before the zero test, so an undefined value stops the
                // encoding instead of reaching the stored bytes.
                if (!f->enum_type()->FindValueByNumber(value))
                    throw ProtoSerializerError("invalid " + f->enum_type()->name() + " value " +
                                               std::to_string(value) + " in " + d->name() + "." + f->name());
                isDefault = value == 0;
                break;
            }
            // A nested message is cleaned but stays set even when all its fields were cleared. It
            // is then written with length 0, which keeps "present but empty" apart from "absent".
            case FieldDescriptor::CPPTYPE_MESSAGE:
                DropDefaultScalars(*r->MutableMessage(&m, f));
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                break;
        }
        if (isDefault) r->ClearField(&m, f);
    }
}

// The parser keeps a field whose number the record defines but whose wire type is wrong (or a
// closed-enum value out of range) as an unknown field; the stored format calls both an error.
// Unknown field numbers are simply skipped.
void CheckAndDropUnknown(Message& m) {
    const Descriptor* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    const auto& unknown = r->GetUnknownFields(m);
    // For example, if the record defines field 3 as an integer and the data carries it as a
    // length-delimited value, 3 turns up here and the record is rejected. This must run before the
    // set is cleared below, which would erase the evidence.
    for (int i = 0; i < unknown.field_count(); ++i) {
        int number = unknown.field(i).number();
        if (const FieldDescriptor* f = d->FindFieldByNumber(number)) {
            throw ProtoSerializerError(f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM
                                           ? "invalid value of " + d->name() + "." + f->name()
                                           : "wrong wire type for " + d->name() + "." + f->name());
        }
    }
    r->MutableUnknownFields(&m)->Clear();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // Each message keeps its own unknown fields, so nested ones have to be visited too; an
        // error deep inside rejects the whole record.
        if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (f->is_repeated()) {
            for (int k = 0; k < r->FieldSize(m, f); ++k)
                CheckAndDropUnknown(*r->MutableRepeatedMessage(&m, f, k));
        } else if (r->HasField(m, f)) {
            CheckAndDropUnknown(*r->MutableMessage(&m, f));
        }
    }
}

}  // namespace

// The size is part of the type: a new name needs 18 raised here and in the header. A record type
// missing from this list can be neither written nor read.
const std::array<std::string_view, 18>& ProtoSerializer::KnownTypes() {
    static const std::array<std::string_view, 18> types = {
        "PlayerModel",      "OwnedItemDAO",   "OwnedItemsDAO",       "LeagueMemberDAO", "LeagueDAO",
        "TournamentDAO",    "ScoreDAO",       "TournamentScoreDAO",  "CarrerStageDAO",  "CarrerDAO",
        "AchivementDAO",    "AchivementsDAO", "AdConfigModel",       "InAppAdsModel",   "AdLogModel",
        "InAppAdsLogModel", "ActionLinkType", "MessageAdConfigModel"};
    return types;
}

std::string ProtoSerializer::Serialize(const Message& record) const {
    const Descriptor* d = record.GetDescriptor();
    if (!IsKnown(d)) throw ProtoSerializerError("cannot encode a record of type " + d->full_name());
    // The cleaning steps change the message they are given, so they work on a copy of the same
    // concrete type and the caller's record stays as it was.
    std::unique_ptr<Message> copy(record.New());
    copy->CopyFrom(record);
    copy->DiscardUnknownFields();
    DropDefaultScalars(*copy);
    std::string out;
    if (!copy->SerializeToString(&out)) throw ProtoSerializerError("encoding " + d->name() + " failed");
    return out;
}

// The record is encoded in full before the first write, so an encoding error leaves the stream
// untouched.
void ProtoSerializer::Serialize(std::ostream& out, const Message& record) const {
    std::string bytes = Serialize(record);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ProtoSerializerError("writing " + record.GetDescriptor()->name() + " failed");
}

// A bare enum is not a message and cannot be encoded alone, so it travels in a one-field wrapper.
// A valid value of 0 is dropped like other zero scalars and writes no bytes at all.
void ProtoSerializer::Serialize(std::ostream& out, ProtoModels::ActionLinkType value) const {
    if (!ProtoModels::ActionLinkType_IsValid(value))
        throw ProtoSerializerError("invalid ActionLinkType value " + std::to_string(static_cast<int>(value)));
    ProtoModels::ActionLinkTypeRoot root;
    root.set_value(value);
    Serialize(out, root);
}

ProtoModels::ActionLinkType ProtoSerializer::DeserializeActionLinkType(std::string_view data) const {
    return Deserialize<ProtoModels::ActionLinkTypeRoot>(data).value();
}

std::string ProtoSerializer::ReadAll(std::istream& in) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw ProtoSerializerError("reading the input failed");
    return buffer.str();
}

void ProtoSerializer::Parse(std::string_view data, Message& record) const {
    const Descriptor* d = record.GetDescriptor();
    if (!IsKnown(d)) throw ProtoSerializerError("cannot decode a record of type " + d->full_name());
    // ParseFromArray takes its length as an int, so a size above 2147483647 would be mangled by
    // the cast below.
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) throw ProtoSerializerError("input too large");
    // When this or the check after it throws, the record may already hold part of the data, so the
    // caller must discard it.
    if (!record.ParseFromArray(data.data(), static_cast<int>(data.size())))
        throw ProtoSerializerError("truncated or malformed " + d->name());
    CheckAndDropUnknown(record);
}
