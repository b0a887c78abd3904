// The message layer of the expander link: queue, message IDs, awaiting
// replies, housekeeping, the choice of each transaction and the parsing of
// what comes back.
#include "Common/KessrinDeviceManager.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "Common/KessrinDriverBase.h"
#include "Common/KessrinNetObject.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// GetCommandString indexes this table with the raw command byte, so the position of a row is its
// command number: row 3 reads "Assign ID" and row 8 "Get Device Status". A new command must be
// inserted at its own number. A name can have at most 31 characters, because the terminator takes
// the last of the 32.
constexpr const char kCommandNames[cKessrinDeviceManager::NUMBER_OF_COMMANDS][32] = {
    "Reserved, No Command", "Soft Reset", "Discovery", "Assign ID", "Unused", "Enter Update Mode",
    "Update Data", "Set Device Config", "Get Device Status", "Mic Pre Settings", "Channel Names",
    "Remote MIIM Command", "Discovery Reply", "Assign ID Reply", "Confirmation Message", "MIIM Reply",
    "Device Poke", "Device Status Message", "Channel Names Checksum", "Set MAC Address", "Set SRC Bypass",
    "Set Digital Output rate", "Configure Line Out", "Deluxe Mic Pre Settings", "Read Reg Request",
    "Read Reg Data", "KQ Hub Status Message", "LCD Data", "LCD Brightness", "Get PZ Status", "Write reg",
    "Gain share message1", "Gain share message2", "Has mic pre", "Pad share message1", "Pad share message2",
    "PP share message1", "PP share message2", "Set IO Card type", "Enter Update Mode 48k",
    "Set Digital Output Mode", "Invalid command",
};

// Rows follow the numeric order of eDisconnectReason, because GetDisconnectReasonString uses the
// reason itself as the index.
constexpr const char kDisconnectReasons[cKessrinDeviceManager::NUMBER_OF_DISCONNECT_REASONS][32] = {
    "Lost link", "Lost redundant link", "Cascaded device", "Timed out", "Soft reset", "Update complete",
    "Redundant mode enabled", "Lost KQ Hub", "Lost link on KQ Hub", "Update timed out", "Lost link to KQ Hub",
    "Assign ID message timed out",
};

// Reply offsets: the header as sent, then byte 4 the sender (or the first payload byte).
constexpr UBYTE kReplyMessageID = 2;
constexpr UBYTE kReplyCommand = 3;
constexpr UBYTE kReplySender = 4;
// Shortest reply ProcessReply accepts: five bytes are needed before byte 4, the sender, can be
// read.
constexpr UBYTE kReplyHeaderLength = 5;
// The transport's own bytes before a poll answer's count or a reply.
constexpr UBYTE kTransportHeader = 4;

// HandleGiveUps uses this to decide whether a timed-out message may fail the firmware update, and
// FailUpdate to find the messages it must stop retrying. A further update command has to be added
// here, or its time-outs would leave a running update untouched.
bool IsUpdateCommand(UBYTE command)
{
    return command == cKessrinDeviceManager::CMD_ENTER_UPDATE_MODE ||
           command == cKessrinDeviceManager::CMD_UPDATE_DATA ||
           command == cKessrinDeviceManager::CMD_ENTER_UPDATE_MODE_48K;
}

// Broadcast requests that a single confirmation completes.
bool BroadcastEndsOnReply(UBYTE command)
{
    // The cases are command bytes, numbered as in kCommandNames. A broadcast that is not listed,
    // such as command 2, stays in mAwaiting after a matching reply so that other units can still
    // answer it; its ID is then held until AgeAwaitingReplies gives the message up.
    switch (command)
    {
    case 3:
    case 8:
    case 9:
    case 20:
    case 21:
    case 22:
    case 23:
        return true;
    default:
        return false;
    }
}
} // namespace

// The pool starts with the IDs 0 to kNumberOfMessageIDs - 1. The count has to fit the UBYTE loop
// counter, and kNoMessageID must lie outside that range, since it marks a message that has no ID
// yet.
cKessrinDeviceManager::cKessrinDeviceManager()
    : mFirmwareRows(kAudioRackFirmware), mFirmwareRowCount(kNumberOfFirmwareRows)
{
    for (UBYTE id = 0; id < kNumberOfMessageIDs; ++id)
    {
        mMessageIDs.push_back(id);
    }
}

cKessrinDeviceManager::~cKessrinDeviceManager() = default;

// Copies the driver's settings once. Housekeeping refreshes only mRedundantMode later, so the
// other two flags keep their values until SetParent is called again. Seeding mRedundantMode here
// keeps the first tick from taking a driver already in redundant mode for a mode change, which
// would queue resets in SuperviseLinks. A null driver leaves the flags as they were.
void cKessrinDeviceManager::SetParent(cKessrinDriverBase* driver)
{
    mDriver = driver;
    if (mDriver != nullptr)
    {
        mRedundantMode = mDriver->GetRedundantModeEnabled();
        mSendsZYNames = mDriver->SendsZYNames();
        mUsesGigabitHubLink = mDriver->UsesGigabitHubLink();
    }
}

