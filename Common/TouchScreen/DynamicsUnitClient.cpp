/*
 * Ties one unit client to its engine unit through queued parameter links and keeps the type, side
 * chain and insert state that arrive as messages. Type and side-chain commands go to the client's
 * own handle, so a local change takes the same path through EntrypointMessage as one from the
 * engine, and InformOtherObjects then passes it on. Linking succeeds once and fixes the route of
 * the controls: straight to the engine unit when there is no host prefix, through local
 * intermediates when there is one.
 */
#include "Common/TouchScreen/DynamicsUnitClient.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kReadReportDivider = 50;
constexpr UWORD kControllerValue = M_CONTINUOUS_CONTROLLER_VALUE;
constexpr UWORD kControllerRange = M_CONTINUOUS_CONTROLLER_RANGE;
constexpr int kNameLength = sParameterLinkingCommand::kPathLength;

// Guards the indexing of mIntermediates, which has one slot for each point.
bool IsPoint(UWORD point)
{
    return point < cDynamicsUnitClient::kNumberOfPoints;
}
} // namespace

// ---------------------------------------------------------------- the intermediate

cDynamicsUnitClient::cDyncCCIntermediate::cDyncCCIntermediate(const char* name, UWORD minimum, UWORD maximum,
                                                              UWORD value)
    : cContinuousControllerDriver(name, minimum, maximum, false), mValue(value)
{
    // Its first tick takes the kept value as the one already known, so nothing is sent for it.
    if (cContinuousController* const controller = GetController())
    {
        controller->ActionTick();
    }
}

// ---------------------------------------------------------------- construction

cDynamicsUnitClient::cDynamicsUnitClient(UBYTE unit, const char* name, cAudioSendReceivePointManager* manager)
    : QObject(nullptr)
    , cNetObject(name, kNumberOfParameters)
    , cAudioReceivePointParent(AUDIO_POINT_PARENT_DYNAMICS)
    , cAudioSendPointParent(AUDIO_POINT_PARENT_DYNAMICS)
    , mUnit(unit)
    , mManager(manager)
{
    mSideChainSource.mChannelStripType = eChannelStripType(0);
    mSideChainSource.mChannelStripTypeNumber = 0;
    // Only claims the points. Validating them is left to the rack, which does it once both
    // partners exist and know each other.
    ClaimParentage();
}

cDynamicsUnitClient::~cDynamicsUnitClient()
{
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
        DeleteIntermediates();
    }
    ReleaseAllReceivePoints();
    ReleaseAllSendPoints();
}

void cDynamicsUnitClient::ClaimParentage()
{
    if (mManager == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no patching manager to claim its points from", GetName());
        return;
    }
    ClaimChildTarget(kInputTargetType, mUnit, mManager, true);
    ClaimChildSource(kOutputSourceType, mUnit, mManager, true);
}

void cDynamicsUnitClient::SetPairedUnit(cDynamicsUnitClient* partner)
{
    if (mPairedUnit != nullptr)
    {
        DEBUG_ERR_TRACE("Paired Unit already set! %s", mPairedUnit->GetName());
        return;
    }
    mPairedUnit = partner;
}

void cDynamicsUnitClient::DeleteIntermediates()
{
    for (cDyncCCIntermediate*& intermediate : mIntermediates)
    {
        delete intermediate;
        // Nulling the slot lets DestroyDrivers and the destructor both run this loop without a
        // double delete, and lets CreateCCIntermediate see that the slot is vacant.
        intermediate = nullptr;
    }
}

void cDynamicsUnitClient::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    Unregister();
    if (mBypassDriver != nullptr)
    {
        mBypassDriver->DestroyDriver();
    }
    DeleteIntermediates();
}

// ---------------------------------------------------------------- linking

std::string cDynamicsUnitClient::EngineUnitName() const
{
    char name[kNameLength];
    // The prefix goes directly in front with no separator added, and unit numbers are shown from
    // one: with an empty prefix, mUnit 4 gives "Dynamics Unit 05".
    std::snprintf(name, sizeof(name), kEngineUnitFormat, mTargetHostPrefix.data(), int(mUnit) + 1);
    return name;
}

