/*
 * Finds a unit on the network and questions it step by step, driven by a state table that the
 * derived class supplies through SetStateMachine. The answer to the find gives a connection and a
 * handle, to which the later questions and commands are addressed. Storing one answer normally
 * sends the next question: unit type, firmware check, version text, unit name, network settings.
 * While the object waits, ActionTick repeats the attempt until the limit is reached and then
 * reports a timeout. Names, settings, version text and MIDI channel are also read by other
 * threads, so mLock guards them.
 */
#include "JVNet/Core/DiscoveryObjectBase.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cctype>
#include <cstring>

namespace
{
// The defaults the network-settings page offers.
constexpr const char* kDefaultAddress = "192.168.1.80";
constexpr const char* kDefaultSubnetMask = "255.255.255.0";
constexpr const char* kDefaultGateway = "192.168.1.254";

// Model names at the start of a unit-type text, tested in this order; "TrelonUnknown" is a "Trelon".
struct sModelName
{
    const char* mPrefix;
    eUnitType mUnitType;
};
constexpr sModelName kModelNames[] = {
    {"Trelon", TRELON_FULL},
    {"Tarquel Pocra", TRELON_HALF},
};

// Copies into destination (room for maximum characters and a NUL) the text at
// offset: at most fieldLength bytes of the data, ending at a NUL or at the end
// of the data, whichever comes first. Returns false when offset lies beyond the data.
bool CopyText(const cJVNetMessage& message, int offset, int fieldLength, char* destination, int maximum)
{
    const int length = message.GetLength();
    // An offset equal to the length is accepted and gives an empty text; only one past the end is
    // an error, and then the destination is left untouched.
    if (offset > length)
    {
        return false;
    }
    // The count ends up as the smallest of the bytes left, the field's width and the room in the
    // destination. With 20 bytes of data, offset 12, a field of 16 and room for 15, it is 8.
    int count = length - offset;
    if (count > fieldLength)
    {
        count = fieldLength;
    }
    if (count > maximum)
    {
        count = maximum;
    }
    const char* source = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    int copied = 0;
    while (copied < count && source[copied] != '\0')
    {
        destination[copied] = source[copied];
        ++copied;
    }
    // Writes at index maximum when the text fills the room, so the destination needs maximum + 1
    // bytes.
    destination[copied] = '\0';
    return true;
}

void CutTrailingBlanks(char* text)
{
    // Undoes the blank padding that Write puts behind a text. A text of blanks alone becomes
    // empty.
    size_t length = strlen(text);
    while (length > 0 && text[length - 1] == ' ')
    {
        text[--length] = '\0';
    }
}

// Writes at most fieldLength characters of text into the field at offset, over the blanks already there.
void WriteField(cJVNetMessage& message, int offset, int fieldLength, const char* text)
{
    UBYTE* field = message.GetDataBuffer() + offset;
    // No NUL is written: a shorter text stays padded with blanks, a text as long as the field
    // fills it completely, and a null text leaves the field blank.
    for (int index = 0; index < fieldLength && text != nullptr && text[index] != '\0'; ++index)
    {
        field[index] = UBYTE(text[index]);
    }
}
} // namespace

// ---------------------------------------------------------------- wire layouts

void cDiscoveryObjectBase::sNetworkSettings::Write(cJVNetMessage& message) const
{
    // The length is set before the buffer is touched, so that the buffer covers the whole layout.
    // The blanks go in next, because WriteField relies on them as padding.
    message.SetLength(kWireLength);
    memset(message.GetDataBuffer(), ' ', kWireLength);
    message.SetDataBufferUBYTE(BoolToUBYTE(mDHCP), 0);
    WriteField(message, kWireAddressOffset, kWireFieldLength, mAddress);
    WriteField(message, kWireSubnetMaskOffset, kWireFieldLength, mSubnetMask);
    WriteField(message, kWireGatewayOffset, kWireFieldLength, mGateway);
}