// Only the pointer is kept, so the rows must stay alive for as long as the manager may look at
// them.
void cKessrinDeviceManager::SetFirmwareTable(const sAudioRackFirmware* rows, size_t count)
{
    mFirmwareRows = rows;
    mFirmwareRowCount = count;
}

// ---------------------------------------------------------------- queue and IDs

bool cKessrinDeviceManager::AddMessageToQueue(const sKessrinMessage& message, bool atFront)
{
    // Held to the end, so the size check and the insertion are one step. Callers must not hold
    // mQueueLock already, as std::mutex cannot be locked twice by the same thread.
    std::lock_guard<std::mutex> guard(mQueueLock);
    if (mQueue.size() >= kMaximumQueued)
    {
        DEBUG_ERR_TRACE("mKessrinMessageQueue is full with %d elements.", int(kMaximumQueued));
        return false;
    }
    // Only AgeAwaitingReplies raises mRetries in this code, so a value above zero marks a repeat
    // of an unanswered message, and is counted against the running update if there is one.
    if (message.mRetries > 0)
    {
        if (mUpdateState != FIRMWARE_IDLE)
        {
            ++mUpdateRetries;
        }
        mLastRetryTick = mTickNumber;
    }
    if (atFront)
    {
        mQueue.push_front(message);
        std::lock_guard<std::mutex> front(mFrontInsertionLock);
        ++mFrontInsertions;
    }
    else
    {
        mQueue.push_back(message);
    }
    return true;
}

// Keeps only the newest setting for a card, where the same card means equal command, device and
// first payload byte. A request still in the queue is overwritten in place and keeps its turn,
// whatever atFront says; otherwise the new one is added.
void cKessrinDeviceManager::AddOrReplaceCardMessage(const sKessrinMessage& message, bool atFront)
{
    auto same = [&message](const sKessrinMessage& other) {
        return other.Command() == message.Command() && other.DeviceID() == message.DeviceID() &&
               other.Payload(0) == message.Payload(0);
    };
    {
        std::lock_guard<std::mutex> guard(mQueueLock);
        for (sKessrinMessage& queued : mQueue)
        {
            if (same(queued))
            {
                // The queued entry may be a retry that already holds an ID. Carrying it over keeps
                // that ID in circulation; overwriting it would lose it from the pool for good.
                const UBYTE id = queued.MessageID();
                queued = message;
                queued.SetMessageID(id);
                return;
            }
        }
    }
    {
        // An older request for the same card is not sent again: the new one supersedes it.
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (sKessrinMessage& awaiting : mAwaiting)
        {
            if (same(awaiting))
            {
                // The entry is not erased: it can still match a late reply, and if none comes its
                // time-out returns the ID.
                awaiting.mMaxRetries = 0;
            }
        }
    }
    AddMessageToQueue(message, atFront);
}

// IDs are taken from the front and returned to the back, so a freed ID is reused as late as
// possible. That makes it less likely that a late reply is matched to a newer message with the
// same ID.
UBYTE cKessrinDeviceManager::TakeMessageID()
{
    std::lock_guard<std::mutex> guard(mMessageIDLock);
    if (mMessageIDs.empty())
    {
        DEBUG_ERR_TRACE("No Message IDs available");
        return kNoMessageID;
    }
    const UBYTE id = mMessageIDs.front();
    mMessageIDs.pop_front();
    return id;
}

void cKessrinDeviceManager::ReturnMessageID(UBYTE id)
{
    // Messages purged before their first transmission have no ID, and putting the marker into the
    // pool would hand it out as a real one.
    if (id == kNoMessageID)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mMessageIDLock);
    mMessageIDs.push_back(id);
}

size_t cKessrinDeviceManager::GetQueuedCount() const
{
    std::lock_guard<std::mutex> guard(mQueueLock);
    return mQueue.size();
}

size_t cKessrinDeviceManager::GetAwaitingCount() const
{
    std::lock_guard<std::mutex> guard(mAwaitingLock);
    return mAwaiting.size();
}

size_t cKessrinDeviceManager::GetFreeMessageIDCount() const
{
    std::lock_guard<std::mutex> guard(mMessageIDLock);
    return mMessageIDs.size();
}

// Returns a copy made under the lock, so the caller can walk it while the queue moves on.
std::vector<cKessrinDeviceManager::sKessrinMessage> cKessrinDeviceManager::GetQueuedMessages() const
{
    std::lock_guard<std::mutex> guard(mQueueLock);
    return std::vector<sKessrinMessage>(mQueue.begin(), mQueue.end());
}

std::vector<cKessrinDeviceManager::sKessrinMessage> cKessrinDeviceManager::GetAwaitingMessages() const
{
    std::lock_guard<std::mutex> guard(mAwaitingLock);
    return std::vector<sKessrinMessage>(mAwaiting.begin(), mAwaiting.end());
}

