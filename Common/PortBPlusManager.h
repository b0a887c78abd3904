#pragma once

// The port-B manager: learns the card ID of each port-B slot from the
// settings, builds the card driver for it through a table of creation
// functions, enables the slot and answers questions about the slots (card
// IDs, hardware failure, recall filters, KQ redundancy, which transactions
// are allowed) for the rest of the engine. It owns "Stagebox Option Card
// Discovery", which publishes the IDs, and the port-B output-mode show
// helper, with which it registers each AES/XLR card. A USB driver registered
// with its manager while it lives; its cycle writes no request. Created by
// the audio core under the message-poll lock and owned by it; queries on the
// syscall thread; no lock of its own.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <memory>
#include <vector>

class cEthernetSwitchSetup;
class cNonVolatileStorageManager;
class cOptionCardDiscoveryNetObject;
class cOptionCardDriverBase;
class cPortBPlusDigiOutModeShowHelper;
class cPortBSocketType;
class cUSBManager;

class cPortBPlusManager : public cUSBDriverBase
{
public:
    static constexpr const char* kStageBoxDiscoveryName = "Stagebox Option Card Discovery";
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kMaximumSlots = 2;
    static constexpr UBYTE kOutputEnableAllOff = 0x70;
    enum eCardID : UBYTE
    {
        CARD_ID_GIGA_RUV = 17,
        CARD_ID_WAVES3 = 18,
        CARD_ID_ADAPTER = 24,
        CARD_ID_GIGA_RUV_2 = 25,
        CARD_ID_MADI_MK2 = 26,
        CARD_ID_KQ_LINK = 27,
        CARD_ID_EMPTY = 63,
    };

    // What a card's creation function is given.
    struct sCardContext
    {
        cUSBManager* mUSB;
        UBYTE mProgrammingDevice;
        UBYTE mCardDevice;
        UBYTE mSlot;      // manager-relative
        UBYTE mPortIndex; // first slot index + slot
        UBYTE mCardID;
        bool mNewHardware;
        cEthernetSwitchSetup* mEthernetSwitchSetup;
        cPortBSocketType* mSocketType;
    };
    using tCardBuilder = std::unique_ptr<cOptionCardDriverBase> (*)(const sCardContext&);
    struct sCardRow
    {
        UBYTE mCardID;
        tCardBuilder mBuild;
    };
    // The builder of a card ID; null for an empty slot or an ID outside the table.
    static tCardBuilder FindCardBuilder(UBYTE cardID);

    // The engine passes 2, 0, 25, 49, 53, 26, 52, 7, 37, kStageBoxDiscoveryName, its Ethernet switch
    // set-up and its two port-B socket types (indexed by port index).
    cPortBPlusManager(cUSBManager* usb, UBYTE numberOfSlots, UBYTE firstSlotIndex, UBYTE sparePin, UBYTE releasePin,
                      UBYTE programmingDevice0, UBYTE cardDevice0, UBYTE programmingDevice1, UBYTE cardDevice1,
                      UBYTE buildPin, const char* discoveryName, cEthernetSwitchSetup* ethernetSwitchSetup,
                      cPortBSocketType** socketTypes);
    ~cPortBPlusManager() override;

    bool USBSetup() override;
    void USBReturn() override;

    // The slot's card ID (manager-relative slot); 0 and a trace for a slot beyond the manager's.
    UBYTE GetCardID(UBYTE slot) const;
    // The slot's card driver; null when none was built.
    cOptionCardDriverBase* GetCardDriver(UBYTE slot) const;
    // The first non-zero hardware failure of the card drivers in slot order, 0 when none.
    UBYTE GetHardwareFailure() const;
    // The lower three bits of the presence status, which the engine reads as the port-B presence.
    UBYTE GetPortBPresence() const { return mPresenceLow; }
    UBYTE GetOutputEnableByte() const { return mOutputEnable; }
    // Clears the slot's output-disable bit (slots 0 to 2) and starts a cycle.
    void EnableOE(UBYTE slot);
    bool IsSPITransactionAllowed(UBYTE slot) const;
    void SetRecallFilter(UBYTE slot, bool filter);
    // Each card driver's net objects, named by port index.
    void CreateNetObjects(cNonVolatileStorageManager& storage);
    // True when the slot holds a KQ link card whose redundant flag is set.
    bool GetKqRedundantMode(UBYTE slot) const;

    cOptionCardDiscoveryNetObject* GetDiscoveryNetObject() const { return mDiscovery.get(); }
    cPortBPlusDigiOutModeShowHelper* GetShowHelper() const { return mShowHelper.get(); }
    bool GetNewHardware() const { return mNewHardware; }

private:
    // With a device open: the board code is '0', or '!' when asked a second time.
    bool IsNewHardware() const;
    void ReadCardIDs();
    void BuildCard(UBYTE slot);

    UBYTE mFirstSlotIndex;
    UBYTE mReleasePin;
    UBYTE mProgrammingDevices[kMaximumSlots];
    UBYTE mCardDevices[kMaximumSlots];
    UBYTE mBuildPin;
    UBYTE mPresenceHigh = 0;
    UBYTE mPresenceLow = 0;
    std::vector<UBYTE> mCardIDs;
    std::vector<std::unique_ptr<cOptionCardDriverBase>> mDrivers;
    std::unique_ptr<cOptionCardDiscoveryNetObject> mDiscovery;
    std::unique_ptr<cPortBPlusDigiOutModeShowHelper> mShowHelper;
    cEthernetSwitchSetup* mEthernetSwitchSetup;
    cPortBSocketType* mSocketTypes[kMaximumSlots] = {};
    bool mPresenceReplyPending = true;
    bool mPinStepPending = false;
    bool mSkipOneReply = false;
    bool mOEWritePending = false;
    UBYTE mOutputEnable = kOutputEnableAllOff;
    UBYTE mNumberOfIDsRead = 0;
    bool mNewHardware = false;
};
