#pragma once

// The client side of one Sennheiser media-control device, an EM receiver or
// an SR in-ear transmitter, over the library's shared UDP interface: the
// commands it sends, its send queue, the "Push" subscription with its
// renewal and silence checks, and the parsing of what the device answers.
//
// Owned by the interface manager, which calls every operation under its
// device-list lock from the owner's thread, the tick thread and the timer
// thread, so no two overlap for one device. Inside, mSendMutex guards the
// send queue and mStateMutex is held while a received message is parsed;
// both are taken after the device-list lock and never together. Reports go
// to the interface manager after mStateMutex is released. Durations are
// measured on the monotonic clock.
#include "MediaControlProtocol/SennheiserMediaControlDeviceCyclicData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceStateData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceTypes.h"

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class cExternalProtocolInterfaceNetworkBase;
class cSennheiserMediaControlInterfaceManager;

class cSennheiserMediaControlCombinedDevice
{
public:
    // Keywords, exactly as on the wire.
    static constexpr const char* PUSH_COMMAND = "Push";
    static constexpr const char* BANK_LIST_COMMAND = "BankList";
    static constexpr const char* FREQUENCY_COMMAND = "Frequency";
    static constexpr const char* RF_CONFIG_COMMAND = "RfConfig";
    static constexpr const char* NAME_COMMAND = "Name";
    static constexpr const char* MUTE_COMMAND = "Mute";
    static constexpr const char* FIRMWARE_REVISION_COMMAND = "FirmwareRevision";
    static constexpr const char* MSG_COMMAND = "Msg";
    static constexpr const char* CONFIG_COMMAND = "Config";
    static constexpr const char* EM_SQUELCH_COMMAND = "Squelch";
    static constexpr const char* EM_AF_OUT_COMMAND = "AfOut";
    static constexpr const char* EM_EQUALISER_COMMAND = "Equalizer";
    static constexpr const char* EM_RF1_COMMAND = "RF1";
    static constexpr const char* EM_RF2_COMMAND = "RF2";
    static constexpr const char* EM_STATES_COMMAND = "States";
    static constexpr const char* EM_RF_COMMAND = "RF";
    static constexpr const char* EM_AF_COMMAND = "AF";
    static constexpr const char* EM_BAT_COMMAND = "Bat";
    static constexpr const char* EM_BAT_NO_STATUS = "?";
    static constexpr const char* SR_SENSITIVITY_COMMAND = "Sensitivity";
    static constexpr const char* SR_EQUALISER_COMMAND = "Equalizer";
    static constexpr const char* SR_MODE_COMMAND = "Mode";
    static constexpr const char* SR_AF_COMMAND = "AF";
    static constexpr const char* SR_STATES_COMMAND = "States";
    static constexpr const char* INVALID_COMMAND_ERROR = "1000:";
    static constexpr const char* INVALID_PARAMETER_ERROR = "1010:";
    static constexpr const char* VALUE_OUT_OF_RANGE_ERROR = "1020:";
    static constexpr const char* RELATIVE_PARAMETER_ERROR = "1030:";
    static constexpr const char* INVALID_NUMBER_OF_PARAMETERS_ERROR = "1040:";
    static constexpr const char* INCORRECT_MESSAGE_TERMINATION_ERROR = "1050:";
    static constexpr const char* AF_PEAK_WARNING = "AF_Peak";
    static constexpr const char* LOW_BATTERY_WARNING = "Low_Battery";
    static constexpr const char* TX_MUTE_WARNING = "TX_Mute";
    static constexpr const char* LOW_RF_SIGNAL_WARNING = "Low_RF_Signal";
    static constexpr const char* RF_MUTE_WARNING = "RF_Mute";
    static constexpr const char* RX_MUTE_WARNING = "RX_Mute";
    static constexpr const char* OK_WARNING = "OK";
    static constexpr const char* EQUALISER_SETTINGS_FLAT = "Flat";
    static constexpr const char* EQUALISER_SETTINGS_LOW_CUT = "Low cut";
    static constexpr const char* EQUALISER_SETTINGS_LOW_CUT_AND_HIGH_BOOST = "Low cut and high boost";
    static constexpr const char* EQUALISER_SETTINGS_HIGH_BOOST = "High boost";