// ---------------------------------------------------------------- housekeeping

void cKessrinDeviceManager::Housekeeping()
{
    // Opens a new byte budget for the tick; HeadMayBeSent compares against this count.
    mBytesWrittenThisCycle = 0;
    {
        std::lock_guard<std::mutex> front(mFrontInsertionLock);
        mFrontInsertions = 0;
    }
    // Wraps to 0 by hand, since incrementing a signed maximum would overflow.
    mTickNumber = mTickNumber == std::numeric_limits<SLONG>::max() ? 0 : mTickNumber + 1;
    if (mUpdateState != FIRMWARE_IDLE)
    {
        mUpdateElapsedMs += kTickMs;
        if (mUpdateElapsedMs > mUpdateTimeOutMs)
        {
            DisconnectDevice(mUpdatePosition, UPDATE_TIMED_OUT);
            // DisconnectDevice normally fails the update itself, but it returns early for a slot
            // that is already empty. Without this second check the update would then stay active.
            if (mUpdateState != FIRMWARE_IDLE)
            {
                FailUpdate();
            }
        }
    }
    // The expired messages are collected first and acted on afterwards, because HandleGiveUps may
    // call DisconnectDevice, which locks mAwaitingLock itself.
    std::vector<sGiveUp> giveUps;
    AgeAwaitingReplies(giveUps);
    if (HandleGiveUps(giveUps))
    {
        FailUpdate();
    }
    if (++mFiftyTickCounter >= 50)
    {
        mFiftyTickCounter = 0;
        FiftyTickHousekeeping();
    }
    // The old value is saved before the refresh so that SuperviseLinks can see the tick on which
    // redundant mode is switched on or off.
    const bool redundantWas = mRedundantMode;
    mRedundantMode = mDriver != nullptr && mDriver->GetRedundantModeEnabled();
    SuperviseLinks(mRedundantMode, redundantWas);
    PollNextDeviceStatus();
    if (mUpdateState == FIRMWARE_IDLE && mSendsZYNames)
    {
        SendZYNames();
    }
    ++mPollCounter;
}

// Ages every message awaiting a reply by one tick. An expired one leaves the list either as a
// retry in the queue or as an entry in giveUps. A retry keeps its message ID, so a late answer to
// an earlier try can match once the retry has been sent; only a message given up frees its ID.
void cKessrinDeviceManager::AgeAwaitingReplies(std::vector<sGiveUp>& giveUps)
{
    std::vector<UBYTE> freedIDs;
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (auto entry = mAwaiting.begin(); entry != mAwaiting.end();)
        {
            if (entry->mElapsedMs < entry->mTimeOutMs)
            {
                entry->mElapsedMs += kTickMs;
                ++entry;
                continue;
            }
            // With mMaxRetries of 3, tries 1 and 2 join the back of the queue, try 3 goes to the
            // front, and the next expiry is a give-up. With 0, the first expiry is already a
            // give-up.
            if (entry->mRetries < entry->mMaxRetries)
            {
                sKessrinMessage retry = *entry;
                ++retry.mRetries;
                retry.mElapsedMs = 0;
                // The last try goes first, so that it is not stuck behind a long queue.
                AddMessageToQueue(retry, retry.mRetries == retry.mMaxRetries);
            }
            else
            {
                giveUps.push_back(sGiveUp{entry->Command(), entry->DeviceID(), entry->Payload(6)});
                freedIDs.push_back(entry->MessageID());
            }
            entry = mAwaiting.erase(entry);
        }
    }
    for (UBYTE id : freedIDs)
    {
        ReturnMessageID(id);
    }
}

// Returns true when the firmware update must be failed, and leaves that to Housekeeping. Give-ups
// for other commands have no effect here.
bool cKessrinDeviceManager::HandleGiveUps(const std::vector<sGiveUp>& giveUps)
{
    bool updateFailed = false;
    for (const sGiveUp& giveUp : giveUps)
    {
        // The range check protects the mDevices index, as a message's device ID can also be the
        // broadcast address.
        if (IsUpdateCommand(giveUp.mCommand) && giveUp.mDeviceID < kNumberOfDevices)
        {
            sDiscoveredSnakeDevice& device = mDevices[giveUp.mDeviceID];
            // A legacy unit may still take the other form of the enter command: its first failure is only noted.
            if ((device.mEnterUpdateFailureSeen || !device.mLegacyFirmware) && mUpdateState != FIRMWARE_IDLE)
            {
                updateFailed = true;
            }
            // Set only after the test above has read it. On a legacy unit the first failure
            // therefore just sets the flag and the second fails the update; on other units the
            // first one is enough.
            device.mEnterUpdateFailureSeen = true;
        }
        else if (giveUp.mCommand == CMD_ASSIGN_ID)
        {
            // The message carries the position being assigned in its payload, saved in mAssignedID
            // by AgeAwaitingReplies, so that slot is cleared rather than the address the message
            // was sent to.
            DisconnectDevice(giveUp.mAssignedID, ASSIGN_ID_TIMED_OUT);
        }
    }
    return updateFailed;
}