bool cDiscoveryObjectBase::sNetworkSettings::Read(const cJVNetMessage& message)
{
    // Tested before any member changes, so a short message leaves the structure as it was.
    if (message.GetLength() < kWireLength)
    {
        return false;
    }
    // Any non-zero byte counts as true here, without the trace that UBYTEToBool gives.
    mDHCP = message.GetDataBufferUBYTE(0) != 0;
    CopyText(message, kWireAddressOffset, kWireFieldLength, mAddress, kNetworkTextLength);
    CopyText(message, kWireSubnetMaskOffset, kWireFieldLength, mSubnetMask, kNetworkTextLength);
    CopyText(message, kWireGatewayOffset, kWireFieldLength, mGateway, kNetworkTextLength);
    CutTrailingBlanks(mAddress);
    CutTrailingBlanks(mSubnetMask);
    CutTrailingBlanks(mGateway);
    return true;
}

bool cDiscoveryObjectBase::sSocketNetworkSettings::Read(const cJVNetMessage& message)
{
    // At least one byte of the gateway must be present. The gateway may end early, since CopyText
    // stops at the end of the data.
    if (message.GetLength() <= kWireGatewayOffset)
    {
        return false;
    }
    // The field width is the distance from the address to the subnet mask, and the same width is
    // applied to the other two fields.
    constexpr int kFieldLength = kWireSubnetMaskOffset - kWireAddressOffset;
    CopyText(message, kWireAddressOffset, kFieldLength, mAddress, kNetworkTextLength);
    CopyText(message, kWireSubnetMaskOffset, kFieldLength, mSubnetMask, kNetworkTextLength);
    CopyText(message, kWireGatewayOffset, kFieldLength, mGateway, kNetworkTextLength);
    return true;
}

// ---------------------------------------------------------------- life

cDiscoveryObjectBase::cDiscoveryObjectBase(eEnableLocalObjects localObjects, eForceLocalConnection forceLocal,
                                           const char* objectName, const char* hostName,
                                           const char* identificationName, UWORD numberOfParameters, bool tickScan)
    : cNetObject(objectName, numberOfParameters, tickScan, false), mLocalObjects(localObjects)
{
    // A host named "unit" gives the prefix "unit/", which FindVXBoxIdentification puts before the
    // identification name. With a forced local connection or no host name, no prefix is built
    // here.
    if (forceLocal != FORCE_LOCAL_CONNECTION && hostName != nullptr && hostName[0] != '\0')
    {
        char host[kHostNameLength + 1];
        strlcpy(host, hostName, sizeof(host));
        strlcpy(mHostPrefix, host, sizeof(mHostPrefix));
        strlcat(mHostPrefix, "/", sizeof(mHostPrefix));
    }
    if (identificationName == nullptr)
    {
        identificationName = "";
    }
    // strlcpy returns the full length of the source, so a result not below the buffer size means
    // the name was cut.
    if (strlcpy(mIdentificationName, identificationName, sizeof(mIdentificationName)) >= sizeof(mIdentificationName))
    {
        DEBUG_ERR_TRACE("Identification name cut to %d characters: %s", kIdentificationNameLength, identificationName);
    }
    mDefaultNetworkSettings.mDHCP = false;
    strlcpy(mDefaultNetworkSettings.mAddress, kDefaultAddress, sizeof(mDefaultNetworkSettings.mAddress));
    strlcpy(mDefaultNetworkSettings.mSubnetMask, kDefaultSubnetMask, sizeof(mDefaultNetworkSettings.mSubnetMask));
    strlcpy(mDefaultNetworkSettings.mGateway, kDefaultGateway, sizeof(mDefaultNetworkSettings.mGateway));
    // The retry timer has no real message behind it, yet ProcessEvent needs one to hand to the
    // action. This one is addressed to the object itself and reused for each retry.
    mTimerMessage.mConnectionId = kLocalConnection;
    mTimerMessage.mSource = kNoHandle;
    mTimerMessage.mDestination = GetHandle();
}

cDiscoveryObjectBase::~cDiscoveryObjectBase()
{
    Unregister();
}

