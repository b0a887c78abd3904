#pragma once

// The expander link over a port-B slot's link card (a gigabit RUV or a KQ
// link card): message traffic, the link's local status and its resets, run
// only while the slot's card allows external transactions. On a gigabit
// card the link starts with traffic at 0x0900 / 0x0A00; on any other it
// starts with a transmit reset and uses 0x0700 / 0x0800. The cycle runs on
// the USB thread under the USB manager's lock; the link state is touched
// only there. Created and destroyed under the message-poll lock.
#include "Common/KessrinDriverBase.h"
#include "JVNet/Core/Types.h"

class cPortBPlusManager;

class cPortBPlusKessrinDriverBase : public cKessrinDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 33;
    static constexpr UBYTE kKickInterval = 1;
    enum eLinkState : SLONG
    {
        LINK_MESSAGES = 0,
        LINK_LOCAL_STATUS = 1,
        LINK_RESET_RX = 2,
        LINK_RESET_TX = 3,
    };
    static constexpr UWORD kGigabitTransmitBuffer = 0x0900;
    static constexpr UWORD kGigabitReceiveStatus = 0x0A00;
    static constexpr UWORD kTransmitBuffer = 0x0700;
    static constexpr UWORD kReceiveStatus = 0x0800;
    static constexpr UWORD kResetRxBase = 0x0200;
    static constexpr UWORD kResetTxBase = 0x0100;

    cPortBPlusKessrinDriverBase(cUSBManager* usb, const char* name, cNonVolatileStorageManager& storage,
                                UBYTE unitNumber, UBYTE slotIndex, cPortBPlusManager* manager);
    ~cPortBPlusKessrinDriverBase() override;

    bool USBSetup() override;
    void USBReturn() override;
    bool IsGigaRUVLinkUp(UBYTE link) override;
    bool GetRedundantModeEnabled() override;
    bool UsesGigabitHubLink() override { return mGigabitLink; }
    // False without a manager or a card driver in the slot; otherwise what the card allows.
    virtual bool IsTransactionAllowed();

    UBYTE GetSlotIndex() const { return mSlotIndex; }
    SLONG GetLinkState() const { return mLinkState; }
    SLONG GetLocalStatusStep() const { return mLocalStatusStep; }
    UWORD GetTransmitBufferAddress() const { return mTransmitBufferAddress; }
    UWORD GetReceiveStatusAddress() const { return mReceiveStatusAddress; }

protected:
    // Attaches the device manager and registers with the USB manager, once.
    void Initialised();
    // Leaves the USB manager; the destructor does it when the subclass has not.
    void LeaveUSBManager();
    cPortBPlusManager* GetPortBManager() const { return mManager; }

private:
    bool LocalStatusRead();
    void LocalStatusReply(const UBYTE* bytes, UBYTE count);

    UBYTE mSlotIndex;
    cPortBPlusManager* mManager;
    SLONG mLinkState = LINK_RESET_TX;
    SLONG mLocalStatusStep = 0;
    bool mGigabitLink = false;
    bool mRegistered = false;
};
