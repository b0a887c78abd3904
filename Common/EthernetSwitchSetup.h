#pragma once

// The rack's on-board Ethernet switch, through its management registers:
// the constructor sets register 1 of the switch's device 0x16 and reads it
// back, and the engine box enables the switch port of a port-B slot whose
// card uses it. Made only when the board's device is open; not registered,
// so it writes on the thread that builds the engine box, under no lock of its
// own (the USB manager's lock guards nothing here: the box is being built).
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cEthernetSwitchSetup : public cUSBDriverBase
{
public:
    static constexpr size_t kRequestLength = 8;
    static constexpr size_t kAnswerLength = 2;
    // Switch modes in which the port-B ports can be switched.
    static constexpr ULONG kDefaultSwitchMode = 1;

    explicit cEthernetSwitchSetup(cUSBManager* usb);

    bool USBSetup() override { return false; }
    void USBReturn() override;

    // A clause-22 management command: busy, the operation (1 write, 2 read), the device and the register.
    static UWORD SMICommand(bool write, UBYTE device, UBYTE reg);
    bool ReadWriteGSwitchSMI(UWORD data, UWORD command);
    bool ReadWriteGSwitchSMIPhy(UWORD data, UWORD phyCommand);
    // Virtual so that a test can watch what a card asks of the switch.
    virtual void SetPortEnabledState(UBYTE port, bool enabled);
    // What was last asked for a port-B slot's port (0 or 1), whether or not the switch mode let it move.
    bool GetPortEnabledState(UBYTE port) const;

    void SetSwitchMode(ULONG mode) { mSwitchMode = mode; }
    ULONG GetSwitchMode() const { return mSwitchMode; }
    ULONG GetReplyState() const { return mReplyState; }
    // The last 2-byte answer read, high byte first; 0 before any.
    UWORD GetLastAnswer() const { return mLastAnswer; }

private:
    void ReadAnswer();

    ULONG mSwitchMode = kDefaultSwitchMode;
    static constexpr UBYTE kPorts = 2;
    std::atomic<bool> mPortEnabled[kPorts] = {{false}, {false}};
    ULONG mReplyState = 1;
    UWORD mLastAnswer = 0;
};
