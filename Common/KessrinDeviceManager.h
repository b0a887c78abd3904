#pragma once

// The protocol engine of one expander attachment point, owned by its driver
// (cKessrinDriverBase): the Kessrin message and its wire form, the outgoing
// queue, the pool of message IDs, the requests awaiting a reply with their
// staggered time-outs and retries, the once-a-tick housekeeping (polling,
// link supervision, periodic discovery), the choice of the one transaction
// each call writes, the parsing of what comes back; and the device side: the
// ten device entries, discovery and ID assignment, port numbering, card
// set-up, status replies and firmware updates.
//
// The transfer cycle (SetupUSBMessageIfRequired, ProcessKessrinReturnBytes,
// DisconnectDevice, LinkDown) runs on the USB thread under the USB manager's
// lock; request builders are also called from the syscall thread. Locks, in
// the order they nest: queue, transfer, ID pool, awaiting-reply; also
// awaiting-reply then queue or ID pool (transfer thread only), and queue then
// front-insertion. No lock is held while the device file is written, nor
// while the driver is called back.
#include "Common/KessrinStatusManager.h"
#include "Common/PersonalMixerAudioCore.h"
#include "JVNet/Core/Types.h"

#include <deque>
#include <list>
#include <mutex>
#include <vector>

class cKessrinDriverBase;

// A firmware image carried for expanders, with the digest recorded when it was built.
struct sAudioRackFirmware
{
    UBYTE mBoardID;
    SLONG mProductType;
    const UBYTE* (*mImage)();
    ULONG mSize;
    SLONG mTimeOutMs;
    ULONG mFlashStart;
    UBYTE mVersionMajor;
    UBYTE mVersionMinor;
    ULONGLONG mDigest;
};

class cKessrinDeviceManager
{
public:
    static constexpr UBYTE kPayloadLength = 22;
    static constexpr UBYTE kMaximumWireLength = 25;
    static constexpr size_t kMaximumQueued = 8192;
    static constexpr size_t kMaximumAwaiting = 16384;
    static constexpr UBYTE kNumberOfMessageIDs = 255;
    static constexpr UBYTE kNoMessageID = 0xFF;
    static constexpr UBYTE kBroadcast = 0xFF;
    static constexpr UBYTE kPollCommand = 0xFF;
    static constexpr UWORD kCycleBudget = 256;
    static constexpr UBYTE kMaximumTransactions = 100;
    static constexpr UBYTE kNumberOfDevices = 10;
    static constexpr SLONG kTickMs = 20;
    static constexpr UBYTE kNormalPollInterval = 5;

    enum eCommand : UBYTE
    {
        CMD_SOFT_RESET = 1,
        CMD_DISCOVERY = 2,
        CMD_ASSIGN_ID = 3,
        CMD_ENTER_UPDATE_MODE = 5,
        CMD_UPDATE_DATA = 6,
        CMD_SET_DEVICE_CONFIG = 7,
        CMD_GET_DEVICE_STATUS = 8,
        CMD_MIC_PRE_SETTINGS = 9,
        CMD_CHANNEL_NAMES = 10,
        CMD_DISCOVERY_REPLY = 12,
        CMD_CONFIRMATION = 14,
        CMD_DEVICE_POKE = 16,
        CMD_DEVICE_STATUS = 17,
        CMD_SET_MAC_ADDRESS = 19,
        CMD_SET_SRC_BYPASS = 20,
        CMD_SET_DIGITAL_OUTPUT_RATE = 21,
        CMD_CONFIGURE_LINE_OUT = 22,
        CMD_DELUXE_MIC_PRE_SETTINGS = 23,
        CMD_KQ_HUB_STATUS = 26,
        CMD_LCD_DATA = 27,
        CMD_GET_PZ_STATUS = 29,
        CMD_SET_IO_CARD_TYPE = 38,
        CMD_ENTER_UPDATE_MODE_48K = 39,
        NUMBER_OF_COMMANDS = 42,
    };

    enum eDisconnectReason : SLONG
    {
        LOST_LINK = 0,
        LOST_REDUNDANT_LINK = 1,
        CASCADED_DEVICE = 2,
        TIMED_OUT = 3,
        SOFT_RESET = 4,
        UPDATE_COMPLETE = 5,
        REDUNDANT_MODE_ENABLED = 6,
        LOST_KQ_HUB = 7,
        LOST_LINK_ON_KQ_HUB = 8,
        UPDATE_TIMED_OUT = 9,
        LOST_LINK_TO_KQ_HUB = 10,
        ASSIGN_ID_TIMED_OUT = 11,
        NUMBER_OF_DISCONNECT_REASONS = 12,
    };