void cDiscoveryObjectBase::SetStateMachine(const sTransition (*table)[kNumberOfEvents], int numberOfStates,
                                           int lastAction, int finalState, SWORD retryPeriod, unsigned maximumFinds)
{
    // Only the pointer is kept, so the table must live as long as this object uses it. Until it is
    // set, ProcessEvent rejects every event.
    mTable = table;
    mNumberOfStates = numberOfStates;
    mLastAction = lastAction;
    mFinalState = finalState;
    mRetryPeriod = retryPeriod;
    mMaximumFinds = maximumFinds;
    mState = kFindingState;
    mCountdown = retryPeriod;
    // Starts at 1 because the first find counts: with maximumFinds at 5, four retries follow
    // before the limit is reached.
    mRetryCounter = 1;
}

// ---------------------------------------------------------------- state machine

void cDiscoveryObjectBase::ProcessEvent(eEvent event, cJVNetMessage& message)
{
    // The state and the event index the table directly, so both are checked before it is read.
    if (mTable == nullptr || mState < 0 || mState >= mNumberOfStates || event < 0 || event >= kNumberOfEvents)
    {
        DEBUG_ERR_TRACE("%s: event %d in state %d lies outside the state table", GetName(), int(event), mState);
        return;
    }
    const sTransition& cell = mTable[mState][event];
    // The new state is set before the action runs, so that an action can override it with
    // SetState, as FindIdentification does for an unreachable host. Setting it afterwards would
    // undo that choice.
    mState = cell.mNextState;
    // The last valid action number comes with the table, so a derived class can add actions of its
    // own. A bad number is only traced; the change of state above stands.
    if (cell.mAction < 0 || cell.mAction > mLastAction)
    {
        DEBUG_ERR_TRACE("Unhandle action in VX identification object, %d", cell.mAction);
        return;
    }
    switch (cell.mAction)
    {
    case ACTION_NOTHING:
        break;
    case ACTION_ERROR:
        DEBUG_ERR_TRACE("ACTION_ERROR");
        break;
    default:
        RunAction(cell.mAction, message);
        break;
    }
}

bool cDiscoveryObjectBase::IsRetryLimitReached() const
{
    return mRetryCounter >= mMaximumFinds;
}

void cDiscoveryObjectBase::ActionTick()
{
    // Retries and the timeout exist only in the waiting state; in other states the countdown
    // stands still.
    if (mState != kWaitingState)
    {
        return;
    }
    // With a period of 3 and maximumFinds at 2, the third waiting tick fires a retry and raises
    // the counter to 2. If the object is still waiting on the fourth tick, the timeout is sent.
    if (IsRetryLimitReached())
    {
        // The final state is set before the message goes out, which also stops the next tick from
        // reporting the timeout again, provided the final state is not the waiting one.
        mState = mFinalState;
        SendConnectionTimeoutMessage();
        return;
    }
    // A period below one would never reach 1 counting down: it fires every tick.
    if (mCountdown-- <= 1)
    {
        // Reloaded before the event runs, so the next wait begins with a full period.
        mCountdown = mRetryPeriod;
        mTimerMessage.SetLength(0);
        ProcessEvent(EVENT_RETRY_TIMER, mTimerMessage);
        ++mRetryCounter;
    }
}

// Runs the actions common to the enquiry and returns true for them. False means the number is not
// one of these, which leaves it to the caller.
bool cDiscoveryObjectBase::RunIdentityAction(int action, cJVNetMessage& message)
{
    switch (action)
    {
    case ACTION_FIND_AGAIN:
        FindIdentification();
        return true;
    case ACTION_STORE_ID_ASK_UNIT_TYPE:
        // An answer without a handle found nothing: look again after the period.
        if (!StoreVXBoxId(message))
        {
            // Replaces the state ProcessEvent has just taken from the table; from there the retry
            // timer asks again.
            SetState(kWaitingState);
            return true;
        }
        FindUnitType();
        return true;
    case ACTION_ASK_UNIT_TYPE_AGAIN:
        FindUnitType();
        return true;
    case ACTION_STORE_UNIT_TYPE_CHECK_FIRMWARE:
        // The result is not needed here: CheckFirmwareVersion judges the stored type and version,
        // and sends the next question only if both are supported.
        StoreUnitType(message);
        CheckFirmwareVersion();
        return true;
    case ACTION_STORE_VERSION_ASK_UNIT_NAME:
        StoreVersionString(message);
        FindUnitName();
        return true;
    case ACTION_STORE_UNIT_NAME_ASK_NETWORK_SETTINGS:
        StoreUnitName(message);
        FindNetworkSettings();
        return true;
    case ACTION_VERSION_REFUSED:
    case ACTION_UNIT_NAME_REFUSED:
    case ACTION_NETWORK_SETTINGS_REFUSED:
        // The refusals that change nothing.
        return true;
    default:
        return false;
    }
}

