#pragma once

// The router driver of a card's routing FPGA: its channel map and sequence
// memory. Registered with its USB manager; it writes no transaction of its
// own (USBSetup answers false), and keeps the last value written to each
// channel-map entry so that its owner's map can be read back. Used by its
// owner's cycle under the USB manager's lock; no lock of its own.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <vector>

class cFPGARouterUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 32;

    cFPGARouterUSBDriver(cUSBManager* usb, UWORD mapSize, UBYTE device, UBYTE secondDevice, UWORD baseAddress,
                         bool extendedHeader, UBYTE spare);
    ~cFPGARouterUSBDriver() override;

    bool USBSetup() override { return false; }

    void UpdateSequenceRAM(const UWORD* sequence);
    // An index beyond the map is traced and ignored.
    void WriteChannelMap(UWORD index, ULONG value);

    UWORD GetMapSize() const { return mMapSize; }
    UWORD GetHeaderLength() const { return mExtendedHeader ? 5 : 4; }
    UWORD GetBaseAddress() const { return mBaseAddress; }
    UBYTE GetDevice() const { return mDevice; }
    // The last value written to an entry; 0 for one never written or beyond the map.
    ULONG GetChannelMapValue(UWORD index) const;
    ULONG GetChannelMapWrites() const { return mWrites; }

private:
    UWORD mMapSize;
    UBYTE mDevice;
    UWORD mBaseAddress;
    bool mExtendedHeader;
    std::vector<ULONG> mChannelMap;
    ULONG mWrites = 0;
};