    enum eEntryState : SLONG
    {
        DEVICE_EMPTY = 0,
        DEVICE_DISCOVERED = 1,
        DEVICE_CONNECTED = 2,
    };
    enum eUpdateState : SLONG
    {
        UPDATE_NONE = 0,
        UPDATE_PENDING = 1,
        UPDATE_UPDATING = 2,
        UPDATE_COMPLETE_STATE = 3,
        UPDATE_FAILED = 4,
    };
    enum eManagerUpdateState : SLONG
    {
        FIRMWARE_IDLE = 0,
        FIRMWARE_ENTERING = 1,
        FIRMWARE_SENDING = 2,
        FIRMWARE_ALL_SENT = 3,
    };

    // One request or reply with its send bookkeeping; its first mLengthToSend bytes are the wire form.
    struct sKessrinMessage
    {
        UBYTE mWire[4 + kPayloadLength] = {};
        UBYTE mLengthToSend = 1;
        bool mReplyExpected = true;
        bool mNeedsMessageID = true;
        SLONG mElapsedMs = 0;
        UBYTE mRetries = 0;
        SLONG mTimeOutMs = 400;
        UBYTE mMaxRetries = 7;

        UBYTE& LengthByte() { return mWire[0]; }
        UBYTE DeviceID() const { return mWire[1]; }
        UBYTE MessageID() const { return mWire[2]; }
        void SetMessageID(UBYTE id) { mWire[2] = id; }
        UBYTE Command() const { return mWire[3]; }
        UBYTE Payload(UBYTE index) const { return mWire[4 + index]; }
        UBYTE SendLength() const { return mLengthToSend > kMaximumWireLength ? kMaximumWireLength : mLengthToSend; }
    };

    // One device entry; a position's device ID is the position.
    struct sDiscoveredSnakeDevice
    {
        ULONGLONG mMAC = 0;
        const sAudioRackDevice* mDevice = nullptr;
        SLONG mState = DEVICE_EMPTY;
        UBYTE mDeviceID = 0;
        UBYTE mLinkPort = 0;
        UBYTE mAssignedID = 0xFF;
        SLONG mNoReplyMs = 0;
        SLONG mUpdateState = UPDATE_NONE;
        bool mLocked = false;
        bool mPSU1Good = false;
        bool mPSU2Good = false;
        bool mZyActive = false;
        bool mLinkUp[4] = {};
        UBYTE mCardType[4] = {};
        bool mHubPortLinkUp[4] = {};
        bool mUpdateStarted = false;
        bool mThruMode = false;
        bool mUpdateRequired = false;
        bool mLegacyFirmware = false;
        bool mEnterUpdateFailureSeen = false;
        UBYTE mFirstInputPort = 0;
        UBYTE mFirstOutputPort = 0;
        UBYTE mQuarvelCardOffset = 0;
        UBYTE mAdditionalStatus = 0;

        cKessrinStatusManager::eAudioRackProductType ProductType() const
        {
            return mDevice != nullptr ? cKessrinStatusManager::eAudioRackProductType(mDevice->mProductType)
                                      : cKessrinStatusManager::AUDIO_RACK_PRODUCT_NONE;
        }
    };

    static const sAudioRackFirmware kAudioRackFirmware[];
    static const size_t kNumberOfFirmwareRows;

    cKessrinDeviceManager();
    virtual ~cKessrinDeviceManager();

    cKessrinDeviceManager(const cKessrinDeviceManager&) = delete;
    cKessrinDeviceManager& operator=(const cKessrinDeviceManager&) = delete;

    void SetParent(cKessrinDriverBase* driver);
    // The audio core whose personal-mixer table and strip names the channel names come from; without
    // one no names are sent. Set by the concrete driver before its first transfer cycle.
    void SetAudioCore(const cPersonalMixerAudioCore* audioCore) { mAudioCore = audioCore; }
    // Another table of images in place of the carried one (tests); it must outlive the manager.
    void SetFirmwareTable(const sAudioRackFirmware* rows, size_t count);

    // ---- message layer
    bool AddMessageToQueue(const sKessrinMessage& message, bool atFront);
    void AddOrReplaceCardMessage(const sKessrinMessage& message, bool atFront);
    UBYTE TakeMessageID();
    void ReturnMessageID(UBYTE id);
    // Writes at most one transaction; true when one was written.
    bool SetupUSBMessageIfRequired(bool newTick);
    void ProcessKessrinReturnBytes(const UBYTE* bytes, UBYTE count);
    void DisconnectDevice(int position, eDisconnectReason reason);
    void LinkDown();
    static void GetDisconnectReasonString(eDisconnectReason reason, char* text);
    static void GetCommandString(UBYTE command, char* text);
    sKessrinMessage CreateReadMessage() const;