void cDiscoveryObjectBase::FindIdentification()
{
    if (IsHostReachable())
    {
        FindVXBoxIdentification();
    }
    else
    {
        // No find is sent, so no answer would move the state on. Waiting lets ActionTick try again
        // later.
        SetState(kWaitingState);
    }
}

bool cDiscoveryObjectBase::IsUnitTypeSupported(eUnitType unitType) const
{
    return unitType == TRELON_FULL || unitType == TRELON_HALF;
}

void cDiscoveryObjectBase::CheckFirmwareVersion()
{
    if (!IsUnitTypeSupported(GetUnitType()))
    {
        // Ends the enquiry: the final state replaces the one from the table, and the version
        // question is not sent.
        SetState(mFinalState);
        SendUnitTypeInvalidMessage();
        return;
    }
    // A text without a readable version leaves digits that fail here.
    if (!IsFirmwareVersionSupported())
    {
        SetState(mFinalState);
        SendVersionMismatchMessage();
        return;
    }
    // Set before FirmwareAccepted, so that the flag already holds while that call runs. The
    // version text is asked for only after it returns.
    mFirmwareChecked = true;
    FirmwareAccepted();
    FindVersionString();
}

// ---------------------------------------------------------------- messages

void cDiscoveryObjectBase::EntrypointMessage(cJVNetMessage& message)
{
    // The MIDI channel can change at any time, so it is stored directly, outside the state machine
    // and without going to the base class.
    if (message.mMethod == MIDI_CHANNEL_PARAMETER)
    {
        StoreMIDIChannelNumber(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDiscoveryObjectBase::FindObject(const char* path)
{
    // The reply message is shared by the enquiry's questions, so its length, address and method
    // are set anew each time. The path is its only payload, and a null path is sent as an empty
    // one.
    mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = kLocalConnection;
    mReplyMessage.mDestination = kRegistryHandle;
    mReplyMessage.mMethod = M_REG_FIND_OBJECT;
    mReplyMessage.AppendDataBufferString(path != nullptr ? path : "");
    SyscallSendMessage(mReplyMessage);
}

void cDiscoveryObjectBase::FindVXBoxIdentification()
{
    // Sized for the longest prefix plus the longest identification name and the NUL.
    char path[kHostPrefixLength + kIdentificationNameLength + 1];
    strlcpy(path, mHostPrefix, sizeof(path));
    strlcat(path, mIdentificationName, sizeof(path));
    FindObject(path);
}

void cDiscoveryObjectBase::SendToIdentification(UWORD method)
{
    // Questions carry no payload; the method number alone says what is asked. The connection and
    // handle are those StoreVXBoxId took from the find answer, so a successful find has to come
    // first.
    mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = mFoundConnectionId;
    mReplyMessage.mDestination = mFoundHandle;
    mReplyMessage.mMethod = method;
    SyscallSendMessage(mReplyMessage);
}

void cDiscoveryObjectBase::SendQuery(UWORD method)
{
    SendToIdentification(method);
}

void cDiscoveryObjectBase::FindUnitType()
{
    SendToIdentification(QUERY_UNIT_TYPE);
}

void cDiscoveryObjectBase::FindVersionString()
{
    SendToIdentification(QUERY_VERSION_STRING);
}

void cDiscoveryObjectBase::FindUnitName()
{
    SendToIdentification(QUERY_UNIT_NAME);
}

void cDiscoveryObjectBase::FindNetworkSettings()
{
    SendToIdentification(QUERY_NETWORK_SETTINGS);
}

void cDiscoveryObjectBase::FindSocketNetworkSettings()
{
    SendToIdentification(QUERY_SOCKET_NETWORK_SETTINGS);
}

void cDiscoveryObjectBase::FindBootStatus()
{
    SendToIdentification(QUERY_BOOT_STATUS);
}

// ---------------------------------------------------------------- answers

bool cDiscoveryObjectBase::StoreVXBoxId(const cJVNetMessage& message)
{
    // The handle is a two-byte word, so anything shorter cannot be read.
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: find answer of %d bytes holds no handle", GetName(), message.GetLength());
        return false;
    }
    // The handle comes from the payload but the connection from the message's own header. The two
    // are stored together because both are needed to address the unit.
    mFoundConnectionId = message.mConnectionId;
    mFoundHandle = message.GetDataBufferUWORD(0);
    mFound = true;
    return true;
}

bool cDiscoveryObjectBase::StoreUnitType(const cJVNetMessage& message)
{
    CopyText(message, 0, kUnitTypeTextLength, mUnitTypeText, kUnitTypeTextLength);
    for (const sModelName& model : kModelNames)
    {
        // Only the prefix is compared, so the version that follows the name does not matter. The
        // first match wins.
        if (strncmp(mUnitTypeText, model.mPrefix, strlen(model.mPrefix)) == 0)
        {
            mUnitType = model.mUnitType;
            ParseVersionDigits();
            return true;
        }
    }
    DEBUG_ERR_TRACE("Connection to unknown unit type '%s' is not supported", mUnitTypeText);
    return false;
}

void cDiscoveryObjectBase::ParseVersionDigits()
{
    // "V1.30": the major digit follows the V, the minor is the third after it, then the build digit or letter.
    const char* v = strrchr(mUnitTypeText, 'V');
    // Five characters are needed because v[4] is read below: "V1.30" is just long enough, "V1.3"
    // is refused.
    if (v == nullptr || strlen(v) < 5)
    {
        // No version to read: the firmware test must fail rather than pass on digits from another unit.
        DEBUG_ERR_TRACE("Unit type text '%s' holds no version", mUnitTypeText);
        mVersionMajor = 0;
        mVersionMinor = 0;
        mVersionBuild = 0;
        mBuildLetter = ' ';
        mHasBuildLetter = false;
        return;
    }
    mVersionMajor = UBYTE(v[1] - '0');
    mVersionMinor = UBYTE(v[3] - '0');
    // The cast is required: isalpha is undefined for a negative char, which a byte above 127 can
    // be.
    if (isalpha(static_cast<unsigned char>(v[4])))
    {
        mBuildLetter = v[4];
        mHasBuildLetter = true;
        mVersionBuild = 0;
    }
    else
    {
        mBuildLetter = ' ';
        mHasBuildLetter = false;
        mVersionBuild = UBYTE(v[4] - '0');
    }
}

bool cDiscoveryObjectBase::IsFirmwareVersionSupported() const
{
    // "V1.30" and "V1.3X" pass, "V1.31" and "V1.20" do not. The zero major digit left by an
    // unreadable text fails the first test.
    return mVersionMajor == 1 && mVersionMinor == 3 && (mBuildLetter == 'X' || mVersionBuild == 0);
}

bool cDiscoveryObjectBase::StoreVersionString(const cJVNetMessage& message)
{
    // As many bytes as the low byte of the length says.
    const UWORD count = UWORD(message.GetLength() & 0xFF);
    // The count is given explicitly, so the text need not end in a NUL, and a count of 0 does not
    // touch the buffer. A length of 300 gives 300 & 0xFF = 44 bytes. The string is built before
    // the lock is taken, which leaves only the assignment under it.
    const std::string text(count > 0 ? reinterpret_cast<const char*>(message.GetDataBuffer()) : "", count);
    std::lock_guard<std::mutex> guard(mLock);
    mVersionString = text;
    return true;
}

std::string cDiscoveryObjectBase::GetVersionString() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mVersionString;
}

bool cDiscoveryObjectBase::StoreUnitName(const cJVNetMessage& message)
{
    // CopyText writes straight into mUnitName, so the lock must cover the whole copy; otherwise
    // GetUnitName could return a half-written name.
    std::lock_guard<std::mutex> guard(mLock);
    CopyText(message, 0, kUnitNameLength, mUnitName, kUnitNameLength);
    return true;
}

bool cDiscoveryObjectBase::StoreNetworkSettings(const cJVNetMessage& message)
{
    // Read into a local first, so a short answer leaves the earlier settings intact and other
    // threads see either the old set or the new one, never a mixture.
    sNetworkSettings settings;
    if (!settings.Read(message))
    {
        DEBUG_ERR_TRACE("%s: network settings of %d bytes, %d expected", GetName(), message.GetLength(),
                        sNetworkSettings::kWireLength);
        return false;
    }
    std::lock_guard<std::mutex> guard(mLock);
    mNetworkSettings = settings;
    return true;
}

bool cDiscoveryObjectBase::StoreSocketNetworkSettings(const cJVNetMessage& message)
{
    sSocketNetworkSettings settings;
    // The same pattern as for the network settings: parse into a local, then copy under the lock.
    if (!settings.Read(message))
    {
        DEBUG_ERR_TRACE("%s: socket network settings of %d bytes do not reach the gateway at %d", GetName(),
                        message.GetLength(), sSocketNetworkSettings::kWireGatewayOffset);
        return false;
    }
    std::lock_guard<std::mutex> guard(mLock);
    mSocketNetworkSettings = settings;
    return true;
}

bool cDiscoveryObjectBase::StoreBootStatus(const cJVNetMessage& message)
{
    // Reading byte 0 needs at least one byte; on an empty answer the earlier status stays.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty boot status answer", GetName());
        return false;
    }
    mBootStatus = message.GetDataBufferUBYTE(0);
    return true;
}

