/*
 * Keeps a channel map in memory and works out how a sequence table of the map's size is cut into
 * transfers. An update runs a start step, middle steps as needed and an end step, which share
 * mMoreToSend and hand the table position on to one another.
 */
#include "Common/FPGARouterUSBDriver.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr UBYTE kPriority = 32;
} // namespace

cFPGARouterUSBDriver::cFPGARouterUSBDriver(cUSBManager* usb, UWORD mapSize, UBYTE firstDevice, UBYTE secondDevice,
                                           UWORD baseAddress, bool extendedHeader, UBYTE extra)
    : cUSBDriverBase(usb), mMapSize(mapSize), mFirstDevice(firstDevice), mSecondDevice(secondDevice),
      mBaseAddress(baseAddress), mExtendedHeader(extendedHeader), mExtra(extra),
      mHeaderLength(extendedHeader ? 5 : 4), mChannelMap(mapSize, 0)
{
    AddDriver(kPriority, 0, USB_DRIVER_FPGA_ROUTER);
}

cFPGARouterUSBDriver::~cFPGARouterUSBDriver()
{
    RemoveDriver();
}

void cFPGARouterUSBDriver::WriteChannelMap(UWORD index, ULONG entry)
{
    if (index >= mMapSize)
    {
        DEBUG_ERR_TRACE("WriteChannelMap Index %d out of range.", int(index));
        return;
    }
    mChannelMap[index] = entry;
    ++mChannelMapWrites;
}

void cFPGARouterUSBDriver::UpdateSequenceRAM(const UWORD* table)
{
    mTransferWords.clear();
    if (table == nullptr || mMapSize == 0)
    {
        return;
    }
    UWORD position = UpdateSequenceRAMStart(table);
    // The strict comparison leaves a last block of exactly 256 words to the end step, which so
    // carries 1 to 256 words. With 1024 words and a 4-byte header the transfers are 254, 256, 256,
    // 256 and 2.
    while (mMoreToSend && mMapSize - position > kMiddleWords)
    {
        position = UpdateSequenceRAMMiddle(table, position);
    }
    if (mMoreToSend)
    {
        UpdateSequenceRAMEnd(table, position);
    }
}

UWORD cFPGARouterUSBDriver::UpdateSequenceRAMStart(const UWORD*)
{
    // Only the first transfer gives up room to the header: 254 words fit behind 4 bytes, 253
    // behind 5, with one byte left over.
    const UWORD fit = UWORD((kTransferBytes - mHeaderLength) / 2);
    const UWORD words = std::min(fit, mMapSize);
    mTransferWords.push_back(words);
    mMoreToSend = words < mMapSize;
    return words;
}

UWORD cFPGARouterUSBDriver::UpdateSequenceRAMMiddle(const UWORD*, UWORD position)
{
    mTransferWords.push_back(kMiddleWords);
    return UWORD(position + kMiddleWords);
}

UWORD cFPGARouterUSBDriver::UpdateSequenceRAMEnd(const UWORD*, UWORD position)
{
    const UWORD words = UWORD(mMapSize - position);
    mTransferWords.push_back(words);
    mMoreToSend = false;
    return mMapSize;
}
