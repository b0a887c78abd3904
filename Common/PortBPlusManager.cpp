/*
 * The constructor does most of the work in a fixed order: it lowers the build pin, settles
 * mNewHardware, reads the card IDs from the settings, builds the drivers slot by slot, raises the
 * pin and publishes the IDs. ReadCardIDs fills mCardIDs, and BuildCard turns an entry into a
 * driver through kCardRows and keeps it in mDrivers under the same index. Later queries look into
 * those two vectors by manager-relative slot, and a slot without a driver gets a neutral answer
 * such as null, 0 or false.
 */
#include "Common/PortBPlusManager.h"

#include "Common/Misc/Settings.h"
#include "Common/OptionCardDiscoveryNetObject.h"
#include "Common/PendrixHardwareDiscovery.h"
#include "Common/OptionCardDriverBase.h"
#include "Common/PortBAdapter.h"
#include "Common/PortBNetworkCards.h"
#include "Common/PortBPlusAesXlr.h"
#include "Common/PortBPlusDigiOutModeShowHelper.h"
#include "Common/PortBPlusKQ.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
std::unique_ptr<cOptionCardDriverBase> BuildWaves3(const cPortBPlusManager::sCardContext& c)
{
    return std::make_unique<cPortBPlusWaves3>(c.mUSB, c.mProgrammingDevice, c.mCardDevice);
}

std::unique_ptr<cOptionCardDriverBase> BuildAdapter(const cPortBPlusManager::sCardContext& c)
{
    return std::make_unique<cPortBAdapter>(c.mUSB, c.mProgrammingDevice, c.mCardDevice, c.mPortIndex);
}

std::unique_ptr<cOptionCardDriverBase> BuildKQ(const cPortBPlusManager::sCardContext& c)
{
    return std::make_unique<cPortBPlusKQ>(c.mUSB, c.mProgrammingDevice, c.mCardDevice);
}

std::unique_ptr<cOptionCardDriverBase> BuildAesXlr(const cPortBPlusManager::sCardContext& c)
{
    return std::make_unique<cPortBPlusAesXlr>(c.mUSB, c.mProgrammingDevice, c.mCardDevice, c.mNewHardware);
}

std::unique_ptr<cOptionCardDriverBase> BuildNetworkCard(const cPortBPlusManager::sCardContext& c)
{
    // The first slot index is worked back from the context, whose port index is first slot plus
    // slot: with a first slot of 2, slot 1 has port index 3, and 3 - 1 gives 2 again.
    return CreatePortBNetworkCard(c.mCardID, c.mUSB, c.mProgrammingDevice, c.mCardDevice, c.mSlot,
                                  UBYTE(c.mPortIndex - c.mSlot), c.mEthernetSwitchSetup, c.mSocketType);
}

// Searched by value, so the rows may stand in any order as long as no ID appears twice. IDs 28 to
// 31 must stay with BuildAesXlr, 24 with BuildAdapter and 27 with BuildKQ: other methods cast a
// driver to its class on the strength of the ID alone.
constexpr cPortBPlusManager::sCardRow kCardRows[] = {
    {cPortBPlusManager::CARD_ID_GIGA_RUV, &BuildNetworkCard},
    {cPortBPlusManager::CARD_ID_WAVES3, &BuildWaves3},
    {cPortBPlusManager::CARD_ID_ADAPTER, &BuildAdapter},
    {cPortBPlusManager::CARD_ID_GIGA_RUV_2, &BuildNetworkCard},
    {cPortBPlusManager::CARD_ID_MADI_MK2, &BuildNetworkCard},
    {cPortBPlusManager::CARD_ID_KQ_LINK, &BuildKQ},
    {28, &BuildAesXlr},
    {29, &BuildAesXlr},
    {30, &BuildAesXlr},
    {31, &BuildAesXlr},
    {32, &BuildNetworkCard},
    {34, &BuildNetworkCard},
    {36, &BuildNetworkCard},
    {38, &BuildNetworkCard},
    {40, &BuildNetworkCard},
    {42, &BuildNetworkCard},
    {44, &BuildNetworkCard},
    {45, &BuildNetworkCard},
};