    // ---- request builders
    void AddDiscoveryMessage();
    void AddDevicePokeMessage();
    void AddGetDeviceStatusMessage(UBYTE device);
    void AddDeviceResetMessage(UBYTE device);
    // mac holds 48 bits; sent least significant byte first.
    void AddSetMACMessage(ULONGLONG mac);
    void AddPollForReceivedMessage(bool atBack);
    void AddIOCardTypeMessage(UBYTE device, bool flag);
    void AddConfigMessage(UBYTE device, UBYTE reg, UBYTE value);
    void AddAssignIDMessage(UBYTE position);
    void AddLineOutMessage(UBYTE outputPort);
    void AddSRCBypassMessage(UBYTE inputPort);
    void AddDigitalOutputConfigMessage(UBYTE outputPort);
    void AddKessrinMicPreMessage(UBYTE port);
    void AddQuarvelMicPreMessage(UBYTE port);
    void AddEnterUpdateMessage(UBYTE position, bool legacyForm);
    void AddUpdateDataMessage(bool atFront);
    // ---- personal mixers: one channel's name every fourth housekeeping call
    virtual void SendZYNames();
    // name holds kChannelNameCapacity bytes: "FX-n" and "UL-n" for FX returns and expander inputs, else the
    // strip's name or "".
    static constexpr size_t kChannelNameCapacity = 16;
    void GetChannelNameForAudioSource(const sAudioSource& source, char* name) const;
    sChannelStripKey GetChannelStripKeyForAudioSource(sAudioSource source) const;
    UBYTE GetChannelColourForAudioSource(const sAudioSource& source) const;
    static UBYTE GetZY1AudioSourceType(eAudioSourceType type);
    void AddChannelNameAndStereoMessage(UBYTE channel, const char* name, bool stereo, UBYTE type, UBYTE number);

    // ---- device side
    sDiscoveredSnakeDevice GetDeviceDetails(UBYTE position) const;
    bool GetDevicePresent(UBYTE position) const;
    bool AreAnyDevicesPresent() const;
    bool IsPZ4816Present() const;
    bool NewQuarvelDeviceAllowed() const;
    bool NewKessrinDeviceAllowed() const;
    // Null when no entry holds the port.
    const sDiscoveredSnakeDevice* GetDeviceForInputPortNumber(UBYTE port) const;
    const sDiscoveredSnakeDevice* GetDeviceForOutputPortNumber(UBYTE port) const;
    bool IsAnalogueInput(UBYTE port) const;
    bool IsDigitalInput(UBYTE port) const;
    bool IsDeluxeMicPre(UBYTE port) const;
    bool PortHasDigitalAssistance(UBYTE port) const;
    UBYTE GetQuarvelCardNumber(UBYTE port) const;
    bool ValidateUnitCardConfiguration(UBYTE position) const;
    void SetupDeviceAtPosition(UBYTE position);
    void ConfigureNewCard(UBYTE position, UBYTE card, UBYTE type);
    void SetInputPortNumberStart(UBYTE position);
    void SetOutputPortNumberStart(UBYTE position);
    void CancelUpdate();
    void ResetUpdateState(UBYTE position);
    void LoadOfflineKessrinDevice(UBYTE position);
    const sAudioRackFirmware* GetFirmware(const sAudioRackDevice* device) const;

    // ---- for diagnostics, tests and the benchmark
    size_t GetQueuedCount() const;
    size_t GetAwaitingCount() const;
    size_t GetFreeMessageIDCount() const;
    SLONG GetManagerUpdateState() const { return mUpdateState; }
    UBYTE GetPollInterval() const { return mPollInterval; }
    ULONG GetCompletedUpdates() const { return mCompletedUpdates; }
    std::vector<sKessrinMessage> GetQueuedMessages() const;
    std::vector<sKessrinMessage> GetAwaitingMessages() const;
    // Puts an entry in place as if it had been discovered and connected (benchmark and tests of the
    // replies of a known device).
    void SetDeviceEntry(UBYTE position, const sDiscoveredSnakeDevice& entry);

protected:
    cKessrinDriverBase* mDriver = nullptr;

private:
    struct sGiveUp
    {
        UBYTE mCommand;
        UBYTE mDeviceID;
        UBYTE mAssignedID;
    };

