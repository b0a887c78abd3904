/*
 * Keeps a local copy of two links' receiver status and configuration and reports changed status
 * fields and ignore flags by per-link signals. Incoming messages enter at EntrypointMessage, cross
 * to the object's own thread as signals and are unpacked by SetMADIStatus or SetConfig, which
 * compare, store and then emit. The setters go the other way: they change the copy, and SendConfig
 * sends the whole configuration rather than a single field. Receiving stores without sending, so a
 * configuration from the other end is not echoed back.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardStatusNetObject.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
using tStatus = cMADIOptionCardStatusNetObject;

// A link's four ignore flags in message order.
struct sIgnoreRow
{
    bool sMADIRxConfig::*mFlag;
};
// The row order is the byte order of the message in both directions and also the case number in
// EmitIgnoreChanged; a moved row needs both ends and that switch moved with it.
constexpr sIgnoreRow kIgnores[] = {
    {&sMADIRxConfig::mIgnoreParity},
    {&sMADIRxConfig::mIgnoreValid},
    {&sMADIRxConfig::mIgnoreActive},
    {&sMADIRxConfig::mIgnoreSymbolErrors},
};
static_assert(tStatus::kStatusLength == 25, "status layout");
// Holds a link to five bytes, four flags and then the rate mode: 2 * 5 = 10. SetConfig and
// SendConfig both count on this.
static_assert(tStatus::kConfigLength == tStatus::kLinks * MADICommon::kRxConfigBytes, "configuration layout");

// Config returns a reference, so its answer for a bad link needs an object that outlives the call.
const sMADIRxConfig kNoConfig{};
} // namespace

cMADIOptionCardStatusNetObject::cMADIOptionCardStatusNetObject(const char* name, const char* setupObjectName,
                                                               QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, false, false)
{
    // The default connection type queues a signal emitted on another thread, so the slot runs in
    // this object's own thread and mStatus and mConfig are written there.
    connect(this, &tStatus::SetMADIStatusSignal, this, &tStatus::SetMADIStatus);
    connect(this, &tStatus::SetConfigSignal, this, &tStatus::SetConfig);
    // Linking comes after the connections, so that a message it brings in already has its slot.
    CreateAssignments(setupObjectName);
}

cMADIOptionCardStatusNetObject::~cMADIOptionCardStatusNetObject()
{
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cMADIOptionCardStatusNetObject::CreateAssignments(const char* setupObjectName)
{
    // Without a builder or a set-up name nothing is linked, and the values stay at their initial
    // state until a setter changes them.
    if (gSystemBuilder == nullptr || setupObjectName == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", setupObjectName);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = kSetupStatusParameter;
    command.mDestinationParameter = kStatusParameter;
    gSystemBuilder->AddLinkCommandToList(command, false);
    command.mSourceParameter = kSetupConfigParameter;
    command.mDestinationParameter = kConfigParameter;
    // Set only after the status link was added: the command is reused, and setting these earlier
    // would make the status link synchronised and bidirectional as well.
    command.mSync = true;
    command.mBidirectional = true;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

void cMADIOptionCardStatusNetObject::DestroyDriver()
{
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cMADIOptionCardStatusNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kStatusParameter:
        emit SetMADIStatusSignal(message);
        return;
    case kConfigParameter:
        emit SetConfigSignal(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cMADIOptionCardStatusNetObject::SetMADIStatus(cJVNetMessage message)
{
    if (message.GetLength() != kStatusLength)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
        return;
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        for (UBYTE field = 0; field < kStatusFields; ++field)
        {
            // Byte 0 is skipped; link 0 has bytes 1 to 12 and link 1 bytes 13 to 24. Link 1, field
            // 3 is read from 1 + 12 + 3 = 16.
            const UBYTE raw = message.GetDataBufferUBYTE(1 + link * kStatusFields + field);
            // Field 0 is a count and is kept as it is. The others pass through bool, so two raw
            // values with the same meaning do not count as a change.
            const UBYTE value = field == 0 ? raw : BoolToUBYTE(UBYTEToBool(raw));
            if (mStatus[link][field] != value)
            {
                // Stored before the signal, so that a slot reading the getter gets the new value.
                mStatus[link][field] = value;
                EmitStatusChanged(field, link);
            }
        }
    }
}

void cMADIOptionCardStatusNetObject::EmitStatusChanged(UBYTE field, UBYTE link)
{
    switch (field)
    {
    case 0: emit StatusChannelCountChanged(link); return;
    case 1: emit StatusSymbolErrorChanged(link); return;
    case 2: emit StatusSignalOKChanged(link); return;
    case 3: emit StatusClockOKChanged(link); return;
    case 4: emit StatusStreamLockChanged(link); return;
    case 5: emit StatusStreamOKChanged(link); return;
    case 6: emit StatusParityErrorChanged(link); return;
    case 7: emit StatusParityInvertedChanged(link); return;
    case 8: emit StatusParityStuckLowChanged(link); return;
    case 9: emit StatusParityStuckHighChanged(link); return;
    case 10: emit StatusValidInvertedChanged(link); return;
    case 11: emit StatusActiveInvertedChanged(link); return;
    default: return;
    }
}

void cMADIOptionCardStatusNetObject::EmitIgnoreChanged(int flag, UBYTE link)
{
    switch (flag)
    {
    case 0: emit IgnoreParityChanged(link); return;
    case 1: emit IgnoreValidChanged(link); return;
    case 2: emit IgnoreActiveChanged(link); return;
    case 3: emit IgnoreSymbolErrorsChanged(link); return;
    default: return;
    }
}

void cMADIOptionCardStatusNetObject::SetConfig(cJVNetMessage message)
{
    // The set-up object always sends all ten bytes; anything else is no configuration.
    if (message.GetLength() != kConfigLength)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
        return;
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // Link 0 has bytes 0 to 4 and link 1 bytes 5 to 9, which puts link 1's rate mode in byte
        // 9.
        const int at = link * MADICommon::kRxConfigBytes;
        for (int flag = 0; flag < 4; ++flag)
        {
            const bool value = UBYTEToBool(message.GetDataBufferUBYTE(at + flag));
            bool& stored = mConfig[link].*kIgnores[flag].mFlag;
            if (stored != value)
            {
                stored = value;
                EmitIgnoreChanged(flag, link);
            }
        }
        mConfig[link].mRateMode = message.GetDataBufferUBYTE(at + 4);
    }
}

void cMADIOptionCardStatusNetObject::SendConfig()
{
    mOutgoing.mMethod = kConfigParameter;
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mDestination = 0xFFFF;
    mOutgoing.mSource = GetHandle();
    // The message is a member used again for each send; without the reset the ten bytes would
    // follow those of the previous one.
    mOutgoing.SetLength(0);
    for (const sMADIRxConfig& link : mConfig)
    {
        for (const sIgnoreRow& row : kIgnores)
        {
            mOutgoing.AppendDataBufferUBYTE(BoolToUBYTE(link.*row.mFlag));
        }
        mOutgoing.AppendDataBufferUBYTE(UBYTE(link.mRateMode & 0xFF));
    }
    // Taken once the message is complete, so the lock covers just the delivery.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(mOutgoing);
}

void cMADIOptionCardStatusNetObject::SetIgnore(UBYTE link, bool sMADIRxConfig::*flag, bool on)
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return;
    }
    if (mConfig[link].*flag != on)
    {
        mConfig[link].*flag = on;
        SendConfig();
    }
}

void cMADIOptionCardStatusNetObject::SetRateMode(UBYTE linkPair, eRateMode mode)
{
    // Two links make one pair, so 0 is the only valid index and both links take the mode together.
    if (linkPair != 0)
    {
        DEBUG_ERR_TRACE("Link pair index out of range");
        return;
    }
    if (mode < RATE_MODE_48K || mode > RATE_MODE_96K_SMUX)
    {
        DEBUG_ERR_TRACE("Uknown rate mode");
        return;
    }
    bool changed = false;
    for (sMADIRxConfig& link : mConfig)
    {
        // Compared before the store and over both links, as a received configuration can give them
        // different modes: if just one link already has the new mode, it is still sent.
        changed = changed || link.mRateMode != mode;
        link.mRateMode = mode;
    }
    if (changed)
    {
        SendConfig();
    }
}

UBYTE cMADIOptionCardStatusNetObject::GetStatusChannelCount(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return 0;
    }
    return mStatus[link][0];
}

// Serves the inline getters, which pass a fixed field number from 1 to 11. The caller must keep
// field below kStatusFields; here the link is what gets tested.
bool cMADIOptionCardStatusNetObject::StatusFlag(UBYTE link, UBYTE field) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mStatus[link][field] != 0;
}

const sMADIRxConfig& cMADIOptionCardStatusNetObject::Config(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return kNoConfig;
    }
    return mConfig[link];
}
