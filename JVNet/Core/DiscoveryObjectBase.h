#pragma once

// What the stage-box and surface discovery objects share: the found unit's
// identity, the questions that fetch it one at a time, the frame of their
// table-driven state machines with its retry timer, the network settings and
// the MIDI channel. Syscall thread; created and deleted by its holder under
// the message-poll lock. Values that change after the enquiry are guarded by
// the object's own lock and read through copies.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <mutex>
#include <string>

// The kind of unit a discovery object found.
enum eUnitType : int
{
    UNIT_TYPE_UNKNOWN = 0,
    TRELON_FULL = 1,
    TRELON_EDITOR = 2,
    TRELON_HALF = 3,
    // A model of the family that this version does not recognise.
    TRELON_UNKNOWN = 4,
};

// Whether the unit's objects run in this process (the offline system).
enum eEnableLocalObjects : int
{
    DISABLE_LOCAL_OBJECTS = 0,
    ENABLE_LOCAL_OBJECTS = 1,
};

// A forced local connection ignores the host name: the unit is in this process.
enum eForceLocalConnection : int
{
    DONT_FORCE_LOCAL_CONNECTION = 0,
    FORCE_LOCAL_CONNECTION = 1,
};

class cDiscoveryObjectBase : public cNetObject
{
public:
    enum eEvent : int
    {
        EVENT_REPLY = 0,
        EVENT_NEGATIVE_REPLY = 1,
        EVENT_RETRY_TIMER = 2,
    };
    static constexpr int kNumberOfEvents = 3;

    // One cell of a derived class's table: the state to go to and the action to run.
    struct sTransition
    {
        int mNextState;
        int mAction;
    };

    // Actions every table shares. From 2 come the first steps of every
    // enquiry, which RunIdentityAction runs; a derived class numbers its own
    // from kFirstClassAction.
    enum eCommonAction : int
    {
        ACTION_NOTHING = 0,
        ACTION_ERROR = 1,
        ACTION_FIND_AGAIN = 2,
        ACTION_STORE_ID_ASK_UNIT_TYPE = 3,
        ACTION_ASK_UNIT_TYPE_AGAIN = 4,
        ACTION_STORE_UNIT_TYPE_CHECK_FIRMWARE = 5,
        ACTION_VERSION_REFUSED = 6,
        ACTION_STORE_VERSION_ASK_UNIT_NAME = 7,
        ACTION_UNIT_NAME_REFUSED = 8,
        ACTION_STORE_UNIT_NAME_ASK_NETWORK_SETTINGS = 9,
        ACTION_NETWORK_SETTINGS_REFUSED = 10,
        kFirstClassAction = 11,
    };
    // State 0 looks for the identification object, state 1 waits to look again.
    static constexpr int kFindingState = 0;
    static constexpr int kWaitingState = 1;

    // The identity questions, asked of the unit's identification object.
    enum eQuery : UWORD
    {
        QUERY_UNIT_TYPE = 0x100,
        QUERY_BOOT_STATUS = 0x101,
        QUERY_VERSION_STRING = 0x102,
        QUERY_UNIT_NAME = 0x103,
        COMMAND_SET_UNIT_NAME = 0x104,
        QUERY_NETWORK_SETTINGS = 0x105,
        COMMAND_SET_NETWORK_SETTINGS = 0x106,
        QUERY_SOCKET_NETWORK_SETTINGS = 0x107,
        FIRST_CLASS_QUERY = 0x108,
    };
    static constexpr UWORD MIDI_CHANNEL_PARAMETER = 0x1000;

    static constexpr int kHostNameLength = 16;
    // The host name's characters and its "/".
    static constexpr int kHostPrefixLength = kHostNameLength + 1;
    static constexpr int kIdentificationNameLength = 63;
    static constexpr int kUnitTypeTextLength = 65;
    static constexpr int kUnitNameLength = 16;
    static constexpr int kNetworkTextLength = 15;

    static constexpr UBYTE kDefaultMIDIChannel = 11;
    static constexpr UBYTE kUnreadBootStatus = 13;

    // The DHCP flag and three dotted addresses of a unit. On the wire (49 bytes): the
    // flag, then the address, mask and gateway in blank-padded 16-byte fields without a NUL.
    struct sNetworkSettings
    {
        static constexpr UWORD kWireLength = 49;
        static constexpr int kWireFieldLength = 16;
        static constexpr int kWireAddressOffset = 1;
        static constexpr int kWireSubnetMaskOffset = 17;
        static constexpr int kWireGatewayOffset = 33;

        bool mDHCP = false;
        char mAddress[kNetworkTextLength + 1] = "";
        char mSubnetMask[kNetworkTextLength + 1] = "";
        char mGateway[kNetworkTextLength + 1] = "";

