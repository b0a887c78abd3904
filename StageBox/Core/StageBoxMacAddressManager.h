#pragma once

// The processing board's MAC address: read once, in the constructor, and
// reported to the event log; 0 without a device file. It reaches the board
// through its USB manager but takes no part in transfer cycles. Created by the
// engine box on its thread under the message-poll lock (the read happens
// there), read afterwards by the audio core; no lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cUSBManager;

class cStageBoxMacAddressManager : public cUSBDriverBase
{
public:
    static constexpr UBYTE kCommand = 0x14;
    static constexpr UBYTE kRequestLength = 3;
    static constexpr UBYTE kAnswerLength = 6;

    explicit cStageBoxMacAddressManager(cUSBManager* usb);
    ~cStageBoxMacAddressManager() override;

    bool USBSetup() override { return false; }

    // 48 bits; the first byte the board answers is the least significant.
    ULONGLONG GetMacAddress() const { return mMacAddress; }
    // "11:22:33:44:55:66", most significant byte first.
    static QString FormatMacAddress(ULONGLONG address);

private:
    void ReadMacAddress();

    ULONGLONG mMacAddress = 0;
};