bool cDiscoveryObjectBase::StoreMIDIChannelNumber(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty MIDI channel message from handle %d on connection %d", GetName(),
                        message.mSource, message.mConnectionId);
        return false;
    }
    std::lock_guard<std::mutex> guard(mLock);
    // Only stored: a channel received by message is not passed on from here, whereas
    // SetMIDIChannelNumber informs the linked objects.
    mMIDIChannel = message.GetDataBufferUBYTE(0);
    return true;
}

// ---------------------------------------------------------------- commands

void cDiscoveryObjectBase::SetUnitName(const char* name)
{
    // A message of its own: the reply message belongs to the enquiry.
    cJVNetMessage message(kSetUnitNameLength);
    // The message has a fixed length, so the bytes behind the name are sent as zeros.
    memset(message.GetDataBuffer(), 0, kSetUnitNameLength);
    {
        // This block ends before the message is sent, so mLock is not held during the send. The
        // name is copied from mUnitName, which makes the stored and the sent text the same even
        // when a long name is cut.
        std::lock_guard<std::mutex> guard(mLock);
        strlcpy(mUnitName, name != nullptr ? name : "", sizeof(mUnitName));
        memcpy(message.GetDataBuffer(), mUnitName, strlen(mUnitName));
    }
    message.mConnectionId = mFoundConnectionId;
    message.mDestination = mFoundHandle;
    message.mSource = GetHandle();
    message.mMethod = COMMAND_SET_UNIT_NAME;
    SyscallSendMessage(message);
}