        // Sets the message to the 49 bytes.
        void Write(cJVNetMessage& message) const;
        // Any non-zero flag byte is true; each text is its field's first 15
        // characters without trailing blanks. False, with nothing changed, when
        // the data is shorter than the layout.
        bool Read(const cJVNetMessage& message);
    };
    static_assert(sNetworkSettings::kWireGatewayOffset + sNetworkSettings::kWireFieldLength ==
                      sNetworkSettings::kWireLength,
                  "the gateway field ends the layout");

    // The address, mask and gateway of a unit's network socket: three
    // NUL-terminated texts at data offsets 0, 16 and 32.
    struct sSocketNetworkSettings
    {
        static constexpr int kWireAddressOffset = 0;
        static constexpr int kWireSubnetMaskOffset = 16;
        static constexpr int kWireGatewayOffset = 32;

        char mAddress[kNetworkTextLength + 1] = "";
        char mSubnetMask[kNetworkTextLength + 1] = "";
        char mGateway[kNetworkTextLength + 1] = "";

        // False, with nothing changed, when the data does not reach the last text.
        bool Read(const cJVNetMessage& message);
    };

    static constexpr UWORD kSetUnitNameLength = kUnitNameLength + 1;

    cDiscoveryObjectBase(eEnableLocalObjects localObjects, eForceLocalConnection forceLocal, const char* objectName,
                         const char* hostName, const char* identificationName, UWORD numberOfParameters,
                         bool tickScan);
    ~cDiscoveryObjectBase() override;

    // Parameter 0x1000 (the MIDI channel); everything else goes to the net-object handling.
    void EntrypointMessage(cJVNetMessage& message) override;
    // The retry timer: counts down only in the waiting state.
    void ActionTick() override;

    virtual void SendChangeBusyMessageMessage(char* text) = 0;
    virtual void SendUnitTypeInvalidMessage() = 0;
    virtual void SendConnectionTimeoutMessage() = 0;
    virtual void SendVersionMismatchMessage() = 0;

    // Questions, each a message without data to the found identification object.
    void FindObject(const char* path);
    // The host prefix followed by the identification name.
    void FindVXBoxIdentification();
    void FindUnitType();
    void FindVersionString();
    void FindUnitName();
    void FindNetworkSettings();
    void FindSocketNetworkSettings();
    void FindBootStatus();
    // Sends a query of a derived class (0x108 and up) in the same way.
    void SendQuery(UWORD method);

    // Answers. Each is false, with an error trace and nothing changed, when the
    // answer cannot hold what it should; a text longer than its field is cut.
    bool StoreVXBoxId(const cJVNetMessage& message);
    bool StoreUnitType(const cJVNetMessage& message);
    bool StoreVersionString(const cJVNetMessage& message);
    bool StoreUnitName(const cJVNetMessage& message);
    bool StoreNetworkSettings(const cJVNetMessage& message);
    bool StoreSocketNetworkSettings(const cJVNetMessage& message);
    bool StoreBootStatus(const cJVNetMessage& message);
    bool StoreMIDIChannelNumber(const cJVNetMessage& message);

    // Commands to the unit; the values are kept too.
    void SetUnitName(const char* name);
    void SetNetworkSettings(bool dhcp, const char* address, const char* mask, const char* gateway);
    void SetMIDIChannelNumber(UBYTE channel);
    void InformOtherObjectsOfNewMIDISetting();

    // The firmware that this version works with: 1.3 with build 0 or a build letter.
    bool IsFirmwareVersionSupported() const;
    // True once the unit type and firmware have been accepted.
    bool IsFirmwareChecked() const { return mFirmwareChecked; }

    UWORD GetFoundConnectionId() const { return mFoundConnectionId; }
    UWORD GetFoundHandle() const { return mFoundHandle; }
    bool IsFound() const { return mFound; }
    UBYTE GetVersionMajor() const { return mVersionMajor; }
    UBYTE GetVersionMinor() const { return mVersionMinor; }
    UBYTE GetVersionBuild() const { return mVersionBuild; }
    char GetBuildLetter() const { return mBuildLetter; }
    bool HasBuildLetter() const { return mHasBuildLetter; }
    // A copy: the syscall thread may store a new one while another thread reads it.
    std::string GetVersionString() const;
    // The unit's host name and "/", or empty for a unit in this process.
    const char* GetHostPrefix() const { return mHostPrefix; }
    const char* GetIdentificationName() const { return mIdentificationName; }
    UBYTE GetBootStatus() const { return mBootStatus; }
    eEnableLocalObjects GetEnableLocalObjects() const { return mLocalObjects; }
    const char* GetUnitTypeText() const { return mUnitTypeText; }
    eUnitType GetUnitType() const { return mUnitType; }
    std::string GetUnitName() const;
    sNetworkSettings GetNetworkSettings() const;
    // What the network-settings page offers as the defaults.
    const sNetworkSettings& GetDefaultNetworkSettings() const { return mDefaultNetworkSettings; }
    sSocketNetworkSettings GetSocketNetworkSettings() const;
    UBYTE GetMIDIChannelNumber() const;