    // Housekeeping, once a tick.
    void Housekeeping();
    void AgeAwaitingReplies(std::vector<sGiveUp>& giveUps);
    bool HandleGiveUps(const std::vector<sGiveUp>& giveUps);
    void FiftyTickHousekeeping();
    void SuperviseLinks(bool redundant, bool redundantWas);
    void SuperviseHubLinks();
    void PollNextDeviceStatus();
    // Transaction choice, under the queue and transfer locks; the write happens after they are released.
    enum eChoice
    {
        CHOICE_NONE,
        CHOICE_READ_ONE,
        CHOICE_READ,
        CHOICE_POLL,
        CHOICE_MESSAGE,
    };
    eChoice ChooseTransaction(sKessrinMessage& chosen, UBYTE& readCount);
    bool HeadMayBeSent();
    void KeepAwaiting(const sKessrinMessage& sent);
    void ProcessReply(const UBYTE* reply, UBYTE length);
    bool MatchAwaiting(UBYTE messageID, sKessrinMessage& matched);
    void PurgePosition(UBYTE position);
    void FailUpdate();
    void MarkStatusChanged(UBYTE position);
    void LogEvent(const char* text, int level) const;
    void PushCardMessage(const sKessrinMessage& message);
    // Reply handlers; each gets the reply from its length byte.
    void ProcessDiscoveryReply(const UBYTE* reply, UBYTE length);
    void ProcessDiscoveryCommand(const UBYTE* reply, UBYTE length);
    void ProcessConfirmation(const sKessrinMessage& request);
    // The present device a status reply names; null (traced when short) for a reply shorter than
    // minimum or one naming an empty position.
    sDiscoveredSnakeDevice* DeviceOfStatusReply(const UBYTE* reply, UBYTE length, UBYTE minimum, const char* kind);
    void ProcessDeviceStatus(const UBYTE* reply, UBYTE length);
    void ProcessKQHubStatus(const UBYTE* reply, UBYTE length);
    void ProcessPZStatus(const UBYTE* reply, UBYTE length);
    void ConfirmAssignID(UBYTE position);
    void ConfirmEnterUpdate(const sKessrinMessage& request);
    void ConfirmUpdateData(const sKessrinMessage& request);
    // Discovery steps; false when the reply is ignored.
    bool AcceptDiscoveryLink(bool dualPort, UBYTE& port);
    bool ChooseDiscoveryPosition(const sAudioRackDevice* row, bool dualPort, UBYTE port, UBYTE& position) const;
    const sAudioRackDevice* FindDiscoveryRow(UBYTE boardID, bool kessrinProtocol) const;
    bool IsNextPortUp(UBYTE port) const;
    void StartPendingUpdate();
    void QueueFinalUpdateIfDone();
    void ReconfigureCard(UBYTE position, UBYTE card);
    void DisconnectCascaded(UBYTE position, eDisconnectReason reason);
    bool IsEntryOccupied(UBYTE position) const { return mDevices[position].mState != DEVICE_EMPTY; }
    bool GigabitLinkUp(UBYTE link) const;
    bool AnyGigabitLinkUp() const { return GigabitLinkUp(0) || GigabitLinkUp(1); }

    // Message layer.
    std::deque<sKessrinMessage> mQueue;
    std::deque<UBYTE> mMessageIDs;
    std::list<sKessrinMessage> mAwaiting;
    mutable std::mutex mQueueLock;
    std::mutex mTransferLock;
    mutable std::mutex mAwaitingLock;
    mutable std::mutex mMessageIDLock;
    std::mutex mFrontInsertionLock;
    UWORD mBytesWrittenThisCycle = 0;
    UBYTE mFrontInsertions = 0;
    SLONG mTickNumber = 0;
    SLONG mLastRetryTick = 0;
    ULONG mUpdateRetries = 0;
    UBYTE mFiftyTickCounter = 0;
    UBYTE mPollCounter = 0;
    UBYTE mFiveTickCounter = 0;
    UBYTE mStatusPollPosition = 0;
    UBYTE mConsecutiveTransactions = 0;
    UBYTE mBytesWaiting = 0;
    bool mReadOneByte = false;
    bool mPollOutstanding = false;
    bool mMessageReadOutstanding = false;
    bool mPollNow = false;
    UBYTE mPollInterval = kNormalPollInterval;
    bool mRedundantMode = false;
    bool mSendsZYNames = true;
    const cPersonalMixerAudioCore* mAudioCore = nullptr;
    UBYTE mZYNameCalls = 0;
    UBYTE mNextZYChannel = 0;
    bool mUsesGigabitHubLink = false;

    // Device side.
    sDiscoveredSnakeDevice mDevices[kNumberOfDevices];
    SLONG mUpdateState = FIRMWARE_IDLE;
    UBYTE mUpdatePosition = 0;
    SLONG mUpdateElapsedMs = 0;
    SLONG mUpdateTimeOutMs = 0;
    const UBYTE* mImage = nullptr;
    ULONG mImageSize = 0;
    ULONG mFlashStart = 0;
    ULONG mBytesToSend = 0;
    std::vector<bool> mAcknowledgedBlocks;
    bool mUpdateComplete[kNumberOfDevices] = {};
    ULONG mCompletedUpdates = 0;
    ULONGLONG mRecentMACs[kNumberOfDevices] = {};
    const sAudioRackFirmware* mFirmwareRows;
    size_t mFirmwareRowCount;
};