// Ends the running update and marks its device as failed. It can be reached twice in one tick,
// through DisconnectDevice and again from Housekeeping; the first check makes the second call do
// nothing.
void cKessrinDeviceManager::FailUpdate()
{
    if (mUpdateState == FIRMWARE_IDLE && mImage == nullptr)
    {
        return;
    }
    LogEvent("Kessrin Device Update Failed.", 3);
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (sKessrinMessage& awaiting : mAwaiting)
        {
            if (IsUpdateCommand(awaiting.Command()))
            {
                // Stops update messages already sent from being repeated to a device that is no
                // longer being updated.
                awaiting.mMaxRetries = 0;
            }
        }
    }
    mUpdateState = FIRMWARE_IDLE;
    mImage = nullptr;
    sDiscoveredSnakeDevice& device = mDevices[mUpdatePosition];
    device.mUpdateState = UPDATE_FAILED;
    device.mEnterUpdateFailureSeen = false;
    MarkStatusChanged(mUpdatePosition);
    mPollInterval = kNormalPollInterval;
}

// Runs on every fiftieth Housekeeping call: looks for new units, starts a waiting update and
// counts how long devices have been silent.
void cKessrinDeviceManager::FiftyTickHousekeeping()
{
    // No discovery is sent during an update, and a second update cannot start until the state is
    // idle again.
    if (mUpdateState == FIRMWARE_IDLE && mDriver != nullptr && mDriver->IsLinkUpForDiscovery())
    {
        AddDiscoveryMessage();
        StartPendingUpdate();
    }
    for (UBYTE slot = kNumberOfDevices - 1; slot > 0; --slot)
    {
        mRecentMACs[slot] = mRecentMACs[0];
    }
    mRecentMACs[0] = 0;
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        sDiscoveredSnakeDevice& device = mDevices[position];
        if (device.mState == DEVICE_EMPTY || device.mUpdateStarted)
        {
            // A device being updated is not expected to answer as usual, so its silence is not
            // counted.
            device.mNoReplyMs = 0;
            continue;
        }
        // ProcessReply sets the count back to 0 when the device is heard. Ten passes without a
        // reply bring it to 10000, where it stays, so it cannot overflow. The limit leads to a
        // disconnection only for the device with assigned ID 8 on a gigabit hub link that has at
        // least one of its two links down.
        device.mNoReplyMs = std::min<SLONG>(device.mNoReplyMs + 1000, 10000);
        if (device.mNoReplyMs >= 10000 && device.mAssignedID == 8 && mUsesGigabitHubLink &&
            (!GigabitLinkUp(0) || !GigabitLinkUp(1)))
        {
            DisconnectDevice(position, TIMED_OUT);
        }
    }
}

bool cKessrinDeviceManager::GigabitLinkUp(UBYTE link) const
{
    return mDriver != nullptr && mDriver->IsGigaRUVLinkUp(link);
}

// Positions 8 and 9 are the hubs, and 0 to 7 the units behind them, in pairs of an even primary
// and the odd unit cascaded from it. With no gigabit link up, all ten are dropped. This runs on
// every tick and relies on DisconnectDevice ignoring empty slots.
void cKessrinDeviceManager::SuperviseHubLinks()
{
    if (!AnyGigabitLinkUp())
    {
        DisconnectDevice(8, LOST_LINK_TO_KQ_HUB);
        DisconnectDevice(9, LOST_LINK_TO_KQ_HUB);
        for (UBYTE position = 0; position < 8; ++position)
        {
            DisconnectDevice(position, LOST_KQ_HUB);
        }
        return;
    }
    for (UBYTE k = 0; k < 4; ++k)
    {
        const sDiscoveredSnakeDevice& primary = mDevices[2 * k];
        // Ports of 4 and above are skipped, as only four are checked against mHubPortLinkUp.
        if (primary.mState == DEVICE_EMPTY ||
            cKessrinStatusManager::IsDualMasterDevice(primary.ProductType()) || primary.mLinkPort >= 4)
        {
            continue;
        }
        // One hub seeing the port is enough to keep the pair. A primary in position 4 on port 2 is
        // dropped only when port 2 is down on both hubs, and position 5 goes with it.
        // DisconnectDevice clears these flags, so a hub that has gone no longer counts as seeing a
        // port.
        if (!mDevices[8].mHubPortLinkUp[primary.mLinkPort] && !mDevices[9].mHubPortLinkUp[primary.mLinkPort])
        {
            DisconnectDevice(2 * k, LOST_LINK_ON_KQ_HUB);
            DisconnectDevice(2 * k + 1, CASCADED_DEVICE);
        }
    }
}

