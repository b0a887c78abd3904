/*
 * Runs a link card's traffic one USB transaction at a time. USBSetup starts the transaction that
 * mLinkState selects, and USBReturn takes its reply and picks the next state. Messages are the
 * resting state; a request flag diverts the link into a short series of status reads, which ends
 * back in messages or, on reported errors, in a receive reset first. Subclasses call Initialised
 * to join the USB cycle.
 */
#include "Common/PortBPlusKessrinDriverBase.h"

#include "Common/KessrinNetObject.h"
#include "Common/OptionCardDriverBase.h"
#include "Common/PortBPlusManager.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
struct sLocalStatusRead
{
    UWORD mAddress;
    UBYTE mLength;
};
// Indexed by mLocalStatusStep, in the order the reads are made. A gigabit link stops after the
// second entry.
constexpr sLocalStatusRead kLocalStatusReads[] = {{0x0100, 1}, {0x0205, 3}, {0x0600, 3}};
constexpr UBYTE kMaximumReply = 80;

bool IsGigabitCard(UBYTE cardID)
{
    return cardID == cPortBPlusManager::CARD_ID_GIGA_RUV || cardID == cPortBPlusManager::CARD_ID_GIGA_RUV_2;
}
} // namespace

cPortBPlusKessrinDriverBase::cPortBPlusKessrinDriverBase(cUSBManager* usb, const char* name,
                                                         cNonVolatileStorageManager& storage, UBYTE unitNumber,
                                                         UBYTE slotIndex, cPortBPlusManager* manager)
    : cKessrinDriverBase(usb, name, storage, unitNumber), mSlotIndex(slotIndex), mManager(manager)
{
    // The card ID is sampled once. No later method reads it again, so mGigabitLink stays as set
    // here.
    const UBYTE cardID = mManager != nullptr ? mManager->GetCardID(mSlotIndex) : 0;
    mGigabitLink = IsGigabitCard(cardID);
    mTransmitBufferAddress = mGigabitLink ? kGigabitTransmitBuffer : kTransmitBuffer;
    mReceiveStatusAddress = mGigabitLink ? kGigabitReceiveStatus : kReceiveStatus;
    mLinkState = mGigabitLink ? LINK_MESSAGES : LINK_RESET_TX;
}

cPortBPlusKessrinDriverBase::~cPortBPlusKessrinDriverBase()
{
    LeaveUSBManager();
}

void cPortBPlusKessrinDriverBase::LeaveUSBManager()
{
    // mRegistered makes this harmless to repeat: a subclass may leave early and the destructor's
    // call then does nothing.
    if (mRegistered)
    {
        RemoveDriver();
        mRegistered = false;
    }
}

void cPortBPlusKessrinDriverBase::Initialised()
{
    // The parent is set before registration, so a cycle that starts right after AddDriver already
    // finds it in place.
    GetDeviceManager()->SetParent(this);
    if (!mRegistered)
    {
        AddDriver(kUSBAddress, kKickInterval, USB_DRIVER_PORT_B_PLUS_KESSRIN);
        mRegistered = true;
    }
}

bool cPortBPlusKessrinDriverBase::IsTransactionAllowed()
{
    // A gigabit card allows them only while its applied transmit format is 2.
    return mManager != nullptr && mManager->IsSPITransactionAllowed(mSlotIndex);
}

bool cPortBPlusKessrinDriverBase::IsGigaRUVLinkUp(UBYTE link)
{
    if (!mGigabitLink || mManager == nullptr)
    {
        return false;
    }
    if (link > 1)
    {
        DEBUG_ERR_TRACE("Invalid LinkNumber %d", int(link));
        return false;
    }
    // The clock-control register lives on the gigabit card, whose driver the slot does not hold yet.
    return false;
}

bool cPortBPlusKessrinDriverBase::GetRedundantModeEnabled()
{
    return mManager != nullptr && mManager->GetKqRedundantMode(mSlotIndex);
}

