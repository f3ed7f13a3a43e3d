#pragma once
// The frame handling the buffered transports share: a 1024-byte send buffer a frame is written
// into, and a 1024-byte receive buffer that arriving frames are stored in and read from. A frame
// holds at most 1023 bytes at both ends.
// A frame is a 12-byte header (total length, protocol version 1, type code; little-endian int32)
// followed by its payload.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/RVNetwork.h"

class RVNetworkBuffer {
public:
    static constexpr std::size_t kCapacity = 1024;
    // An arrival is stored only with a byte to spare, so no frame longer than this can ever be
    // received; the writer refuses longer ones rather than send what the other side must drop.
    static constexpr std::size_t kMaxFrame = kCapacity - 1;

    std::array<std::uint8_t, kCapacity> bytes{};
    std::size_t length = 0;  // bytes held
    std::size_t cursor = 0;  // where the next write or read happens

    void Clear() { length = cursor = 0; }
    std::span<const std::uint8_t> data() const { return {bytes.data(), length}; }
};

class RVNetworkBuffered : public RVNetwork {
public:
    static constexpr std::size_t kHeaderSize = 12;

    void BeginWrite(RVNetworkMessageType messageType) override;
    void AddInt(std::int32_t i) override;
    void AddFloat(float f) override;
    void AddString(const std::string& s) override;
    void AddBool(bool b) override;
    void EndWrite() override;
    void BeginRead() override;
    std::int32_t GetInt() override;
    float GetFloat() override;
    std::optional<std::string> GetString() override;
    bool GetBool() override;
    glm::vec3 GetVector3() override;
    void EndRead() override;
    void ClearBuffers() override;
    void SetOnOverflow(bool o) override { onOverflow = o; }
    bool HasData() override { return readBuffer.cursor < readBuffer.length; }

    // Stores one arriving byte array (one or more whole frames) and tells the listeners.
    // Frames whose length field is impossible are dropped with a log line, as is everything
    // after them in the array, since nothing says where the next frame would start.
    void StoreArrivingFrame(std::span<const std::uint8_t> arrived);

    // The frame last written, as it goes on the wire; empty when its writing failed.
    std::vector<std::uint8_t> WrittenFrame() const;

    const RVNetworkBuffer& receiveBuffer() const { return readBuffer; }
    std::int32_t currentFrameLength() const { return curMessageLength; }

protected:
    // Empties both buffers; the transports call it from Init().
    void InitBuffers() { ClearBuffers(); }
    bool writeFailed() const { return writeFailed_; }

    RVNetworkBuffer readBuffer;
    RVNetworkBuffer writeBuffer;
    bool onOverflow = false;
    std::int64_t beginPosition = 0;
    std::int32_t curMessageLength = 0;
    std::int64_t curMessageReadPos = 0;

private:
    void Write(const void* src, std::size_t n);
    void Read(void* dst, std::size_t n);
    std::size_t FrameEnd() const;

    bool writeFailed_ = false;
    bool reading_ = false;
};
