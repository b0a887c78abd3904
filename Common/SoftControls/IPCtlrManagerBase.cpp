/*
 * Keeps one IP controller unit linked to this device, or mirrors the state of a manager that does
 * so elsewhere, with mLocalDeviceLinking choosing between the two roles. In the linking role,
 * ticks count down to a connection attempt, which tests a dotted address for reachability first
 * and then asks the registry for the unit's identity object. Replies then step through the
 * handshake table, while other messages change or mirror the host name, states, unit name and
 * network settings. Changes are passed on to subscribers. A disconnection, a new target or a lost
 * connection goes through InitialiseValues, which puts the shared handshake and unit fields back
 * so that later ticks can start again.
 */
#include "Common/SoftControls/IPCtlrManagerBase.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/TestDottedIPAddress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace nIPCtlrMessages;

namespace
{
// The target needs room for maximumLength + 1 bytes, as the terminator is written after the copied
// text. With a maximum of 4, "studio" is stored as "stud" and takes 5 bytes. A null text gives an
// empty string.
void CopyText(char* target, size_t maximumLength, const char* text)
{
    const size_t length = text != nullptr ? strnlen(text, maximumLength) : 0;
    memcpy(target, text != nullptr ? text : "", length);
    target[length] = '\0';
}
} // namespace

// A reply (event 0) or failure (event 1) in each handshake state: the next state and the action.
// A failure while sending the image abandons the update (action 14) rather than leaving the
// manager stuck updating.
const cIPCtlrManagerBase::sTransition
    cIPCtlrManagerBase::kTransitions[NUMBER_OF_HANDSHAKE_STATES][NUMBER_OF_EVENTS] = {
        {{HS_WAIT_UNIT_TYPE, ACTION_STORE_ID}, {HS_WAIT_IDENTITY, ACTION_LOOKUP_FAILED}},
        {{HS_WAIT_VERSION, ACTION_STORE_UNIT_TYPE}, {HS_WAIT_UNIT_TYPE, ACTION_NONE_5}},
        {{HS_WAIT_UNIT_NAME, ACTION_STORE_VERSION}, {HS_WAIT_VERSION, ACTION_NONE_7}},
        {{HS_WAIT_NETWORK_SETTINGS, ACTION_STORE_UNIT_NAME}, {HS_WAIT_UNIT_NAME, ACTION_NONE_9}},
        {{HS_COMPLETE, ACTION_STORE_NETWORK_SETTINGS}, {HS_WAIT_NETWORK_SETTINGS, ACTION_NONE_11}},
        {{HS_COMPLETE, ACTION_ERROR}, {HS_COMPLETE, ACTION_ERROR}},
        {{HS_WAIT_FIRMWARE_ACK, ACTION_SEND_FIRMWARE_DATA}, {HS_COMPLETE, ACTION_FIRMWARE_FAILED}},
};

// A derived class may ask for more parameters than the base set, but a smaller number is raised to
// kNumberOfBaseParameters so that the base parameters keep their places.
cIPCtlrManagerBase::cIPCtlrManagerBase(const char* name, eIPControllerManagerType managerType, UWORD index,
                                       bool inhibit, cNonVolatileStorageManager& storage,
                                       UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters < kNumberOfBaseParameters ? kNumberOfBaseParameters : numberOfParameters,
                 true),
      mManagerType(managerType),
      mManagerIndex(index),
      mInhibitConnection(inhibit)
{
    LoadFromNonVolatileStorage(storage);
}

cIPCtlrManagerBase::~cIPCtlrManagerBase()
{
    Unregister();
    DeleteTester();
}

void cIPCtlrManagerBase::LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage)
{
    if (!mHostName.Take(storage, kStartSentinel, kEndSentinel, "IP controller manager"))
    {
        // When the stored block is refused, the manager starts with an empty host name.
        // ActionTickBase makes no attempt while the name is empty, so nothing is looked for until
        // a target is set.
        memset(mHostName->mText, 0, sizeof(mHostName->mText));
        mHostName.WriteGuards();
        mStatusChanged = true;
    }
    // Whatever the block held, the name ends within it.
    mHostName->mText[kMaximumNameLength] = '\0';
}

// ---------------------------------------------------------------- messages