// Checks the four pairs of positions against the local ports, or hands over to SuperviseHubLinks
// when a gigabit hub is used. redundantWas is the mode of the previous tick, so a difference
// between the two flags marks the tick of a mode change.
void cKessrinDeviceManager::SuperviseLinks(bool redundant, bool redundantWas)
{
    if (mDriver == nullptr)
    {
        return;
    }
    if (mUsesGigabitHubLink)
    {
        SuperviseHubLinks();
        return;
    }
    for (UBYTE k = 0; k < 4; ++k)
    {
        const UBYTE primary = UBYTE(2 * k);
        const UBYTE port = mDevices[primary].mLinkPort;
        // Ports are paired 0 with 1 and 2 with 3: port 2 gives partner 3, port 3 gives partner 2.
        const UBYTE partner = UBYTE(port % 2 == 0 ? port + 1 : port - 1);
        const bool portUp = mDriver->IsLinkUp(port);
        if (redundant)
        {
            // In redundant mode one working port of the pair is enough, so a single lost link
            // disconnects nothing.
            if (!portUp && !mDriver->IsLinkUp(partner))
            {
                DisconnectDevice(primary, LOST_REDUNDANT_LINK);
                DisconnectDevice(primary + 1, LOST_REDUNDANT_LINK);
            }
            // On entering redundant mode the second and fourth pairs, positions 2, 3, 6 and 7, are
            // reset.
            if (!redundantWas && (k == 1 || k == 3))
            {
                AddDeviceResetMessage(primary);
                AddDeviceResetMessage(UBYTE(primary + 1));
            }
            continue;
        }
        if (!portUp && IsEntryOccupied(primary))
        {
            if (port % 2 == 0)
            {
                AddDeviceResetMessage(primary);
            }
            DisconnectDevice(primary, LOST_LINK);
            DisconnectDevice(primary + 1, CASCADED_DEVICE);
        }
        // On leaving redundant mode only pairs whose primary is on an odd port are reset.
        if (redundantWas && port % 2 == 1 && IsEntryOccupied(primary))
        {
            AddDeviceResetMessage(primary);
            AddDeviceResetMessage(UBYTE(primary + 1));
        }
    }
}

// Asks one position for its status on every fifth call, so a full round takes five ticks per
// position. The local status is triggered once a round, at position 0. Empty slots use up their
// turn, and so does a device being updated.
void cKessrinDeviceManager::PollNextDeviceStatus()
{
    if (++mFiveTickCounter < 5)
    {
        return;
    }
    mFiveTickCounter = 0;
    mStatusPollPosition = UBYTE((mStatusPollPosition + 1) % kNumberOfDevices);
    if (mStatusPollPosition == 0 && mDriver != nullptr)
    {
        mDriver->TriggerGetLocalStatus();
    }
    const sDiscoveredSnakeDevice& device = mDevices[mStatusPollPosition];
    if (device.mState == DEVICE_CONNECTED && device.mUpdateState != UPDATE_UPDATING)
    {
        AddGetDeviceStatusMessage(mStatusPollPosition);
    }
}

// ---------------------------------------------------------------- one transaction

bool cKessrinDeviceManager::SetupUSBMessageIfRequired(bool newTick)
{
    if (newTick)
    {
        Housekeeping();
    }
    // mPollCounter counts ticks since the last poll. mPollNow skips the wait after a message has
    // been read, so several waiting replies are fetched one after another.
    if (mPollCounter >= mPollInterval || mPollNow)
    {
        AddPollForReceivedMessage(false);
        mPollCounter = 0;
        mPollNow = false;
        // Update data is added only while the queue holds 49 messages or fewer, which leaves room
        // for other traffic.
        if (mUpdateState == FIRMWARE_SENDING && GetQueuedCount() <= 49)
        {
            AddUpdateDataMessage(false);
        }
    }
    if (mUpdateState == FIRMWARE_ALL_SENT)
    {
        QueueFinalUpdateIfDone();
    }
    sKessrinMessage chosen;
    UBYTE readCount = 0;
    const eChoice choice = ChooseTransaction(chosen, readCount);
    if (choice == CHOICE_NONE)
    {
        // Reaching kMaximumTransactions also makes ChooseTransaction return CHOICE_NONE, so a long
        // burst is broken by one call that returns false, and the count starts again.
        mConsecutiveTransactions = 0;
        return false;
    }
    if (mConsecutiveTransactions < kMaximumTransactions)
    {
        ++mConsecutiveTransactions;
    }
    // The device is written with none of the manager's locks held.
    switch (choice)
    {
    case CHOICE_READ_ONE:
        mDriver->ReadKessrinMessage(1);
        break;
    case CHOICE_READ:
        mDriver->ReadKessrinMessage(readCount);
        break;
    case CHOICE_POLL:
        mDriver->CheckForNewMessage();
        break;
    default:
        mDriver->SendKessrinMessage(chosen);
        break;
    }
    return true;
}

