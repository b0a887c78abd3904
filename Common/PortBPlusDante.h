#pragma once

// The port-B Dante card. Its module talks in framed "DNTE" messages over SPI:
// the engine sends mic-pre settings (gain, pad, phantom power) for up to 128
// remote preamps and receives mic-pre reports, the channel status (which
// channels have a preamp) and the module's version. The card's own network
// switch is mirrored on a port of the on-board Ethernet switch.
// "Port B Plus Dante Option Card, %02d" holds the settings and the version on
// JVNet and is linked both ways to the port-B analogue inputs of its slot.
//
// Locks: the cycle (under the USB manager's lock) and the net object (syscall
// thread) share the per-channel settings under the net object's mutex, and
// the received messages under the driver's queue lock; the two are never
// held together, and neither across a device-file access or a send.
#include "Common/OptionCardDriverBase.h"
#include "Common/PortBSocketType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class cEthernetSwitchSetup;
class cPortBPlusDanteNetObject;

constexpr UBYTE SPI_MESS_DATA_START = 4;

struct sDanteSPIMessage
{
    static constexpr UWORD kLastKeptIndex = 128;

    UWORD mLength = 0;
    UBYTE mCommand = 0;
    // Body byte k at index k; indices below SPI_MESS_DATA_START are not kept.
    UBYTE mBody[kLastKeptIndex + 1] = {};
};

enum eDanteCommand : UBYTE
{
    DANTE_SET_MIC_PRE = 0,
    DANTE_MIC_PRE_REPORT = 1,
    DANTE_CHANNEL_STATUS = 2,
    DANTE_VERSION = 3,
};

class cPortBPlusDante : public cOptionCardDriverBase
{
public:
    static constexpr const char* kNameFormat = "Port B Plus Dante Option Card, %02d";
    static constexpr const char* kSlot1InputFormat = "StageBox Port B Analogue Input, Slot 1, Number %02d";
    static constexpr const char* kSlot2InputFormat = "StageBox Port B Analogue Input, Slot 2 Number %02d";
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kChannels = 128;
    static constexpr UBYTE kMicPresPerKick = 8;
    static constexpr UBYTE kProgIdle = 0x99;
    static constexpr UBYTE kProgData = 0x19;

    enum eTransferState : SLONG
    {
        DANTE_IDLE = 0,
        DANTE_MESSAGE_REQUESTED = 2,
        DANTE_MESSAGE_TAKEN = 3,
        DANTE_STATUS_REREAD = 4,
        DANTE_MIC_PRE_SENT = 5,
        DANTE_STATUS_REQUESTED = 6,
    };

    cPortBPlusDante(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, cEthernetSwitchSetup* ethernetSwitch,
                    UBYTE slotIndex, cPortBSocketType* socketType, UBYTE cardID);
    ~cPortBPlusDante() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;

    bool SetupProgReg(UBYTE value);
    bool DanteSPITransaction();
    bool SendMicPre(UBYTE channel);
    bool GetDanteChannelStatus();

    // The receive parser: four message bytes at a time.
    void AddRxDataToQueue(const UBYTE* four);
    // Moves every queued message, oldest first, to messages.
    void TakeRxMessages(std::deque<sDanteSPIMessage>& messages);

    bool Has128Channels() const { return m128Channels; }
    bool GetVariantFlag1() const { return mVariantFlag1; }
    bool GetVariantFlag2() const { return mVariantFlag2; }
    eTransferState GetTransferState() const { return mState; }
    bool GetNetworkSwitch() const { return mNetworkSwitch; }
    cPortBPlusDanteNetObject* GetDanteNetObject() const { return mNetObject.get(); }

    // The card ID's variant; false (with the (1, 0, 0) variant) for an ID that is not a Dante card.
    static bool VariantOf(UBYTE cardID, bool& channels128, bool& flag1, bool& flag2);

private:
    bool StatusRead();
    bool SendPendingMicPre();
    void TakeStatusReply(bool updateSwitch);

    UBYTE mProgrammingDevice;
    cEthernetSwitchSetup* mEthernetSwitch;
    UBYTE mSlotIndex;
    cPortBSocketType* mSocketType;
    bool m128Channels = true;
    bool mVariantFlag1 = false;
    bool mVariantFlag2 = false;
    std::unique_ptr<cPortBPlusDanteNetObject> mNetObject;
    eTransferState mState = DANTE_IDLE;
    bool mProgIdlePending = true;
    bool mNetworkSwitch = false;
    bool mDataAvailable = false;
    bool mProgDataWritten = false;
    UBYTE mLastProgValue = 0;
    UBYTE mMicPresThisKick = 0;
    // The number of reply bytes the last transaction asks USBReturn to read.
    UBYTE mReplyExpected = 0;

    bool mAwaitingHeader = true;
    bool mAwaitingLength = false;
    sDanteSPIMessage mMessage;
    UWORD mCount = 0;
    std::mutex mQueueLock;
    std::deque<sDanteSPIMessage> mQueue;
};

class cPortBPlusDanteNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 385;
    static constexpr UWORD kDefaultGain = 0x8500;
    static constexpr UWORD PARAM_VERSION = PARAMETER_BASE;
    static constexpr UWORD PARAM_GAIN = PARAMETER_BASE + 1;
    static constexpr UWORD PARAM_PAD = PARAMETER_BASE + 129;
    static constexpr UWORD PARAM_PHANTOM = PARAMETER_BASE + 257;
    // The analogue input's own parameters the links reach.
    static constexpr UWORD kInputGain = 0x1001;
    static constexpr UWORD kInputPhantom = 0x1003;
    static constexpr UWORD kInputPad = 0x1004;

    struct sChannel
    {
        UWORD mGain = kDefaultGain;
        bool mPad = false;
        bool mPhantom = false;
        bool mSendPending = false;
    };

    cPortBPlusDanteNetObject(const char* name, cPortBPlusDante* driver, cPortBSocketType* socketType,
                             const char* inputFormat, bool channels128);
    ~cPortBPlusDanteNetObject() override;

    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void CreateAssignments(const char* inputFormat, bool channels128);
    void MixPreRxed(const sDanteSPIMessage& message);
    void ChannelStatusRxed(const sDanteSPIMessage& message);
    void VersionRecieved(const sDanteSPIMessage& message);
    void MicPreGain(cJVNetMessage& message);
    void MicPrePad(cJVNetMessage& message);
    void MicPrePhantomPower(cJVNetMessage& message);

    // For the cycle: under the mutex, the first pending channel's settings with its flag cleared;
    // false when none is pending (any send pending is then cleared).
    bool TakePendingChannel(UBYTE& channel, sChannel& settings);
    bool IsAnySendPending();

    sChannel GetChannel(UBYTE channel);
    bool GetChannelStatus(UBYTE channel) const { return channel < cPortBPlusDante::kChannels && mHasPreamp[channel]; }
    std::string GetVersionText() const { return mVersion; }
    UWORD GetLinksQueued() const { return mLinksQueued; }

private:
    void MarkPending(UBYTE channel);
    void InformVersion();

    std::mutex mLock;
    cPortBPlusDante* mDriver;
    cPortBSocketType* mSocketType;
    std::array<bool, cPortBPlusDante::kChannels> mHasPreamp{};
    std::array<sChannel, cPortBPlusDante::kChannels> mChannels{};
    bool mAnySendPending = false;
    std::string mVersion = "Version Unknown";
    UWORD mLinksQueued = 0;
};