void cIPCtlrManagerBase::EntrypointMessage(cJVNetMessage& message)
{
    // Replies feed the handshake only until it is complete. After that they fall through to the
    // base class like other messages it handles.
    if ((message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL) && mHandshakeState != HS_COMPLETE)
    {
        if (!mLocalDeviceLinking)
        {
            DEBUG_ERR_TRACE("%s: a mirror runs no handshake; reply %d dropped", GetName(), message.mMethod);
            return;
        }
        ProcessEvent(message.mMethod == M_REPLY_OK ? EVENT_REPLY : EVENT_FAILURE, message);
        return;
    }
    // This test relies on the parameter methods being numbered without gaps between the two ends.
    // HandleParameterMessage treats whatever it does not name as network settings, so a new method
    // numbered inside this range needs its own case there and in UpdateNewObject.
    if (message.mMethod >= M_TARGET_HOST_NAME && message.mMethod <= M_NETWORK_SETTINGS)
    {
        HandleParameterMessage(message);
        return;
    }
    // The method number alone does not identify the end of the firmware check: the message must
    // also come from this object over the local connection. Anything else with that number goes to
    // the base class.
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod && message.mConnectionId == kLocalConnection &&
        message.mSource == GetHandle())
    {
        FirmwareCheckDone();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cIPCtlrManagerBase::HandleParameterMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_TARGET_HOST_NAME:
        OnHostName(message);
        return;
    case M_IP_CONNECTION_STATE:
    case M_ERROR_STATE:
        OnMirroredState(message);
        return;
    case M_UNIT_NAME:
        OnUnitName(message);
        return;
    default:
        OnNetworkSettings(message);
        return;
    }
}

void cIPCtlrManagerBase::OnHostName(cJVNetMessage& message)
{
    const QByteArray name = ReadText(message, 0, kMaximumNameLength);
    // Receiving the name already held must not drop a working connection, so only a different name
    // is stored and causes a disconnection. Subscribers are informed in both cases.
    if (name != QByteArray(mHostName->mText))
    {
        StoreHostName(name);
        if (mLocalDeviceLinking)
        {
            Disconnect();
        }
    }
    InformOtherObjects(message);
}

// A linking manager keeps its states itself; a mirror follows them.
void cIPCtlrManagerBase::OnMirroredState(cJVNetMessage& message)
{
    if (mLocalDeviceLinking)
    {
        return;
    }
    // The length is tested before the byte is read, and a connection state is range-checked before
    // it is cast to the enum. The error state needs no range, since any value but 0 counts as an
    // error.
    if (message.GetLength() < 1 ||
        (message.mMethod == M_IP_CONNECTION_STATE && message.GetDataBufferUBYTE(0) > IP_CONNECTED))
    {
        DEBUG_ERR_TRACE("%s: state message %X refused, length %d", GetName(), message.mMethod, message.GetLength());
        return;
    }
    if (message.mMethod == M_IP_CONNECTION_STATE)
    {
        mIPConnectionState = eIPConnectionState(message.GetDataBufferUBYTE(0));
    }
    else
    {
        mErrorState = message.GetDataBufferUBYTE(0) != 0;
    }
    mStatusChanged = true;
    InformOtherObjects(message);
}

void cIPCtlrManagerBase::OnUnitName(cJVNetMessage& message)
{
    const QByteArray name = ReadText(message, 0, kMaximumNameLength);
    // The linking manager passes the name on to the unit, and SetUnitName informs the subscribers
    // itself. A mirror has no unit to tell, so it stores the text and relays the message.
    if (mLocalDeviceLinking)
    {
        SetUnitName(name.constData());
        return;
    }
    CopyText(mUnitName, kMaximumNameLength, name.constData());
    mStatusChanged = true;
    InformOtherObjects(message);
}

void cIPCtlrManagerBase::OnNetworkSettings(cJVNetMessage& message)
{
    sIPNetworkSettings settings;
    if (!sIPNetworkSettings::Read(message, 0, settings))
    {
        DEBUG_ERR_TRACE("%s: network settings of %d bytes refused", GetName(), message.GetLength());
        return;
    }
    if (mLocalDeviceLinking)
    {
        SetNetworkSettings(settings.mDHCP, settings.mAddress, settings.mMask, settings.mGateway, settings.mHTTP);
        return;
    }
    mNetworkSettings = settings;
    InformOtherObjects(message);
}

