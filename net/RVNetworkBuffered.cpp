/*
 * Builds outgoing frames in one buffer and takes received ones apart from another. BeginWrite lays
 * down the header with a zero length, the Add calls append payload through Write, and EndWrite
 * goes back to fill in the length. StoreArrivingFrame appends the whole frames of an arrival to
 * the receive buffer; BeginRead then opens the frame at the cursor, the Get calls take values
 * through Read in the order they were written, and EndRead moves to the next frame. Both
 * directions signal misuse by throwing RVNetworkError.
 */
#include "net/RVNetworkBuffered.h"

#include <bit>
#include <cstring>
#include <string>

#include "engine/Log.h"

static_assert(std::endian::native == std::endian::little,
              "frames are little-endian; add byte swaps for this machine");

namespace {
// Copies instead of casting the pointer, since a frame can start at any offset: a one-byte bool in
// the frame before is enough to misalign it.
std::int32_t LoadInt32(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

void RVNetworkBuffered::ClearBuffers() {
    readBuffer.Clear();
    writeBuffer.Clear();
    reading_ = false;
}

void RVNetworkBuffered::Write(const void* src, std::size_t n) {
    // Checked before copying, so a refused write changes no bytes. With the cursor at 1020, four
    // more bytes would make 1024, over the 1023 limit, and it throws.
    if (writeBuffer.cursor + n > RVNetworkBuffer::kMaxFrame) {
        // Stays set until the next BeginWrite, so a caller that catches the exception and goes on
        // still gets an empty WrittenFrame, not a truncated one.
        writeFailed_ = true;
        throw RVNetworkError("a frame cannot be longer than " + std::to_string(RVNetworkBuffer::kMaxFrame) +
                             " bytes");
    }
    std::memcpy(writeBuffer.bytes.data() + writeBuffer.cursor, src, n);
    writeBuffer.cursor += n;
    // The length only grows: when EndWrite rewinds to patch the header, the cursor ends at 4 and
    // the payload behind it still counts.
    if (writeBuffer.cursor > writeBuffer.length) writeBuffer.length = writeBuffer.cursor;
}

void RVNetworkBuffered::BeginWrite(RVNetworkMessageType messageType) {
    writeBuffer.Clear();
    writeFailed_ = false;
    beginPosition = static_cast<std::int64_t>(writeBuffer.cursor);
    AddInt(0);  // the length, filled in by EndWrite
    AddInt(protocolVersion());
    AddInt(static_cast<std::int32_t>(messageType));
}

void RVNetworkBuffered::AddInt(std::int32_t i) {
    Write(&i, 4);
}
void RVNetworkBuffered::AddFloat(float f) {
    Write(&f, 4);
}
void RVNetworkBuffered::AddBool(bool b) {
    std::uint8_t v = b ? 1 : 0;
    Write(&v, 1);
}

void RVNetworkBuffered::AddString(const std::string& s) {
    std::uint8_t prefix[5];
    std::size_t n = 0;
    std::uint32_t count = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, lowest group first, the high bit meaning that more follow: 300 becomes
    // 0xAC 0x02. The loop runs at least once, so an empty string still writes a single zero byte.
    do {
        std::uint8_t group = count & 0x7F;
        count >>= 7;
        prefix[n++] = static_cast<std::uint8_t>(group | (count ? 0x80 : 0));
    } while (count);
    Write(prefix, n);
    Write(s.data(), s.size());
}

void RVNetworkBuffered::EndWrite() {
    if (writeFailed_) return;
    const std::size_t end = writeBuffer.cursor;
    // The total includes the header, so a frame carrying one int has length 16.
    const auto total = static_cast<std::int32_t>(end - static_cast<std::size_t>(beginPosition));
    writeBuffer.cursor = static_cast<std::size_t>(beginPosition);
    AddInt(total);
    writeBuffer.cursor = end;
}

std::vector<std::uint8_t> RVNetworkBuffered::WrittenFrame() const {
    if (writeFailed_) return {};
    auto d = writeBuffer.data();
    return {d.begin(), d.end()};
}

void RVNetworkBuffered::StoreArrivingFrame(std::span<const std::uint8_t> arrived) {
    // Only whole frames with a possible length enter the buffer, so every read later stays
    // inside data that really arrived.
    std::size_t valid = 0;
    while (valid < arrived.size()) {
        const std::size_t left = arrived.size() - valid;
        if (left < kHeaderSize) {
            engine::Log::Warning("Dropped " + std::to_string(left) + " bytes too short for a frame header");
            break;
        }
        const std::int32_t len = LoadInt32(arrived.data() + valid);
        // The signed comparison comes first, so a negative length is rejected before the casts
        // below could turn it into a huge size.
        if (len < static_cast<std::int32_t>(kHeaderSize) ||
            static_cast<std::size_t>(len) > RVNetworkBuffer::kMaxFrame ||
            static_cast<std::size_t>(len) > left) {
            engine::Log::Warning("Dropped a frame with an impossible length " + std::to_string(len) + " (" +
                                 std::to_string(left) + " bytes arrived)");
            break;
        }
        // The buffer holds at most kCapacity bytes (one kept spare); frames beyond that in one
        // arrival would be copied past its end, over its own bookkeeping.
        if (valid + static_cast<std::size_t>(len) > RVNetworkBuffer::kMaxFrame) {
            engine::Log::Warning("Dropped frames beyond the receive buffer's " +
                                 std::to_string(RVNetworkBuffer::kCapacity) + " bytes in one arrival");
            break;
        }
        valid += static_cast<std::size_t>(len);
    }
    if (valid == 0) return;

    // Frames already read are of no further use; moving the unread ones to the front keeps
    // them from being lost to an overflow while there is room.
    if (!reading_ && readBuffer.cursor > 0) {
        const std::size_t unread = readBuffer.length - readBuffer.cursor;
        std::memmove(readBuffer.bytes.data(), readBuffer.bytes.data() + readBuffer.cursor, unread);
        readBuffer.length = unread;
        readBuffer.cursor = 0;
    }
    // With 1000 bytes held, 24 more are refused although they would just fit, since 24 is less
    // than 25; 23 are accepted.
    if (RVNetworkBuffer::kCapacity - readBuffer.length < valid + 1) {
        engine::Log::Info("Overflow");
        // With onOverflow set, the waiting frames stay and the arrival is discarded; otherwise the
        // waiting frames make room for it.
        if (onOverflow) return;
        readBuffer.Clear();
    }
    std::memcpy(readBuffer.bytes.data() + readBuffer.length, arrived.data(), valid);
    readBuffer.length += valid;
    CallOnMessageReceived();
}

std::size_t RVNetworkBuffered::FrameEnd() const {
    return static_cast<std::size_t>(curMessageReadPos) + static_cast<std::size_t>(curMessageLength);
}

void RVNetworkBuffered::Read(void* dst, std::size_t n) {
    // Bounded by the open frame, not by the bytes held, so a message that is read too far cannot
    // eat into the next one. A failed read leaves the cursor where it was.
    if (!reading_ || readBuffer.cursor + n > FrameEnd()) {
        throw RVNetworkError("read past the end of the frame");
    }
    std::memcpy(dst, readBuffer.bytes.data() + readBuffer.cursor, n);
    readBuffer.cursor += n;
}

void RVNetworkBuffered::BeginRead() {
    curMessageReadPos = static_cast<std::int64_t>(readBuffer.cursor);
    const std::size_t left = readBuffer.length - readBuffer.cursor;
    std::int32_t len = left >= kHeaderSize ? LoadInt32(readBuffer.bytes.data() + readBuffer.cursor) : 0;
    if (left < kHeaderSize || len < static_cast<std::int32_t>(kHeaderSize) ||
        static_cast<std::size_t>(len) > left) {
        // Cannot happen for frames stored by StoreArrivingFrame; kept so nothing reads past the data.
        engine::Log::Warning("Dropped " + std::to_string(left) + " unreadable bytes");
        // The leftover bytes become one frame of type -1 with the cursor at its end, so every Get
        // throws and EndRead leaves the buffer with nothing to read.
        curMessageLength = static_cast<std::int32_t>(left);
        curMessageProtocolVersion_ = 0;
        curMessageType = static_cast<RVNetworkMessageType>(-1);
        readBuffer.cursor = readBuffer.length;
        reading_ = true;
        return;
    }
    // Set ahead of the first GetInt, because Read checks against FrameEnd, which depends on it.
    // GetInt then reads the same number again to step the cursor over it.
    curMessageLength = len;
    reading_ = true;
    curMessageLength = GetInt();
    curMessageProtocolVersion_ = GetInt();
    curMessageType = static_cast<RVNetworkMessageType>(GetInt());
}

std::int32_t RVNetworkBuffered::GetInt() {
    std::int32_t v;
    Read(&v, 4);
    return v;
}

float RVNetworkBuffered::GetFloat() {
    float v;
    Read(&v, 4);
    return v;
}

bool RVNetworkBuffered::GetBool() {
    std::uint8_t v;
    Read(&v, 1);
    return v != 0;
}

glm::vec3 RVNetworkBuffered::GetVector3() {
    glm::vec3 v;
    v.x = GetFloat();
    v.y = GetFloat();
    v.z = GetFloat();
    return v;
}

std::optional<std::string> RVNetworkBuffered::GetString() {
    std::uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0, 7, 14, 21 and 28 cover 32 bits, so a sixth byte is an error.
        if (shift > 28) throw RVNetworkError("string length prefix longer than five bytes");
        std::uint8_t group;
        Read(&group, 1);
        count |= static_cast<std::uint32_t>(group & 0x7F) << shift;
        if (!(group & 0x80)) break;
    }
    // Tested before the string is built, so a false count cannot reach outside the frame. The
    // subtraction cannot wrap, as Read keeps the cursor at or below FrameEnd.
    if (count > FrameEnd() - readBuffer.cursor) throw RVNetworkError("string longer than its frame");
    std::string s(reinterpret_cast<const char*>(readBuffer.bytes.data() + readBuffer.cursor), count);
    readBuffer.cursor += count;
    return s;
}

void RVNetworkBuffered::EndRead() {
    if (!reading_) return;
    reading_ = false;
    // Counts the header too: a 20-byte frame from which one int was taken gives 16, and 4 are
    // logged as unread.
    const auto consumed = static_cast<std::int64_t>(readBuffer.cursor) - curMessageReadPos;
    if (consumed < curMessageLength) {
        engine::Log::Info("Message unread " + std::to_string(curMessageLength - consumed));
    }
    // Reads never pass the frame's end, so this always lands on the next frame.
    readBuffer.cursor = FrameEnd();
}