// An older card's ID (2 to 15) stands for the adapter that carries it.
UBYTE StoredCardID(uint value)
{
    // 15 (0x0F) becomes 24, while 16 stays 16 and finds no row in the table. 0 and 1 pass through
    // unchanged too.
    return value >= 2 && value <= 15 ? UBYTE(cPortBPlusManager::CARD_ID_ADAPTER) : UBYTE(value);
}
} // namespace

cPortBPlusManager::tCardBuilder cPortBPlusManager::FindCardBuilder(UBYTE cardID)
{
    for (const sCardRow& row : kCardRows)
    {
        if (row.mCardID == cardID)
        {
            return row.mBuild;
        }
    }
    return nullptr;
}

cPortBPlusManager::cPortBPlusManager(cUSBManager* usb, UBYTE numberOfSlots, UBYTE firstSlotIndex, UBYTE, UBYTE releasePin,
                                     UBYTE programmingDevice0, UBYTE cardDevice0, UBYTE programmingDevice1,
                                     UBYTE cardDevice1, UBYTE buildPin, const char* discoveryName,
                                     cEthernetSwitchSetup* ethernetSwitchSetup, cPortBSocketType** socketTypes)
    : cUSBDriverBase(usb), mFirstSlotIndex(firstSlotIndex), mReleasePin(releasePin),
      mProgrammingDevices{programmingDevice0, programmingDevice1}, mCardDevices{cardDevice0, cardDevice1},
      mBuildPin(buildPin), mEthernetSwitchSetup(ethernetSwitchSetup)
{
    // The per-slot arrays hold kMaximumSlots entries, so a larger count is cut to 2 before
    // anything is indexed by slot.
    if (numberOfSlots > kMaximumSlots)
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(numberOfSlots));
        numberOfSlots = kMaximumSlots;
    }
    // The pin stays low while the cards are built and goes high once the last BuildCard has
    // returned.
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(mBuildPin, false);
    }
    // Settled first, because the show helper and the card contexts take this flag.
    mNewHardware = IsNewHardware();
    mShowHelper = std::make_unique<cPortBPlusDigiOutModeShowHelper>(mNewHardware);
    // A slot that gets no ID from the settings keeps 0, which has no row in the table, so it ends
    // up without a driver.
    mCardIDs.assign(numberOfSlots, 0);
    mDrivers.resize(numberOfSlots);
    // Without an array the pointers keep their null initialisers, and the cards are built with a
    // null socket type.
    for (UBYTE slot = 0; slot < numberOfSlots && socketTypes != nullptr; ++slot)
    {
        mSocketTypes[slot] = socketTypes[slot];
    }
    AddDriver(kUSBAddress, 0, USB_DRIVER_PORT_B_PLUS_MANAGER);
    USBStart();
    ReadCardIDs();
    for (UBYTE slot = 0; slot < numberOfSlots; ++slot)
    {
        BuildCard(slot);
    }
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(mBuildPin, true);
    }
    // Discovery is told the card inside an adapter, whereas mCardIDs keeps 24, so GetCardID goes
    // on naming the adapter. The cast holds because BuildAdapter alone builds ID 24.
    std::vector<UBYTE> reported = mCardIDs;
    for (UBYTE slot = 0; slot < numberOfSlots; ++slot)
    {
        if (reported[slot] == CARD_ID_ADAPTER && mDrivers[slot] != nullptr)
        {
            reported[slot] = static_cast<cPortBAdapter*>(mDrivers[slot].get())->GetInnerCardID();
        }
    }
    mDiscovery =
        std::make_unique<cOptionCardDiscoveryNetObject>(discoveryName, numberOfSlots, mFirstSlotIndex, reported.data());
}

// The drivers go first, while the USB registration still stands; the release pin is raised after
// the helper and the discovery object are gone, and RemoveDriver comes last.
cPortBPlusManager::~cPortBPlusManager()
{
    for (std::unique_ptr<cOptionCardDriverBase>& driver : mDrivers)
    {
        driver.reset();
    }
    mShowHelper.reset();
    mDiscovery.reset();
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(mReleasePin, true);
    }
    RemoveDriver();
}