// Picks what to do next, in fixed order: the one-byte read, a read of waiting bytes, a poll at the
// head of the queue, then an ordinary message. Reads come first so that replies are fetched before
// more requests go out. A null driver gives CHOICE_NONE, which is why the caller can use mDriver
// unchecked. mQueueLock is held throughout, so nothing called from here may lock it again.
cKessrinDeviceManager::eChoice cKessrinDeviceManager::ChooseTransaction(sKessrinMessage& chosen, UBYTE& readCount)
{
    std::lock_guard<std::mutex> queue(mQueueLock);
    std::lock_guard<std::mutex> transfer(mTransferLock);
    if (mDriver == nullptr || mConsecutiveTransactions >= kMaximumTransactions)
    {
        return CHOICE_NONE;
    }
    if (mReadOneByte)
    {
        mReadOneByte = false;
        mBytesWaiting = 0;
        mPollOutstanding = false;
        // Tells ProcessKessrinReturnBytes that the next bytes are a message and not the answer to
        // a poll.
        mMessageReadOutstanding = true;
        return CHOICE_READ_ONE;
    }
    if (mBytesWaiting > 0)
    {
        mPollOutstanding = true;
        mMessageReadOutstanding = true;
        readCount = mBytesWaiting;
        mBytesWaiting = 0;
        return CHOICE_READ;
    }
    if (mQueue.empty())
    {
        return CHOICE_NONE;
    }
    // A poll goes out without a message ID and without being charged to the byte budget.
    if (mQueue.front().Command() == kPollCommand)
    {
        mQueue.pop_front();
        mPollOutstanding = true;
        return CHOICE_POLL;
    }
    if (!HeadMayBeSent())
    {
        return CHOICE_NONE;
    }
    mPollOutstanding = false;
    sKessrinMessage& head = mQueue.front();
    // An ID is taken only at the moment of sending, so waiting messages do not use up the pool. A
    // retry already has one and keeps it.
    if (head.mNeedsMessageID && head.MessageID() == kNoMessageID)
    {
        head.SetMessageID(TakeMessageID());
    }
    if (head.mNeedsMessageID)
    {
        // Staggered by ID over -20..+60 ms, so that many retries do not expire in the same tick.
        head.mTimeOutMs += SLONG(head.MessageID() % 5) * 20 - 20;
    }
    chosen = head;
    mQueue.pop_front();
    mBytesWrittenThisCycle = UWORD(mBytesWrittenThisCycle + chosen.SendLength());
    // Recorded before the caller writes to the device, so the entry exists by the time a reply can
    // arrive.
    if (chosen.mReplyExpected)
    {
        KeepAwaiting(chosen);
    }
    return CHOICE_MESSAGE;
}

// Checks the head against the free IDs and the tick's byte budget, and may change which message is
// the head. The caller must hold mQueueLock, have a non-empty queue and look at mQueue.front()
// afresh afterwards.
bool cKessrinDeviceManager::HeadMayBeSent()
{
    sKessrinMessage& head = mQueue.front();
    const bool needsID = head.mNeedsMessageID && head.MessageID() == kNoMessageID;
    std::lock_guard<std::mutex> ids(mMessageIDLock);
    if (needsID && mMessageIDs.empty())
    {
        // When every ID is held by a queued retry, the first of them goes first so that IDs come back.
        size_t holders = 0;
        auto firstHolder = mQueue.end();
        for (auto queued = mQueue.begin() + 1; queued != mQueue.end(); ++queued)
        {
            if (queued->MessageID() != kNoMessageID && queued->Command() != kPollCommand)
            {
                holders += 1;
                if (firstHolder == mQueue.end())
                {
                    firstHolder = queued;
                }
            }
        }
        // If fewer queued messages hold IDs, the others belong to messages awaiting replies and
        // come back by a match or a time-out, so waiting is enough. If all are held in the queue,
        // a head without an ID would block it for ever. The swap moves that head to the holder's
        // place.
        if (holders >= kNumberOfMessageIDs && firstHolder != mQueue.end())
        {
            std::swap(*mQueue.begin(), *firstHolder);
        }
    }
    sKessrinMessage& toSend = mQueue.front();
    const bool stillNeedsID = toSend.mNeedsMessageID && toSend.MessageID() == kNoMessageID;
    // The message goes only if the bytes already written plus its own length stay below
    // kCycleBudget; otherwise it stays at the head until Housekeeping clears the count.
    if (mBytesWrittenThisCycle >= kCycleBudget - toSend.SendLength())
    {
        return false;
    }
    return !stillNeedsID || !mMessageIDs.empty();
}

void cKessrinDeviceManager::KeepAwaiting(const sKessrinMessage& sent)
{
    std::lock_guard<std::mutex> guard(mAwaitingLock);
    if (mAwaiting.size() >= kMaximumAwaiting)
    {
        DEBUG_ERR_TRACE("mKessrinMessagesAwaitingReply is full with %d elements.", int(kMaximumAwaiting));
        return;
    }
    mAwaiting.push_back(sent);
    // Time spent in the queue does not count towards the time-out.
    mAwaiting.back().mElapsedMs = 0;
}