void cDynamicsUnitClient::QueueLink(const std::string& source, UWORD sourceParameter, const char* destination,
                                    UWORD destinationParameter, bool sync, bool twoWay) const
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder to link \"%s\"", GetName(), source.c_str());
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    // The paths are copied into fixed fields and a longer one would be cut without a trace, so
    // callers must pass names that fit.
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSync = sync;
    command.mBidirectional = twoWay;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

void cDynamicsUnitClient::SetTargetHostNameAndLink(const char* prefix)
{
    if (mLinked)
    {
        DEBUG_ERR_TRACE("%s: already linked to its engine unit", GetName());
        return;
    }
    if (prefix != nullptr && prefix[0] != '\0')
    {
        // The names built from it must never run past the field.
        if (std::strlen(prefix) >= size_t(kHostPrefixLength))
        {
            DEBUG_ERR_TRACE("%s: host prefix \"%.64s\" longer than %d characters refused; not linked", GetName(),
                            prefix, kHostPrefixLength - 1);
            return;
        }
        std::snprintf(mTargetHostPrefix.data(), mTargetHostPrefix.size(), "%s", prefix);
        // Set by the prefix alone: null or empty leaves the client local. The getters for the
        // forms' links choose their names and parameters by this flag.
        mRemote = true;
    }
    // Set only after the prefix is accepted, so a refused one leaves the client unlinked and a
    // later call can still succeed.
    mLinked = true;
    // Built after the prefix is stored, since the name is made from it.
    const std::string unit = EngineUnitName();
    // Type and side chain are lasting states and are linked with sync; the reset and the warning
    // below are passing events and are linked without it.
    QueueLink(unit, kTypeMethod, GetName(), kTypeMethod, true, true);
    QueueLink(unit, kSideChainMethod, GetName(), kSideChainMethod, true, true);
    // Two-way, so that the engine unit hears the reset this client passes to its own subscribers.
    QueueLink(unit, kResetMethod, GetName(), kResetMethod, false, true);
    QueueLink(unit, kStatusWarningMethod, GetName(), kStatusWarningMethod, false, false);

    const sZezovuParameterType bypass =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(kBypassPoint));
    char driverName[kNameLength];
    std::snprintf(driverName, sizeof(driverName), "%s %s", GetName(), "Bypass Driver");
    mBypassDriver = new cQtSignalSlotContinuousControllerDriver(driverName, bypass.mMinimum, bypass.mMaximum, false,
                                                               kReadReportDivider, this);
    if (mRemote)
    {
        // The intermediate has to exist before the driver can link to it, as its controller
        // supplies the name. Should either be null, the driver is still made but stays unlinked.
        CreateCCIntermediate(kBypassPoint);
        cDyncCCIntermediate* const intermediate = mIntermediates[kBypassPoint];
        if (intermediate != nullptr && intermediate->GetController() != nullptr)
        {
            const char* const name = intermediate->GetController()->GetName();
            mBypassDriver->LinkRange(name, kControllerRange, 0);
            mBypassDriver->Link(name, kControllerValue, 0, true);
        }
    }
    else
    {
        // For bypass point 59 the range is parameter 4163 + 59 = 4222 and the value 4103 + 59 =
        // 4162, the last number before the ranges begin.
        mBypassDriver->LinkRange(unit.c_str(), UWORD(kFirstRangeMethod + kBypassPoint), 0);
        mBypassDriver->Link(unit.c_str(), UWORD(kFirstPointMethod + kBypassPoint), 0, true);
    }
    connect(mBypassDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cDynamicsUnitClient::SetBypassed);
}

// ---------------------------------------------------------------- the forms' links

void cDynamicsUnitClient::GetCCNameToLinkTo(char* out, UWORD point)
{
    if (out == nullptr)
    {
        return;
    }
    // Emptied before the checks, so a bad point leaves an empty string and not the buffer's former
    // contents.
    out[0] = '\0';
    if (!IsPoint(point))
    {
        DEBUG_ERR_TRACE("%s: no parameter point %d", GetName(), int(point));
        return;
    }
    if (!mRemote)
    {
        // On the local route all points share the engine unit's name; only the parameter numbers
        // from the two getters below tell them apart.
        SetCCName(out);
        return;
    }
    // Made on first demand, so the name handed out belongs to an existing object by the time the
    // form links to it.
    CreateCCIntermediate(point);
    // Must match the name built in CreateCCIntermediate. Unit 0 and point 59 give "Dyn 01
    // Continuous Control Intermediate 60".
    std::snprintf(out, kNameLength, kIntermediateFormat, int(mUnit) + 1, int(point) + 1);
}

