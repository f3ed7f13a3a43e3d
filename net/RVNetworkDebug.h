#pragma once
// A loopback channel for trying out message code by hand: Send() copies what was written into
// its own receive buffer. Its frames have no length or version, only a running index and the
// type, and it never reports data, so PollMessage does not read from it.
#include "net/RVNetworkBuffered.h"

class RVNetworkDebug : public RVNetwork {
public:
    RVNetworkDebug() = default;

    void BeginWrite(RVNetworkMessageType messageType) override;
    void AddInt(std::int32_t i) override { Put(&i, 4); }
    void AddFloat(float f) override { Put(&f, 4); }
    void EndWrite() override {}
    using RVNetwork::Send;
    void Send() override { readBuffer_ = writeBuffer_; }
    void BeginRead() override { readBuffer_.cursor = 0; }
    std::int32_t GetInt() override;
    float GetFloat() override;
    glm::vec3 GetVector3() override;

    const RVNetworkBuffer& receiveBuffer() const { return readBuffer_; }

private:
    void Put(const void* src, std::size_t n);
    void Take(void* dst, std::size_t n);

    RVNetworkBuffer readBuffer_;
    RVNetworkBuffer writeBuffer_;
};
