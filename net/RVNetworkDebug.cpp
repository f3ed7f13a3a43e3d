/*
 * Writes values into one buffer and reads them back from another. BeginRead only rewinds to the
 * start, so the reader must take the index and the type itself with two GetInt calls before the
 * payload.
 */
#include "net/RVNetworkDebug.h"

#include <cstring>

void RVNetworkDebug::BeginWrite(RVNetworkMessageType messageType) {
    writeBuffer_.Clear();
    AddInt(NextIndex());
    AddInt(static_cast<std::int32_t>(messageType));
}

void RVNetworkDebug::Put(const void* src, std::size_t n) {
    if (writeBuffer_.cursor + n > RVNetworkBuffer::kCapacity)
        throw RVNetworkError("a frame cannot be longer than 1024 bytes");
    std::memcpy(writeBuffer_.bytes.data() + writeBuffer_.cursor, src, n);
    writeBuffer_.cursor += n;
    writeBuffer_.length = std::max(writeBuffer_.length, writeBuffer_.cursor);
}

void RVNetworkDebug::Take(void* dst, std::size_t n) {
    // Send copies the cursor along with the bytes, leaving it at the end, so reads throw here
    // until BeginRead rewinds it.
    if (readBuffer_.cursor + n > readBuffer_.length) throw RVNetworkError("read past the end of the data");
    std::memcpy(dst, readBuffer_.bytes.data() + readBuffer_.cursor, n);
    readBuffer_.cursor += n;
}

std::int32_t RVNetworkDebug::GetInt() {
    std::int32_t v;
    Take(&v, 4);
    return v;
}

float RVNetworkDebug::GetFloat() {
    float v;
    Take(&v, 4);
    return v;
}

glm::vec3 RVNetworkDebug::GetVector3() {
    glm::vec3 v;
    v.x = GetFloat();
    v.y = GetFloat();
    v.z = GetFloat();
    return v;
}
