#pragma once

// One network component identifier: the 16 bytes of a UUID in the order its
// text writes them. Ordered bytewise, which is the order of the uppercase
// UUID texts. A plain value; no owner, no lock.
#include "JVNet/Core/Types.h"

#include <array>
#include <cstring>

class CCid
{
public:
    CCid() = default;
    explicit CCid(const unsigned char* bytes) { memcpy(mBytes.data(), bytes, mBytes.size()); }
    virtual ~CCid() = default;
    CCid(const CCid&) = default;
    CCid& operator=(const CCid&) = default;

    const unsigned char* Bytes() const { return mBytes.data(); }
    unsigned char* Bytes() { return mBytes.data(); }

    bool operator==(const CCid& other) const { return mBytes == other.mBytes; }
    bool operator!=(const CCid& other) const { return mBytes != other.mBytes; }
    bool operator<(const CCid& other) const { return memcmp(mBytes.data(), other.mBytes.data(), 16) < 0; }

private:
    std::array<unsigned char, 16> mBytes{};
};