UWORD cDynamicsUnitClient::GetCCValueParamToLinkTo(UWORD point) const
{
    // Belongs with the name from GetCCNameToLinkTo. Locally point 3 is parameter 4106; remotely
    // the name already picks the point, so the parameter is the same for all of them. The point is
    // not checked here.
    return mRemote ? kControllerValue : UWORD(kFirstPointMethod + point);
}

UWORD cDynamicsUnitClient::GetCCRangeParamToLinkTo(UWORD point) const
{
    return mRemote ? kControllerRange : UWORD(kFirstRangeMethod + point);
}

void cDynamicsUnitClient::SetCCName(char* out) const
{
    if (out != nullptr)
    {
        std::snprintf(out, kNameLength, "%s", EngineUnitName().c_str());
    }
}

cDynamicsUnitClient::cDyncCCIntermediate* cDynamicsUnitClient::GetCCIntermediate(UWORD point) const
{
    // Null means either a point out of range or an intermediate that has not been made.
    return IsPoint(point) ? mIntermediates[point] : nullptr;
}

void cDynamicsUnitClient::CreateCCIntermediate(UWORD point)
{
    if (!IsPoint(point))
    {
        DEBUG_ERR_TRACE("%s: no parameter point %d", GetName(), int(point));
        return;
    }
    // A repeated request keeps the existing intermediate and its value, and queues no second set
    // of links.
    if (mIntermediates[point] != nullptr)
    {
        return;
    }
    char name[kNameLength];
    std::snprintf(name, sizeof(name), kIntermediateFormat, int(mUnit) + 1, int(point) + 1);
    const eZezovuParamPoint at = eZezovuParamPoint(point);
    const sZezovuParameterType type = cDynamicsProgramDefines::GetParameterTypeForParamPoint(at);
    // The default is that of the type held at this moment; a later type change does not come back
    // here to alter it.
    const UWORD value = cDynamicsProgramDefines::GetDefaultValueForParamPoint(GetDynamicsType(), at);
    cDyncCCIntermediate* intermediate = nullptr;
    {
        // The lock covers making the intermediate and storing it, and is released before the links
        // are queued.
        cSyscallMessagesPollLocker pollLock;
        intermediate = new cDyncCCIntermediate(name, type.mMinimum, type.mMaximum, value);
        mIntermediates[point] = intermediate;
    }
    const std::string unit = EngineUnitName();
    // The range comes one way from the engine, which owns it. The value is two-way, so that a
    // form's change reaches the engine and an engine change reaches the form.
    QueueLink(unit, UWORD(kFirstRangeMethod + point), name, kControllerRange, true, false);
    QueueLink(unit, UWORD(kFirstPointMethod + point), name, kControllerValue, true, true);
}

// ---------------------------------------------------------------- commands

void cDynamicsUnitClient::UISetDynamicsType(eDynamicsType type)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    // Addressed to itself: mDynamicsType does not change here but when kTypeMethod is handled,
    // which also passes the message on to the engine unit over the two-way link.
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = kTypeMethod;
    message.AppendDataBufferUBYTE(UBYTE(type));
    SyscallSendMessage(message);
}

void cDynamicsUnitClient::SetSideChainChannel(const bool* a, const bool* b, const bool* c, const bool* d,
                                              sChannelStripKey key)
{
    // The message has a fixed layout, so one missing group drops the whole command before anything
    // is built.
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr)
    {
        DEBUG_ERR_TRACE("%s: side-chain bands missing; nothing sent", GetName());
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = kSideChainMethod;
    // Sixteen band bytes come first, group by group: band 2 of group c lands at byte 2 * 4 + 2 =
    // 10. The strip type follows at 16 and its number at 17, making the 18 bytes of
    // kSideChainLength. SetSideChainSource reads the same layout.
    for (const bool* group : {a, b, c, d})
    {
        for (int band = 0; band < 4; ++band)
        {
            message.AppendDataBufferUBYTE(BoolToUBYTE(group[band]));
        }
    }
    message.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType));
    message.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
    SyscallSendMessage(message);
}