    int GetState() const { return mState; }
    UBYTE GetRetryCounter() const { return mRetryCounter; }

protected:
    // What a derived class's table needs of the frame. The table has
    // numberOfStates rows of kNumberOfEvents cells; actions above lastAction
    // are refused; the retry timer waits retryPeriod ticks in the waiting state
    // and gives up in finalState after maximumFinds finds.
    void SetStateMachine(const sTransition (*table)[kNumberOfEvents], int numberOfStates, int lastAction,
                         int finalState, SWORD retryPeriod, unsigned maximumFinds);
    // Runs one event through the table: the next state is stored before the action runs, so that an
    // action may overwrite it.
    void ProcessEvent(eEvent event, cJVNetMessage& message);
    // The derived class's actions from 2 to its last one.
    virtual void RunAction(int action, cJVNetMessage& message) = 0;
    // When the retry timer gives up; the stage box also stops when the user cancelled.
    virtual bool IsRetryLimitReached() const;

    // The common steps from ACTION_FIND_AGAIN to ACTION_NETWORK_SETTINGS_REFUSED;
    // false for any other action, which the derived class runs.
    bool RunIdentityAction(int action, cJVNetMessage& message);
    // The find for the host prefix and the identification name when the host
    // can be reached; otherwise the object waits as after a negative answer.
    void FindIdentification();
    // Whether a find can go out now. A class whose unit must be connected to
    // first says no, having started the connection, until it exists.
    virtual bool IsHostReachable() { return true; }
    // An unsupported unit type or firmware ends the enquiry in the final state
    // with its message; otherwise the version text is asked for.
    void CheckFirmwareVersion();
    // The full and half models; a class may accept more.
    virtual bool IsUnitTypeSupported(eUnitType unitType) const;
    // Called once the unit type and firmware are accepted, before the version text is asked for.
    virtual void FirmwareAccepted() {}

    // A command with data of its own to the found identification object. A
    // message of its own, as the reply message belongs to the enquiry on the
    // syscall thread; any thread.
    void SendCommandToIdentification(UWORD method, const UBYTE* data, UWORD length);
    // Informs the subscribers of the parameter in message.mMethod, from this
    // object, under the message-poll lock; any thread but one that holds it.
    void InformUnderPollLock(cJVNetMessage& message);
    // Asks the system builder for a link from one object's parameter to
    // another's; a trace and nothing else when there is no builder.
    void AddLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                 UWORD destinationParameter, bool bidirectional, bool sync);
    // The text at offset, up to its NUL or the end of the data, cut to maximum
    // characters; empty when offset lies beyond the data.
    static void CopyAnswerText(const cJVNetMessage& message, int offset, char* destination, int maximum);

    void SetState(int state) { mState = state; }
    int GetFinalState() const { return mFinalState; }
    // In the waiting state, the retry timer fires on the next tick instead of at the end of its period.
    void RetryOnTheNextTick()
    {
        if (mState == kWaitingState)
        {
            mCountdown = 1;
        }
    }

private:
    void SendToIdentification(UWORD method);
    void ParseVersionDigits();

    UWORD mFoundConnectionId = 0xFFFF;
    UWORD mFoundHandle = 0xFFFF;
    UBYTE mVersionMajor = 0;
    UBYTE mVersionMinor = 0;
    UBYTE mVersionBuild = 0;
    char mBuildLetter = ' ';
    bool mHasBuildLetter = false;
    bool mFound = false;
    char mHostPrefix[kHostPrefixLength + 1] = "";
    char mIdentificationName[kIdentificationNameLength + 1] = "";
    UBYTE mBootStatus = kUnreadBootStatus;
    eEnableLocalObjects mLocalObjects;
    sNetworkSettings mDefaultNetworkSettings;
    char mUnitTypeText[kUnitTypeTextLength + 1] = "";
    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;
    bool mFirmwareChecked = false;

    // Guards the values that change after the enquiry.
    mutable std::mutex mLock;
    UBYTE mMIDIChannel = kDefaultMIDIChannel;
    sNetworkSettings mNetworkSettings;
    sSocketNetworkSettings mSocketNetworkSettings;
    char mUnitName[kUnitNameLength + 1] = "";
    std::string mVersionString;

    // The state machine frame.
    const sTransition (*mTable)[kNumberOfEvents] = nullptr;
    int mNumberOfStates = 0;
    int mLastAction = ACTION_ERROR;
    int mFinalState = 0;
    SWORD mRetryPeriod = 1;
    unsigned mMaximumFinds = 1;
    int mState = kFindingState;
    SWORD mCountdown = 1;
    UBYTE mRetryCounter = 1;
    // What the retry timer's event carries: nothing.
    cJVNetMessage mTimerMessage;
};