// Builds the read request for the bytes now waiting: the top bit marks a read and the rest is the
// count. With 12 bytes waiting the first byte is 0x8C and the length 13, one for the request and
// 12 for the data. mBytesWaiting is left as it is.
cKessrinDeviceManager::sKessrinMessage cKessrinDeviceManager::CreateReadMessage() const
{
    sKessrinMessage read;
    read.mWire[0] = UBYTE(0x80 | mBytesWaiting);
    read.mLengthToSend = UBYTE(mBytesWaiting + 1);
    read.mReplyExpected = false;
    read.mNeedsMessageID = false;
    read.mMaxRetries = 7;
    return read;
}

// ---------------------------------------------------------------- what comes back

void cKessrinDeviceManager::ProcessKessrinReturnBytes(const UBYTE* bytes, UBYTE count)
{
    if (bytes == nullptr || count < kTransportHeader)
    {
        DEBUG_ERR_TRACE("Expander reply of %d bytes is too short", int(count));
        return;
    }
    // The bytes do not say what they answer; mMessageReadOutstanding, set by ChooseTransaction,
    // decides. Results must therefore be handed in in the order of the transactions.
    if (!mMessageReadOutstanding)
    {
        // The count is the last of the four transport bytes, so a poll answer needs no more than
        // the header. A value of 12 makes the next transaction a read of 12 bytes, 0 leaves
        // nothing to read, and 0xFF asks for a one-byte read instead.
        const UBYTE waiting = bytes[3];
        mPollNow = false;
        if (waiting == 0xFF)
        {
            mReadOneByte = true;
            mBytesWaiting = 0;
        }
        else
        {
            mBytesWaiting = waiting;
        }
        return;
    }
    mMessageReadOutstanding = false;
    mPollNow = true;
    // Offsets in ProcessReply count from behind the transport bytes: a count of 16 gives a reply
    // of 12.
    ProcessReply(bytes + kTransportHeader, UBYTE(count - kTransportHeader));
}

void cKessrinDeviceManager::ProcessReply(const UBYTE* reply, UBYTE length)
{
    if (length < kReplyHeaderLength)
    {
        DEBUG_ERR_TRACE("Expander reply of %d bytes has no header", int(length));
        return;
    }
    // Any reply with a full header shows that its sender is alive, even if the command is not
    // handled below.
    for (sDiscoveredSnakeDevice& device : mDevices)
    {
        if (device.mState != DEVICE_EMPTY && device.mDeviceID == reply[kReplySender])
        {
            device.mNoReplyMs = 0;
        }
    }
    const UBYTE command = reply[kReplyCommand];
    sKessrinMessage matched;
    bool haveMatch = false;
    // These replies are acted on only if their ID belongs to a message still awaiting one, so a
    // repeated or very late confirmation is dropped. Discovery traffic is handled without a match.
    if (command == CMD_CONFIRMATION || command == CMD_DEVICE_STATUS || command == CMD_KQ_HUB_STATUS ||
        command == CMD_GET_PZ_STATUS)
    {
        haveMatch = MatchAwaiting(reply[kReplyMessageID], matched);
    }
    switch (command)
    {
    case CMD_DISCOVERY:
        ProcessDiscoveryCommand(reply, length);
        break;
    case CMD_DISCOVERY_REPLY:
        ProcessDiscoveryReply(reply, length);
        break;
    case CMD_CONFIRMATION:
        if (haveMatch)
        {
            ProcessConfirmation(matched);
        }
        break;
    case CMD_DEVICE_STATUS:
        if (haveMatch)
        {
            ProcessDeviceStatus(reply, length);
        }
        break;
    case CMD_KQ_HUB_STATUS:
        if (haveMatch)
        {
            ProcessKQHubStatus(reply, length);
        }
        break;
    case CMD_GET_PZ_STATUS:
        if (haveMatch)
        {
            ProcessPZStatus(reply, length);
        }
        break;
    default:
        break;
    }
}

// Copies the message with this ID to matched and normally removes it and frees its ID. A broadcast
// that expects further answers stays in the list. When nothing matches, matched is unchanged and
// the result is false.
bool cKessrinDeviceManager::MatchAwaiting(UBYTE messageID, sKessrinMessage& matched)
{
    bool found = false;
    std::vector<UBYTE> freedIDs;
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (auto entry = mAwaiting.begin(); entry != mAwaiting.end();)
        {
            if (entry->MessageID() != messageID)
            {
                ++entry;
                continue;
            }
            matched = *entry;
            found = true;
            if (entry->DeviceID() != kBroadcast || BroadcastEndsOnReply(entry->Command()))
            {
                freedIDs.push_back(entry->MessageID());
                entry = mAwaiting.erase(entry);
                continue;
            }
            ++entry;
        }
    }
    for (UBYTE id : freedIDs)
    {
        ReturnMessageID(id);
    }
    return found;
}

// ---------------------------------------------------------------- disconnection