void cDiscoveryObjectBase::SetNetworkSettings(bool dhcp, const char* address, const char* mask, const char* gateway)
{
    sNetworkSettings settings;
    settings.mDHCP = dhcp;
    // A null text becomes an empty one, which Write sends as a field of blanks; a text too long
    // for its member is cut.
    strlcpy(settings.mAddress, address != nullptr ? address : "", sizeof(settings.mAddress));
    strlcpy(settings.mSubnetMask, mask != nullptr ? mask : "", sizeof(settings.mSubnetMask));
    strlcpy(settings.mGateway, gateway != nullptr ? gateway : "", sizeof(settings.mGateway));
    cJVNetMessage message;
    settings.Write(message);
    message.mConnectionId = mFoundConnectionId;
    message.mDestination = mFoundHandle;
    message.mSource = GetHandle();
    message.mMethod = COMMAND_SET_NETWORK_SETTINGS;
    SyscallSendMessage(message);
    // The new settings are stored as soon as the command is sent, without waiting for an answer
    // from the unit.
    std::lock_guard<std::mutex> guard(mLock);
    mNetworkSettings = settings;
}

void cDiscoveryObjectBase::SetMIDIChannelNumber(UBYTE channel)
{
    {
        // The lock must be released before the call below, which reads the channel back through
        // GetMIDIChannelNumber. That takes mLock again, and a std::mutex locked twice by one
        // thread would deadlock.
        std::lock_guard<std::mutex> guard(mLock);
        mMIDIChannel = channel;
    }
    InformOtherObjectsOfNewMIDISetting();
}