void cDynamicsUnitClient::ResetUnit()
{
    cSyscallMessagesPollLocker pollLock;
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = kResetMethod;
    // The client keeps no reset state, and EntrypointMessage has no case for this method, so the
    // message goes straight to the subscribers.
    InformOtherObjects(message);
}

void cDynamicsUnitClient::UpdateDynamicsType(eDynamicsType type)
{
    // Exchange stores and compares in one step, so two threads setting the same new type raise one
    // signal between them. Unlike UISetDynamicsType this sends no message.
    if (mDynamicsType.exchange(UBYTE(type)) != UBYTE(type))
    {
        nDriverSignals::Emit(this, [this] { emit DynamicsTypeChanged(); });
    }
}

std::array<bool, 16> cDynamicsUnitClient::GetSideChainBands() const
{
    QMutexLocker lock(&mStateMutex);
    return mSideChainBands;
}

sChannelStripKey cDynamicsUnitClient::GetSideChainSource() const
{
    QMutexLocker lock(&mStateMutex);
    return mSideChainSource;
}

cDynamicsUnitClient::sSideChainSnapshot cDynamicsUnitClient::GetSideChainSnapshot() const
{
    // One hold for both fields. Calling the two getters above in turn would release the mutex
    // between the reads.
    QMutexLocker lock(&mStateMutex);
    return sSideChainSnapshot{mSideChainBands, mSideChainSource};
}

bool cDynamicsUnitClient::Bypassed() const
{
    // Only the driver's maximum counts as bypassed; a value below it reads as not bypassed.
    return mBypassDriver != nullptr && mBypassDriver->GetNetworkValue() == mBypassDriver->GetMaximum();
}

void cDynamicsUnitClient::SetBypassed()
{
    // The value is read afresh from the driver, so the slot needs no argument from the signal that
    // calls it.
    emit BypassedChanged(Bypassed());
}

// ---------------------------------------------------------------- messages

void cDynamicsUnitClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kTypeMethod:
    {
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        const UBYTE type = message.GetDataBufferUBYTE(0);
        // An unchanged type raises no signal, but the message is still passed on below.
        if (mDynamicsType.exchange(type) != type)
        {
            nDriverSignals::Emit(this, [this] { emit DynamicsTypeChanged(); });
        }
        break;
    }
    case kSideChainMethod:
        if (!cAudioDriver::HasPayload(message, kSideChainLength, GetName()))
        {
            return;
        }
        SetSideChainSource(message);
        break;
    case kInsertInMethod:
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        SetInsertIn(message);
        break;
    case kStatusWarningMethod:
        nDriverSignals::Emit(this, [this] { emit SetStatusWarning(); });
        break;
    default:
        cNetObject::EntrypointMessage(message);
        // Returns so that a message given to the base class is not passed on a second time below.
        // The short-payload returns above likewise keep a malformed message from the subscribers.
        return;
    }
    InformOtherObjects(message);
}

void cDynamicsUnitClient::SetSideChainSource(cJVNetMessage& message)
{
    // Checked again here because the method is public and can be called without going through
    // EntrypointMessage.
    if (message.GetLength() < kSideChainLength)
    {
        DEBUG_ERR_TRACE("%s: side chain of %d bytes, %d needed; dropped", GetName(), int(message.GetLength()),
                        int(kSideChainLength));
        return;
    }
    {
        // Bands and source change under one hold, so a snapshot never mixes two messages. The
        // block closes before the signal is emitted, which keeps this mutex a leaf.
        QMutexLocker lock(&mStateMutex);
        for (int band = 0; band < 16; ++band)
        {
            mSideChainBands[size_t(band)] = UBYTEToBool(message.GetDataBufferUBYTE(band));
        }
        mSideChainSource.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(16));
        mSideChainSource.mChannelStripTypeNumber = message.GetDataBufferUBYTE(17);
    }
    nDriverSignals::Emit(this, [this] { emit NetworkSelectedSource(); });
}

void cDynamicsUnitClient::SetInsertIn(cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: insert switch without its byte; dropped", GetName());
        return;
    }
    // The insert intermediate's switch is on when the insert is out.
    const bool in = !UBYTEToBool(message.GetDataBufferUBYTE(0));
    mInsertIn.store(in);
    // The state is captured by value, so the signal carries what this message said even if another
    // has changed mInsertIn since. A byte of 0 gives in = true.
    nDriverSignals::Emit(this, [this, in] { emit InsertIn(in); });
}