void cKessrinDeviceManager::DisconnectDevice(int position, eDisconnectReason reason)
{
    const int lastPosition = mUsesGigabitHubLink ? 9 : 7;
    if (position < 0 || position > lastPosition)
    {
        DEBUG_ERR_TRACE("Attempting to disconnect device in nonexistent slot %d.", position);
        if (position < 0 || position > 9)
        {
            return;
        }
    }
    sDiscoveredSnakeDevice& device = mDevices[position];
    // Link supervision calls this on every tick while a link is down. Returning here keeps it from
    // queueing a new reset and reporting a change each time.
    if (device.mState == DEVICE_EMPTY)
    {
        return;
    }
    char reasonText[32];
    GetDisconnectReasonString(reason, reasonText);
    DEBUG_DIAGNOSTIC_TRACE("Expander %d disconnected: %s", position, reasonText);
    device.mAssignedID = 0xFF;
    device.mState = DEVICE_EMPTY;
    std::fill(std::begin(device.mCardType), std::end(device.mCardType), UBYTE(0));
    std::fill(std::begin(device.mHubPortLinkUp), std::end(device.mHubPortLinkUp), false);
    device.mLocked = false;
    device.mPSU1Good = false;
    device.mPSU2Good = false;
    // A device whose update has completed keeps its update state through the disconnection.
    if (!mUpdateComplete[position])
    {
        device.mUpdateState = UPDATE_NONE;
    }
    // Must follow the reset of mUpdateState above, as FailUpdate sets UPDATE_FAILED on the same
    // device and that result has to remain.
    if (mUpdateState != FIRMWARE_IDLE && mUpdatePosition == position)
    {
        FailUpdate();
    }
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (sKessrinMessage& awaiting : mAwaiting)
        {
            if (awaiting.DeviceID() == position)
            {
                // Messages already sent to this position are not repeated; they time out once and
                // give back their IDs.
                awaiting.mMaxRetries = 0;
            }
        }
    }
    PurgePosition(UBYTE(position));
    // Queued after the purge. Bytes 1 to 3 are the position, the message ID and the command. With
    // no retries allowed, a reset that a missing unit cannot answer is given up at its first
    // time-out.
    sKessrinMessage reset;
    const UBYTE wire[] = {0x04, UBYTE(position), 0xFF, CMD_SOFT_RESET, 0x00};
    std::memcpy(reset.mWire, wire, sizeof(wire));
    reset.mLengthToSend = sizeof(wire);
    reset.mMaxRetries = 0;
    AddMessageToQueue(reset, false);
    MarkStatusChanged(UBYTE(position));
}

// Removes what is still queued for a position, returning the IDs that retries hold. Soft resets
// stay, so one already queued for the unit is still sent.
void cKessrinDeviceManager::PurgePosition(UBYTE position)
{
    std::lock_guard<std::mutex> guard(mQueueLock);
    for (auto queued = mQueue.begin(); queued != mQueue.end();)
    {
        if (queued->DeviceID() == position && queued->Command() != CMD_SOFT_RESET &&
            queued->Command() != kPollCommand)
        {
            ReturnMessageID(queued->MessageID());
            queued = mQueue.erase(queued);
            continue;
        }
        ++queued;
    }
}

void cKessrinDeviceManager::LinkDown()
{
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        if (mDevices[position].mState != DEVICE_EMPTY)
        {
            DisconnectDevice(position, LOST_LINK);
        }
    }
}

// text must have room for 32 bytes; a reason outside the table gives "Unknown reason".
void cKessrinDeviceManager::GetDisconnectReasonString(eDisconnectReason reason, char* text)
{
    const char* name = reason >= 0 && reason < NUMBER_OF_DISCONNECT_REASONS ? kDisconnectReasons[reason]
                                                                             : "Unknown reason";
    std::snprintf(text, 32, "%s", name);
}

void cKessrinDeviceManager::GetCommandString(UBYTE command, char* text)
{
    std::snprintf(text, 32, "%s", command < NUMBER_OF_COMMANDS ? kCommandNames[command] : "Invalid Command");
}

// Passes the change to the net object, and does nothing while there is no driver or net object.
void cKessrinDeviceManager::MarkStatusChanged(UBYTE position)
{
    if (mDriver != nullptr && mDriver->GetNetObject() != nullptr)
    {
        mDriver->GetNetObject()->KessrinDeviceStatusChanged(position);
    }
}

// Level 1 is reported as an error, 3 as an explicit error and other values as a plain event.
// Without a logger the text goes to the trace and the level is lost.
void cKessrinDeviceManager::LogEvent(const char* text, int level) const
{
    cEventLoggerInterface* logger = cEventLoggerInterface::Instance();
    if (logger == nullptr)
    {
        DEBUG_NOTIF_TRACE("%s", text);
        return;
    }
    switch (level)
    {
    case 1:
        logger->EventLoggerReportErrorEvent(text);
        break;
    case 3:
        logger->EventLoggerReportExplicitErrorEvent(text);
        break;
    default:
        logger->EventLoggerReportEvent(text);
        break;
    }
}
