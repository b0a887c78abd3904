#pragma once

// The channel map and sequence memory of a routing FPGA (the port-B MADI
// card's). Its cycle does not transact here: a map entry is range-checked
// and the sequence table is split into its transfers, whose positions
// advance without data reaching a device. Called on the syscall thread.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <vector>

namespace RouterStructures
{
struct sCoeffRAM;
}

class cFPGARouterUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UWORD kTransferBytes = 512;
    static constexpr UWORD kMiddleWords = 256;

    cFPGARouterUSBDriver(cUSBManager* usb, UWORD mapSize, UBYTE firstDevice, UBYTE secondDevice, UWORD baseAddress,
                         bool extendedHeader, UBYTE extra);
    ~cFPGARouterUSBDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override {}

    void WriteChannelMap(UWORD index, ULONG entry);
    void UpdateSequenceRAM(const UWORD* table);
    void RunTransaction(UBYTE*, UWORD) {}
    void WriteCoeffRAM(UWORD, RouterStructures::sCoeffRAM const*) {}

    UWORD GetMapSize() const { return mMapSize; }
    UWORD GetHeaderLength() const { return mHeaderLength; }
    bool GetMoreToSend() const { return mMoreToSend; }
    // The words each transfer of the last sequence update carried, first to last.
    const std::vector<UWORD>& GetLastTransferWords() const { return mTransferWords; }
    UBYTE GetFirstDevice() const { return mFirstDevice; }
    UBYTE GetDevice() const { return mFirstDevice; }
    // The last entry written at each index, and how many writes were taken: the device is not written yet.
    ULONG GetChannelMapValue(UWORD index) const { return index < mChannelMap.size() ? mChannelMap[index] : 0; }
    ULONG GetChannelMapWrites() const { return mChannelMapWrites; }
    UBYTE GetSecondDevice() const { return mSecondDevice; }
    UWORD GetBaseAddress() const { return mBaseAddress; }
    bool GetExtendedHeader() const { return mExtendedHeader; }
    UBYTE GetExtra() const { return mExtra; }

private:
    UWORD UpdateSequenceRAMStart(const UWORD* table);
    UWORD UpdateSequenceRAMMiddle(const UWORD* table, UWORD position);
    UWORD UpdateSequenceRAMEnd(const UWORD* table, UWORD position);

    UWORD mMapSize;
    UBYTE mFirstDevice;
    UBYTE mSecondDevice;
    UWORD mBaseAddress;
    bool mExtendedHeader;
    UBYTE mExtra;
    UWORD mHeaderLength;
    bool mMoreToSend = false;
    std::vector<UWORD> mTransferWords;
    std::vector<ULONG> mChannelMap;
    ULONG mChannelMapWrites = 0;
};