// Sends the present value of one parameter to a single new subscriber, so that it need not wait
// for the next change. sourceMethod selects the value, while destinationMethod is the method under
// which the subscriber receives it.
void cIPCtlrManagerBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod < M_TARGET_HOST_NAME || sourceMethod > M_NETWORK_SETTINGS)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case M_TARGET_HOST_NAME:
        message.AppendDataBufferString(mHostName->mText);
        break;
    case M_IP_CONNECTION_STATE:
        message.AppendDataBufferUBYTE(UBYTE(mIPConnectionState));
        break;
    case M_ERROR_STATE:
        message.AppendDataBufferUBYTE(mErrorState ? 1 : 0);
        break;
    case M_UNIT_NAME:
        message.AppendDataBufferString(mUnitName);
        break;
    default:
        mNetworkSettings.Write(message, 0);
        break;
    }
    SyscallSendMessage(message);
}

void cIPCtlrManagerBase::InformText(UWORD method, const char* text)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    // The length includes the terminator, so "abc" makes a body of 4 bytes. mReplyMessage is
    // shared with InformNetworkSettings, so each use sets the body, addressing and method afresh.
    mReplyMessage.SetLength(UWORD(strlen(text) + 1));
    mReplyMessage.SetDataBufferString(text, 0);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManagerBase::InformNetworkSettings()
{
    if (!HasSubscribers(M_NETWORK_SETTINGS))
    {
        return;
    }
    mNetworkSettings.Write(mReplyMessage, 0);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = M_NETWORK_SETTINGS;
    InformOtherObjects(mReplyMessage);
}