void cDiscoveryObjectBase::InformOtherObjectsOfNewMIDISetting()
{
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(GetMIDIChannelNumber(), 0);
    // No connection or destination is named, because the message is meant for whichever objects
    // are linked to this parameter.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = MIDI_CHANNEL_PARAMETER;
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- copies for other threads

std::string cDiscoveryObjectBase::GetUnitName() const
{
    // The returned string is built before the guard is released, so the caller gets a complete
    // copy that later changes do not touch.
    std::lock_guard<std::mutex> guard(mLock);
    return mUnitName;
}

cDiscoveryObjectBase::sNetworkSettings cDiscoveryObjectBase::GetNetworkSettings() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mNetworkSettings;
}

cDiscoveryObjectBase::sSocketNetworkSettings cDiscoveryObjectBase::GetSocketNetworkSettings() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mSocketNetworkSettings;
}

UBYTE cDiscoveryObjectBase::GetMIDIChannelNumber() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mMIDIChannel;
}

// ---------------------------------------------------------------- helpers for the derived classes

void cDiscoveryObjectBase::SendCommandToIdentification(UWORD method, const UBYTE* data, UWORD length)
{
    cJVNetMessage message(length);
    // With a length of 0 the data pointer is not used and may be null.
    if (length > 0)
    {
        memcpy(message.GetDataBuffer(), data, length);
    }
    message.mConnectionId = mFoundConnectionId;
    message.mDestination = mFoundHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cDiscoveryObjectBase::InformUnderPollLock(cJVNetMessage& message)
{
    // The header is filled in here, so the caller supplies only the method and the payload.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    // The inform lists are the syscall thread's, which holds this lock while it delivers.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cDiscoveryObjectBase::AddLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                                   UWORD destinationParameter, bool bidirectional, bool sync)
{
    // Without a system builder the link is dropped after the trace; nothing is kept for a later
    // attempt.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder to link \"%s\" 0x%X", GetName(), sourcePath, sourceParameter);
        return;
    }
    sParameterLinkingCommand command;
    // The command holds its own copies of the paths, so the caller's texts need not outlive this
    // call. Neither path may be null, and one too long for its buffer is cut.
    strlcpy(command.mSourcePath, sourcePath, sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, destinationPath, sizeof(command.mDestinationPath));
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    command.mSync = sync;
    gSystemBuilder->AddLinkCommandToList(command, bidirectional);
}

void cDiscoveryObjectBase::CopyAnswerText(const cJVNetMessage& message, int offset, char* destination, int maximum)
{
    // The destination needs maximum + 1 bytes. CopyText writes nothing when the offset lies beyond
    // the data, so the text is emptied here and the caller always gets a terminated one.
    if (!CopyText(message, offset, maximum, destination, maximum))
    {
        destination[0] = '\0';
    }
}
