#pragma once

// The words the FPGA cores behind the engine board's SPI interface are driven
// with: a data word of which a transfer sends the low 1 to 8 bytes, and a word
// with its address. Plain values for any thread.
#include "JVNet/Core/Types.h"

namespace FPGAControlBus
{
struct sDataWord
{
    ULONGLONG mValue = 0;
};
static_assert(sizeof(sDataWord) == 8, "program images are arrays of 8-byte words");

struct sAddressDataPair
{
    sDataWord mData;
    UWORD mAddress = 0;
};

// Words for consecutive addresses from mAddress on; the words are not owned.
struct sAddressDataBlockPair
{
    const sDataWord* mWords = nullptr;
    UWORD mAddress = 0;
    UWORD mCount = 0;
};
} // namespace FPGAControlBus