bool cPortBPlusManager::IsNewHardware() const
{
    if (mDeviceFile == nullptr)
    {
        return false;
    }
    // Each query uses a fresh discovery object, and the second is made only when the first did not
    // give kHardwareID30.
    if (cPendrixHardwareDiscovery(mManager).GetHardwareIdentifier() == cPendrixHardwareDiscovery::kHardwareID30)
    {
        return true;
    }
    return cPendrixHardwareDiscovery(mManager).GetHardwareIdentifier() == cPendrixHardwareDiscovery::kHardwareID21;
}

void cPortBPlusManager::ReadCardIDs()
{
    const QStringList entries = nSettings::ReadOptionCards(
        mFirstSlotIndex != 0 ? nSettings::kSurfaceOptionCardsKey : nSettings::kPendrixOptionCardsKey);
    // The shorter of the two lengths ends the loop: slots without an entry keep ID 0, and surplus
    // entries are ignored.
    for (int slot = 0; slot < int(mCardIDs.size()) && slot < entries.size(); ++slot)
    {
        bool parsed = false;
        // Entries are read in base 16 even without a 0x prefix: "18" is 24, the adapter, and not
        // 18.
        const uint value = entries[slot].trimmed().toUInt(&parsed, 16);
        if (!parsed)
        {
            DEBUG_ERR_TRACE("Port B slot %d: card ID \"%s\" is not hexadecimal", slot,
                            entries[slot].left(16).toLatin1().constData());
            continue;
        }
        // Only the low byte counts: "11B" is 0x11B, masked to 0x1B, which is 27, the KQ link card.
        mCardIDs[size_t(slot)] = StoredCardID(value & 0xFF);
    }
}

// Runs once per slot from the constructor, after ReadCardIDs. An empty slot, an ID without a row
// and a builder that returns null each end it early, leaving the driver null and the output not
// enabled.
void cPortBPlusManager::BuildCard(UBYTE slot)
{
    const UBYTE cardID = mCardIDs[slot];
    if (cardID == CARD_ID_EMPTY)
    {
        return;
    }
    const tCardBuilder build = FindCardBuilder(cardID);
    if (build == nullptr)
    {
        if (mDeviceFile != nullptr)
        {
            DEBUG_ERR_TRACE("Invalid mOptionCardId = 0x%X", unsigned(cardID));
        }
        return;
    }
    // Filled by position, so the order must follow the members of sCardContext. Several neighbours
    // are bytes, and the compiler would accept two of them swapped.
    const sCardContext context{mManager,
                               mProgrammingDevices[slot],
                               mCardDevices[slot],
                               slot,
                               UBYTE(mFirstSlotIndex + slot),
                               cardID,
                               mNewHardware,
                               mEthernetSwitchSetup,
                               mSocketTypes[slot]};
    mDrivers[slot] = build(context);
    if (mDrivers[slot] == nullptr)
    {
        return;
    }
    EnableOE(slot);
    USBStart();
    mDrivers[slot]->SetupCard();
    // The same range as the BuildAesXlr rows, which is what makes the cast valid. A further
    // AES/XLR ID needs both a row and a place in this range, or the show helper is not told of the
    // card.
    if (cardID >= 28 && cardID <= 31)
    {
        mShowHelper->RegisterCard(slot, static_cast<cPortBPlusAesXlr*>(mDrivers[slot].get()));
    }
}

bool cPortBPlusManager::USBSetup()
{
    // The pin is lowered only between the presence reply and the end of the pin step, two points
    // that USBReturn marks with its flags.
    if (mDeviceFile != nullptr && !mPresenceReplyPending && mPinStepPending && mManager != nullptr)
    {
        mManager->USBSetPortPin(mReleasePin, false);
    }
    return false;
}