// The message goes to the connection and handle held for the unit, which InitialiseValues clears.
// Anything meant for the unit must therefore be sent before the values are reset. A length of 0
// sends the method with no body, as RestartUnit does.
void cIPCtlrManagerBase::SendToUnit(UWORD method, const UBYTE* data, UWORD length)
{
    cJVNetMessage message;
    message.mConnectionId = mUnitConnectionId;
    message.mDestination = mIdentityHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    if (length > 0)
    {
        message.AppendDataBufferUBYTES(data, length);
    }
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- setters

void cIPCtlrManagerBase::StoreHostName(const QByteArray& name)
{
    CopyText(mHostName->mText, kMaximumNameLength, name.constData());
    mStatusChanged = true;
}

// Unlike OnHostName, this disconnects even when the name is unchanged, so setting the same target
// again forces a new connection.
void cIPCtlrManagerBase::SetTargetHostName(const char* name)
{
    // The name may be one of this manager's own texts, which a disconnection empties.
    const QByteArray copy(name != nullptr ? name : "", int(name != nullptr ? strnlen(name, kMaximumNameLength) : 0));
    StoreHostName(copy);
    if (mLocalDeviceLinking)
    {
        Disconnect();
    }
    InformText(M_TARGET_HOST_NAME, mHostName->mText);
}

void cIPCtlrManagerBase::Disconnect()
{
    if (!mLocalDeviceLinking)
    {
        return;
    }
    // The restart has to go first: it depends on the connected state and the unit's connection and
    // handle, all of which InitialiseValues resets.
    RestartUnit();
    InitialiseValues();
}

void cIPCtlrManagerBase::RestartUnit()
{
    if (mIPConnectionState == IP_CONNECTED)
    {
        SendToUnit(M_RESTART);
    }
}

// Lifting the inhibition does not connect by itself; the ticks do that. They do not count while it
// is set, so after an inhibition that disconnected the unit the full wait still lies ahead.
void cIPCtlrManagerBase::SetInhibitConnection(bool inhibit)
{
    mInhibitConnection = inhibit;
    if (inhibit && mLocalDeviceLinking)
    {
        Disconnect();
    }
}

void cIPCtlrManagerBase::SetLocalDeviceLinking(bool link)
{
    if (link == mLocalDeviceLinking)
    {
        return;
    }
    if (link)
    {
        InitialiseValues();
    }
    else
    {
        // Disconnect does nothing unless the linking flag is set, so it must run before the flag
        // is cleared below. Otherwise the unit would not be restarted and its values would stay
        // behind.
        Disconnect();
    }
    mLocalDeviceLinking = link;
}

void cIPCtlrManagerBase::SetAndInformUnitName(const char* name)
{
    CopyText(mUnitName, kMaximumNameLength, name);
    mStatusChanged = true;
    InformText(M_UNIT_NAME, mUnitName);
}

void cIPCtlrManagerBase::SetAndInformNetworkSettings(const sIPNetworkSettings& settings)
{
    mNetworkSettings = settings;
    InformNetworkSettings();
}

void cIPCtlrManagerBase::SetAndInformIPConnectionState(eIPConnectionState state)
{
    // Subscribers hear of a state only when it changes, so InitialiseValues can be called
    // repeatedly without repeating it. The unit name and network settings are announced on each
    // call instead.
    if (state == mIPConnectionState)
    {
        return;
    }
    mIPConnectionState = state;
    mStatusChanged = true;
    InformParameterUBYTE(M_IP_CONNECTION_STATE, UBYTE(state));
}

void cIPCtlrManagerBase::SetAndInformErrorState(bool error)
{
    if (error == mErrorState)
    {
        return;
    }
    mErrorState = error;
    mStatusChanged = true;
    InformParameterUBYTE(M_ERROR_STATE, error ? 1 : 0);
}

void cIPCtlrManagerBase::SetUnitName(const char* name)
{
    SetAndInformUnitName(name);
    if (mLocalDeviceLinking)
    {
        if (mIPConnectionState != IP_CONNECTED)
        {
            DEBUG_ERR_TRACE("SetUnitName with Invalid mIPConnectionState: %d", int(mIPConnectionState));
            return;
        }
        // This must precede the change of target below, which restarts the unit and empties
        // mUnitName.
        SendToUnit(M_SET_UNIT_NAME, reinterpret_cast<const UBYTE*>(mUnitName), UWORD(strlen(mUnitName) + 1));
    }
    // A unit found by name is looked for under its new name from now on. One found by dotted
    // address stays where it was, so the target is kept and only the connection is dropped.
    if (!IsStringADottedIPAddress(mHostName->mText))
    {
        SetTargetHostName(mUnitName);
    }
    else
    {
        Disconnect();
    }
}

void cIPCtlrManagerBase::SetNetworkSettings(bool dhcp, ULONG address, ULONG mask, ULONG gateway, bool http)
{
    SetAndInformNetworkSettings(sIPNetworkSettings{dhcp, address, mask, gateway, http});
    if (mLocalDeviceLinking)
    {
        if (mIPConnectionState != IP_CONNECTED)
        {
            DEBUG_ERR_TRACE("SetNetworkSettings with Invalid mIPConnectionState: %d", int(mIPConnectionState));
            return;
        }
        cJVNetMessage record;
        // Writing the settings into a scratch message gives the bytes and length in the same
        // layout that Write produces for subscribers.
        mNetworkSettings.Write(record, 0);
        SendToUnit(M_SET_NETWORK_SETTINGS, record.GetDataBuffer(), record.GetLength());
    }
    // An address of 0 (a unit that takes its address by DHCP) is no place to look for the unit:
    // the old address is kept and the unit looked for there again.
    if (IsStringADottedIPAddress(mHostName->mText) && address != 0)
    {
        SetTargetHostName(DottedAddress(address).constData());
    }
    else
    {
        Disconnect();
    }
}

// Returns the manager to the state before a first attempt. The target host name and the inhibit
// flag are left alone, so the next ticks look for the same unit again. Raising mAttempt means that
// a number noted during an earlier attempt no longer matches.
void cIPCtlrManagerBase::InitialiseValues()
{
    SetAndInformIPConnectionState(IP_NOT_CONNECTED);
    mWaitCounter = kWaitTicks;
    mSettleCounter = kSettleTicks;
    mAttemptMade = false;
    mUnitConnectionId = kNoConnection;
    mIdentityHandle = kNoHandle;
    mHandshakeState = HS_WAIT_IDENTITY;
    mLookupPending = false;
    ++mAttempt;
    mFirmwareCheck.reset();
    SetAndInformUnitName("");
    mFirmwareVersion[0] = '\0';
    SetAndInformErrorState(false);
    SetAndInformNetworkSettings(sIPNetworkSettings());
    mUnitType = 0;
    CloseFirmware();
    // A test still running was for the old target.
    DeleteTester();
}

// ---------------------------------------------------------------- connection retry

void cIPCtlrManagerBase::ActionTick()
{
    ActionTickBase();
}

// Attempts are kWaitTicks + kSettleTicks + 1 ticks apart. With a wait of 3 and a settle of 2, an
// attempt at tick 0 is followed by waiting at ticks 1 to 3 and settling at 4 and 5, and the next
// attempt comes at tick 6. After InitialiseValues only the wait applies, so the first attempt
// falls on the 4th tick.
bool cIPCtlrManagerBase::ActionTickBase()
{
    if (!mLocalDeviceLinking || (mIPConnectionState != IP_NOT_CONNECTED && mIPConnectionState != IP_CONNECTING) ||
        mHostName->mText[0] == '\0' || mInhibitConnection)
    {
        return false;
    }
    if (mWaitCounter > 0)
    {
        --mWaitCounter;
        return true;
    }
    // An error stops further attempts until the error state is cleared, which InitialiseValues
    // does.
    if (mErrorState)
    {
        return false;
    }
    if (mAttemptMade)
    {
        if (--mSettleCounter <= 0)
        {
            mAttemptMade = false;
            mSettleCounter = kSettleTicks;
        }
        return false;
    }
    SetAndInformIPConnectionState(IP_CONNECTING);
    AttemptToConnectToUnit();
    mWaitCounter = kWaitTicks;
    mAttemptMade = true;
    return true;
}

// A host name is looked up at once, but a dotted address takes at least two attempts: the first
// starts the test and a later one reads its result. A reachable address leads to the lookup.
// Either result deletes the tester, so an unreachable address is tested anew at the following
// attempt.
void cIPCtlrManagerBase::AttemptToConnectToUnit()
{
    if (!IsStringADottedIPAddress(mHostName->mText))
    {
        ConnectToUnit();
        return;
    }
    if (!mTester)
    {
        mTester = std::make_unique<cTestDottedIPAddress>(nullptr, QString::fromLatin1(mHostName->mText));
        mTester->Start();
        return;
    }
    const cTestDottedIPAddress::eState state = mTester->GetState();
    if (state == cTestDottedIPAddress::STATE_TESTING)
    {
        return;
    }
    if (state == cTestDottedIPAddress::STATE_REACHABLE)
    {
        ConnectToUnit();
    }
    DeleteTester();
}

void cIPCtlrManagerBase::ConnectToUnit()
{
    // Every lookup starts the handshake afresh, whatever an earlier attempt left behind.
    ++mAttempt;
    mFirmwareCheck.reset();
    mHandshakeState = HS_WAIT_IDENTITY;
    mUnitConnectionId = kNoConnection;
    mIdentityHandle = kNoHandle;
    mLookupPending = true;
    // The buffer holds the longest host name, the slash, and up to 31 characters of identity name
    // with the terminator.
    char path[kMaximumNameLength + 1 + 32];
    snprintf(path, sizeof(path), "%s/%s", mHostName->mText, kIdentityName);
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = kRegistryHandle;
    message.mSource = GetHandle();
    message.mMethod = M_REG_FIND_OBJECT;
    message.AppendDataBufferString(path);
    SyscallSendMessage(message);
}

bool cIPCtlrManagerBase::IsTestingReachability() const
{
    return mTester && mTester->GetState() == cTestDottedIPAddress::STATE_TESTING;
}

// The manager keeps ownership. The pointer is null when no test exists and must not be kept, since
// DeleteTester may end the object's life.
const QObject* cIPCtlrManagerBase::GetReachabilityTester() const
{
    return mTester.get();
}

void cIPCtlrManagerBase::DeleteTester()
{
    if (!mTester)
    {
        return;
    }
    // Deleting a tester waits for its thread; under the poll lock that would hold every other object,
    // so this thread deletes it once it has let the lock go (at once when it holds none).
    std::shared_ptr<cTestDottedIPAddress> tester(mTester.release());
    SyscallRunOutsidePollLock([tester]() mutable { tester.reset(); });
}

void cIPCtlrManagerBase::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionTerminated(connectionId, lostComms);
    if (!mLocalDeviceLinking || connectionId == kLocalConnection)
    {
        return;
    }
    if (connectionId == mUnitConnectionId)
    {
        // The connection is already gone, so the values are reset directly, without the restart
        // message that Disconnect would send.
        InitialiseValues();
        return;
    }
    // Until the identity lookup is answered there is no unit connection id to compare, so a
    // connection lost at this stage is recognised by its host name instead.
    if (mIPConnectionState == IP_CONNECTING && mHandshakeState == HS_WAIT_IDENTITY &&
        NetworkGetHostNameFromConnId(connectionId) == mHostName->mText)
    {
        InitialiseValues();
    }
}