    static constexpr uint32_t MAX_CONFIGURATION_INDEX = 999;
    static constexpr uint32_t MAX_PUSH_TIMEOUT_SEC = 300;
    static constexpr uint32_t MAX_PUSH_CYCLE_TIME_MILLISEC = 60000;
    static constexpr uint32_t PUSH_CYCLE_RESOLUTION_MILLISEC = 100;
    static constexpr uint32_t MAX_PUSH_ATTRIBUTES_COMBINATIONS = 8;
    static constexpr uint32_t BANKLIST_MAX_NUMBER_OF_BANK_POSITIONS = 26;
    static constexpr uint32_t BANKLIST_USER_BANK_POSITION_START = 20;
    static constexpr uint32_t FREQUENCY_MAX_CHANNEL_NUMBER = 64;
    static constexpr double RF_OUTPUT_AT_0_PERCENT = 0.0;
    static constexpr double RF_OUTPUT_AT_100_PERCENT = 40.0;
    static constexpr uint32_t MUTE_BIT_MASK_CYCLE_MUTE = 1;
    static constexpr uint32_t MUTE_BIT_MASK_TX_MUTE = 2;
    static constexpr uint32_t MUTE_BIT_MASK_RF_MUTE = 4;
    static constexpr uint32_t MUTE_BIT_MASK_RX_MUTE = 8;
    static constexpr char CARRIAGERETURN = 13;
    static constexpr char SPACE = 32;
    static constexpr char HASH = '#';

    static constexpr size_t kMaximumQueuedBytes = 1500;
    static constexpr int64_t kSilenceMilliseconds = 2000;

    enum eAttribute
    {
        ATTRIBUTE_SQUELCH,
        ATTRIBUTE_AF_OUT,
        ATTRIBUTE_EM_EQUALISER,
        ATTRIBUTE_FREQUENCY,
        ATTRIBUTE_NAME,
        ATTRIBUTE_MUTE,
        ATTRIBUTE_SENSITIVITY,
        ATTRIBUTE_SR_EQUALISER,
        ATTRIBUTE_STEREO_MODE,
        NUMBER_OF_ATTRIBUTES
    };

    struct sFrequencyRange
    {
        uint32_t mMinimum;
        uint32_t mMaximum;
        uint32_t mStep;
    };
    struct sBankEntry
    {
        bool mInitialised = false;
        std::vector<uint32_t> mFrequencies;
    };

    cSennheiserMediaControlCombinedDevice(eSennheiserMCDeviceType type, const std::string& initId,
                                          cExternalProtocolInterfaceNetworkBase* network,
                                          cSennheiserMediaControlInterfaceManager* manager);

    cSennheiserMediaControlCombinedDevice(const cSennheiserMediaControlCombinedDevice&) = delete;
    cSennheiserMediaControlCombinedDevice& operator=(const cSennheiserMediaControlCombinedDevice&) = delete;

    // Commands. Those with a result refuse a device of the other type (false, nothing sent).
    // A name with a byte below 0x20 or 0x7F is refused and traced: it would end or break the message.
    bool SetDeviceName(const std::string& name);
    void SetMute(bool muted);
    bool SetEMSquelch(uint32_t squelch);
    bool SetEMAudioGain(int32_t gain);
    bool SetEMRelativeGain(int32_t steps);
    bool SetEMEqualiserSetting(eEqualiserSettings preset);
    bool SetSRSensitivity(int32_t sensitivity);
    bool SetSRRelativeSensitivity(int32_t steps);
    bool SetSREqualiserSetting(bool on, int32_t low, int32_t lowMid, int32_t mid, int32_t midHigh, int32_t high);
    bool SetSREqualiser(bool on);
    bool SetSRStereoMode(bool stereo);

    // Sending: the queue leaves as one datagram to the stored address.
    void SendMessage(const std::string& text);
    // True when bytes stay queued.
    bool ProcessMessageForNetwork();