bool cPortBPlusKessrinDriverBase::USBSetup()
{
    // While the card refuses, state and step stay untouched, so an interrupted status series
    // resumes at the same read.
    if (!IsTransactionAllowed())
    {
        return false;
    }
    switch (mLinkState)
    {
    case LINK_MESSAGES:
    {
        // The kick is read and cleared before the message is set up, so a kick raised during the
        // setup survives for the next cycle.
        const bool kicked = GetKick();
        ClearKick();
        return GetDeviceManager() != nullptr && GetDeviceManager()->SetupUSBMessageIfRequired(kicked);
    }
    case LINK_LOCAL_STATUS:
        return LocalStatusRead();
    case LINK_RESET_RX:
        return ResetKessrinRx(kResetRxBase);
    default:
        return ResetKessrinTx(kResetTxBase);
    }
}

bool cPortBPlusKessrinDriverBase::LocalStatusRead()
{
    // The clamp keeps the index inside the three-entry table.
    const sLocalStatusRead& read = kLocalStatusReads[std::clamp<SLONG>(mLocalStatusStep, 0, 2)];
    return ReadLocalStatus(read.mAddress, read.mLength);
}

void cPortBPlusKessrinDriverBase::USBReturn()
{
    UBYTE bytes[kMaximumReply] = {};
    // Caps the reply at the local buffer: an expected length of 100 would read 80 bytes.
    const UBYTE count = std::min<UBYTE>(GetExpectedReplyLength(), kMaximumReply);
    // A reply that does not come reads as zeros.
    if (TransactionExpectsData() && count > 0)
    {
        ReadReply(bytes, count);
    }
    switch (mLinkState)
    {
    case LINK_RESET_RX:
    case LINK_RESET_TX:
        // Either reset takes one transaction and its reply is not examined.
        mLinkState = LINK_MESSAGES;
        return;
    case LINK_MESSAGES:
        if (GetDeviceManager() != nullptr && TransactionExpectsData())
        {
            GetDeviceManager()->ProcessKessrinReturnBytes(bytes, count);
        }
        // The request is consumed only after a message transaction. One raised during a status
        // series or a reset waits until messages have run again.
        if (mGetLocalStatus.exchange(false))
        {
            mLinkState = LINK_LOCAL_STATUS;
        }
        return;
    default:
        LocalStatusReply(bytes, count);
        return;
    }
}

void cPortBPlusKessrinDriverBase::LocalStatusReply(const UBYTE* bytes, UBYTE count)
{
    // The first two replies only advance the step; their bytes are not decoded.
    if (mLocalStatusStep == 0)
    {
        mLocalStatusStep = 1;
        return;
    }
    if (mLocalStatusStep == 1)
    {
        if (mGigabitLink)
        {
            mLinkState = LINK_MESSAGES;
            mLocalStatusStep = 0;
            return;
        }
        mLocalStatusStep = 2;
        return;
    }
    // Rewound before the reply is judged, so the next series starts at the first read whichever
    // way this one ends.
    mLocalStatusStep = 0;
    // Only the low three bits count: 0x0A gives 2 and leads to a receive reset, 0x08 gives 0. On
    // errors the link flags keep their old values.
    const UBYTE errors = count > 4 ? UBYTE(bytes[4] & 0x07) : 0;
    if (errors != 0)
    {
        mLinkState = LINK_RESET_RX;
        return;
    }
    // One bit per port: 0x01 means port 0 is up and the rest are down. A reply too short to hold
    // this byte marks them all down.
    const UBYTE up = count > 5 ? bytes[5] : 0;
    for (UBYTE port = 0; port < kNumberOfLocalLinks; ++port)
    {
        const bool isUp = ((up >> port) & 1u) != 0;
        // Only a change is stored and announced, with one notification for each port that changed.
        if (isUp != IsLinkUp(port))
        {
            SetLinkUp(port, isUp);
            GetNetObject()->KessrinLocalStatusChanged();
        }
    }
    mLinkState = LINK_MESSAGES;
}