// Never reached while USBSetup writes no request; kept for the replies the slots would give.
void cPortBPlusManager::USBReturn()
{
    // One call handles one reply and moves one step on: presence, pin step, skipped reply, output
    // enable write, then card IDs a byte at a time. The order of the tests sets this sequence.
    UBYTE bytes[2] = {};
    if (mPresenceReplyPending)
    {
        if (mDeviceFile != nullptr && std::fread(bytes, 1, 2, mDeviceFile) == 2)
        {
            // One byte carries both parts: 0xAD gives 0x15 (21) from the upper five bits and 5
            // from the lower three.
            mPresenceHigh = UBYTE(bytes[0] >> 3);
            mPresenceLow = UBYTE(bytes[0] & 0x07);
        }
        // Cleared even after a short read, so the sequence moves on with the presence values
        // unchanged.
        mPresenceReplyPending = false;
        mPinStepPending = true;
    }
    else if (mPinStepPending)
    {
        mPinStepPending = false;
        // The pins settle while the next reply is skipped; nothing waits under the USB manager's lock.
        mSkipOneReply = true;
    }
    else if (mSkipOneReply)
    {
        mSkipOneReply = false;
    }
    else if (mOEWritePending)
    {
        mOEWritePending = false;
    }
    else if (mDeviceFile != nullptr && mNumberOfIDsRead < mCardIDs.size() &&
             std::fread(bytes, 1, 1, mDeviceFile) == 1)
    {
        // Six bits hold the ID, so a byte of 0xFF becomes 63, CARD_ID_EMPTY.
        mCardIDs[mNumberOfIDsRead++] = UBYTE(bytes[0] & 0x3F);
    }
}

UBYTE cPortBPlusManager::GetCardID(UBYTE slot) const
{
    if (slot >= mCardIDs.size())
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber");
        return 0;
    }
    return mCardIDs[slot];
}

cOptionCardDriverBase* cPortBPlusManager::GetCardDriver(UBYTE slot) const
{
    // The driver stays owned by mDrivers; callers only borrow the pointer.
    return slot < mDrivers.size() ? mDrivers[slot].get() : nullptr;
}

UBYTE cPortBPlusManager::GetHardwareFailure() const
{
    for (const std::unique_ptr<cOptionCardDriverBase>& driver : mDrivers)
    {
        if (driver != nullptr && driver->GetHardwareFailure() != 0)
        {
            return UBYTE(driver->GetHardwareFailure());
        }
    }
    return 0;
}

void cPortBPlusManager::EnableOE(UBYTE slot)
{
    if (slot <= 2)
    {
        // A cleared bit means enabled: from 0x70, slot 0 gives 0x60, and slot 1 after it gives
        // 0x40.
        mOutputEnable = UBYTE(mOutputEnable & ~(0x10u << slot));
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(slot));
    }
    mOEWritePending = true;
    USBStart();
}

bool cPortBPlusManager::IsSPITransactionAllowed(UBYTE slot) const
{
    cOptionCardDriverBase* driver = GetCardDriver(slot);
    // A slot with no driver, or one beyond the manager's, refuses the transaction.
    return driver != nullptr && driver->IsExternalSPITransactionAllowed();
}

void cPortBPlusManager::SetRecallFilter(UBYTE slot, bool filter)
{
    // Without a driver the setting is dropped, not kept for later.
    if (cOptionCardDriverBase* driver = GetCardDriver(slot))
    {
        driver->SetRecallFilter(filter);
    }
}

void cPortBPlusManager::CreateNetObjects(cNonVolatileStorageManager& storage)
{
    for (size_t slot = 0; slot < mDrivers.size(); ++slot)
    {
        if (mDrivers[slot] != nullptr)
        {
            mDrivers[slot]->CreateNetObjects(storage, UBYTE(mFirstSlotIndex + slot));
        }
    }
}

bool cPortBPlusManager::GetKqRedundantMode(UBYTE slot) const
{
    // The ID is tested before the cast below, since only BuildKQ makes the driver for ID 27.
    if (slot >= mCardIDs.size() || mCardIDs[slot] != CARD_ID_KQ_LINK || mDrivers[slot] == nullptr)
    {
        return false;
    }
    return static_cast<const cPortBPlusKQ*>(mDrivers[slot].get())->GetRedundant();
}