    // Subscription and time-outs.
    void SetAttributeUpdateSettings(uint32_t timeout, uint32_t cycleTime, bool onAttributeChange,
                                    bool onWarningChange, bool onPilotOrBattery);
    void SendAttributeUpdate();
    void RequestConfigurationAttributeStateUpdate();
    int CheckAttributeTimeout();
    void GetAttributeUpdateStatus(uint32_t& timeout, uint64_t& lastPushSent, uint32_t& cycleTime,
                                  uint64_t& lastConfig, bool& onAttributeChange, bool& onWarningChange,
                                  bool& onPilotOrBattery) const;
    void SetSuppressSennheiserUpdates(bool suppress) { mSuppressSennheiserUpdates = suppress; }
    // Connected as reports give it: answering, and the cycle not timed out while one is asked for.
    bool IsConnected() const;

    // The address.
    void StoreDeviceNetworkAddress(const std::string& host, const std::string& service,
                                   const sockaddr_storage& address, uint32_t length, const std::string& addressText,
                                   int family);
    void GetDeviceNetworkAddress(const sockaddr_storage*& address, const uint32_t*& length) const
    {
        address = &mDeviceAddress;
        length = &mDeviceAddressLength;
    }
    void GetDeviceNetworkAddressString(std::string& text, int& family) const
    {
        text = mDeviceAddressString;
        family = mDeviceAddressFamily;
    }
    const std::string& GetDeviceAddressString() const { return mDeviceAddressString; }

    // Receiving: one datagram; returns 0.
    int HandleSennheiserMessage(const uint8_t* bytes, size_t count, int64_t receivedTime);
    static std::vector<std::string> AsciiTokeniser(const uint8_t* begin, const uint8_t* end, char separator,
                                                   bool skip);
    void ParseDeviceSpecificMessage(std::vector<std::string> words);
    void LogDeviceState(std::ostream& out) const;

    sSennheiserMediaControlDeviceStateData GetDeviceState() const { return mStateData; }
    const sSennheiserMediaControlDeviceCyclicData& GetCyclicData() const { return mCyclicData; }
    static const char* GetDeviceGenericTypeName(int type);
    const char* GetDeviceGenericTypeName() const { return GetDeviceGenericTypeName(mDeviceType); }
    const std::string& GetDeviceInitId() const { return mDeviceInitId; }
    eSennheiserMCDeviceType GetDeviceType() const { return mDeviceType; }
    void ResetState();
    void InitialiseBankFrequencyStore();

    static std::string ToString(uint32_t value);
    static std::string ToString(int32_t value);
    static unsigned long ToUnsignedLong(const std::string& text);
    static int32_t ToSignedInt(const std::string& text);

    // Read by tests and the state dump.
    bool IsDeviceTypeValid() const { return mDeviceTypeValid; }
    bool IsNoReply() const { return mNoReply; }
    bool IsAwaitingReply() const { return mAwaitingReply; }
    bool IsCycleMissed() const { return mCycleMissed; }
    bool IsCycleTimedOut() const { return mCycleTimedOut; }
    bool IsMessageRecognised() const { return mMessageRecognised; }
    uint32_t GetConfigIndex() const { return mConfigIndex; }
    uint32_t GetPushFlags() const { return mPushFlags; }
    uint32_t GetReportedPushFlags() const { return mReportedPushFlags; }
    const std::string& GetStatusMessage() const { return mStatusMessage; }
    const std::vector<sFrequencyRange>& GetAvailableFrequencies() const { return mAvailableFrequencies; }
    const std::vector<sBankEntry>& GetBankFrequencyStore() const { return mBankFrequencyStore; }
    bool IsAttributeReceived(eAttribute attribute) const { return mAttributeReceived[attribute]; }
    bool IsStateDataChanged() const { return mStateDataChanged; }
    bool IsCyclicDataChanged() const { return mCyclicDataChanged; }
    bool IsStatusMessageChanged() const { return mStatusMessageChanged; }

    // The monotonic clock in milliseconds, on which every duration of the class is measured.
    static int64_t NowMilliseconds();

private:
    typedef std::vector<std::string> tWords;
    typedef void (cSennheiserMediaControlCombinedDevice::*tHandler)(const tWords& words);
    struct sKeywordHandler
    {
        const char* mKeyword;
        tHandler mHandler;
    };
    static const sKeywordHandler kKeywordHandlers[];

    // Sends the buffer once; under mSendMutex. reportFailure writes the failed-send line.
    void SendQueued(bool reportFailure);
    std::string BuildCommand(const char* keyword, const std::vector<std::string>& values) const;
    uint32_t ComputePushFlags(bool pilotAllowed) const;
    void ReportConnection();

    // Reply handling, one per keyword (or keyword family); each may end early on a value it cannot read.
    void HandlePush(const tWords& words);
    void HandleBankList(const tWords& words);
    void HandleFrequency(const tWords& words);
    void HandleRfConfig(const tWords& words);
    void HandleName(const tWords& words);
    void HandleMute(const tWords& words);
    void HandleFirmwareRevision(const tWords& words);
    void HandleMsg(const tWords& words);
    void HandleConfig(const tWords& words);
    void HandleSquelch(const tWords& words);
    void HandleAfOut(const tWords& words);
    void HandleEqualiser(const tWords& words);
    void HandleRF1(const tWords& words);
    void HandleRF2(const tWords& words);
    void HandleStates(const tWords& words);
    void HandleRF(const tWords& words);
    void HandleAF(const tWords& words);
    void HandleBat(const tWords& words);
    void HandleSensitivity(const tWords& words);
    void HandleMode(const tWords& words);
    void HandleError(const tWords& words);
    void CheckDeviceType();
    template <typename tValue>
    void ApplyAttribute(eAttribute attribute, tValue& field, const tValue& value);
    void AdvanceConfigIndex();

    eSennheiserMCDeviceType mDeviceType;
    bool mDeviceTypeValid = true;
    bool mStateDataChanged = false;
    bool mCyclicDataChanged = false;
    bool mStatusMessageChanged = false;
    bool mAttributeReceived[NUMBER_OF_ATTRIBUTES] = {};
    bool mEMAttributesSeen = false;
    bool mSRAttributesSeen = false;
    bool mMessageRecognised = false;
    uint32_t mConfigIndex = 0;
    int64_t mLastConfigTime = 0;
    int64_t mLastPushSentTime = 0;
    std::atomic<int64_t> mFirstUnansweredSendTime{0};
    uint32_t mPushTimeout = 0;
    uint32_t mPushCycleTime = 0;
    uint32_t mPushFlags = 0;
    uint32_t mReportedPushTimeout = 0;
    uint32_t mReportedPushCycleTime = 0;
    uint32_t mReportedPushFlags = 0;
    bool mReportedSendOnAttributeChange = false;
    bool mReportedSendOnWarningChange = false;
    bool mReportedSendOnPilotOrBattery = false;
    bool mSendOnAttributeChange = true;
    bool mSendOnWarningChange = true;
    bool mSendOnPilotOrBattery = true;
    bool mBankListRequested = false;
    uint32_t mBankListNumber = 0;
    std::vector<sFrequencyRange> mAvailableFrequencies;
    std::vector<sBankEntry> mBankFrequencyStore;
    // Set by the receive path and the send path and read by the 100 ms timer, on their threads.
    std::atomic<bool> mCycleMissed{false};
    std::atomic<bool> mCycleTimedOut{false};
    std::atomic<bool> mAwaitingReply{false};
    std::atomic<bool> mNoReply{true};
    bool mPreviousNoReply = true;
    std::mutex mStateMutex;
    std::mutex mSendMutex;
    std::string mStatusMessage;
    uint32_t mRFMuteBitFlags = 0;
    uint32_t mAFMuteBitFlags = 0;
    sSennheiserMediaControlDeviceStateData mStateData;
    sSennheiserMediaControlDeviceCyclicData mCyclicData;
    bool mIsEMDevice;
    bool mIsSRDevice;
    cExternalProtocolInterfaceNetworkBase* mNetworkInterface;
    cSennheiserMediaControlInterfaceManager* mInterfaceManager;
    std::string mDeviceHostName;
    std::string mDeviceServiceName;
    sockaddr_storage mDeviceAddress{};
    uint32_t mDeviceAddressLength = 0;
    std::string mDeviceAddressString;
    int mDeviceAddressFamily = 0;
    std::vector<uint8_t> mSendBuffer;
    std::string mDeviceInitId;
    bool mSuppressSennheiserUpdates = false;
};
