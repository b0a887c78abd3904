// The gate's status block: its three versions read, the current one written,
// and a received status applied and told to the subscribers.
#include "StageBox/Core/Gate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Offset 0 holds the version byte and the offsets in use reach only 24, so -1 can't be mistaken
// for a real position and a signed byte is wide enough.
constexpr SBYTE kAbsent = -1;

// Where each field lies in a status block of one version; kAbsent for a field the version lacks, which keeps
// its present value (a version without a type byte sets the gate type).
struct sStatusLayout
{
    UBYTE mVersion;
    // Length of the whole block in bytes, version byte included.
    UWORD mLength;
    SBYTE mType;
    SBYTE mThreshold;
    SBYTE mUpperThreshold;
    SBYTE mLowerThreshold;
    SBYTE mDepth;
    SBYTE mHold;
    SBYTE mReleaseType;
    SBYTE mRelease;
    SBYTE mAttack;
    SBYTE mTimingSelection;
    SBYTE mIn;
};

// Version 1 is version 2 without the type byte, so each field it has lies one byte earlier: the
// threshold at 1 instead of 2, the in byte at 23 instead of 24. The older two also have stretches
// that no column names, such as bytes 8 to 11 of version 2, and those are not read. The first row
// must stay in step with the order in which FillGetStatus appends.
constexpr sStatusLayout kLayouts[] = {
    {cGate::GATE_VERSION3, cGate::kStatusLength, 1, 2, 4, 6, 8, 10, 12, 13, 15, 17, 18},
    {cGate::GATE_VERSION2, cGate::kVersion2Length, 1, 2, kAbsent, kAbsent, 4, 6, kAbsent, 12, 18, kAbsent, 24},
    {cGate::GATE_VERSION1, cGate::kVersion1Length, kAbsent, 1, kAbsent, kAbsent, 3, 5, kAbsent, 11, 17, kAbsent,
     23},
};
static_assert(kLayouts[0].mIn + 1 == cGate::kStatusLength, "the current block ends with the in byte");
static_assert(kLayouts[1].mIn + 1 == cGate::kVersion2Length, "version 2 ends with the in byte");
static_assert(kLayouts[2].mIn + 1 == cGate::kVersion1Length, "version 1 ends with the in byte");

// Returns a pointer into the constant table, or null for a version that has no row; ReadStatus
// turns null into a refusal.
const sStatusLayout* FindLayout(UBYTE version)
{
    for (const sStatusLayout& layout : kLayouts)
    {
        if (layout.mVersion == version)
        {
            return &layout;
        }
    }
    return nullptr;
}

// The three readers share one rule: an absent offset leaves the field as the caller passed it, so
// older blocks change only what they carry.
void ReadWord(const cJVNetMessage& message, SBYTE at, UWORD& field)
{
    if (at != kAbsent)
    {
        field = message.GetDataBufferUWORD(at);
    }
}

void ReadGain(const cJVNetMessage& message, SBYTE at, GAIN& field)
{
    if (at != kAbsent)
    {
        field = message.GetDataBufferSWORD(at);
    }
}

// The field is wider than the byte on the wire, so values up to 255 arrive here unchecked; any
// range test is the caller's.
void ReadByte(const cJVNetMessage& message, SBYTE at, ULONG& field)
{
    if (at != kAbsent)
    {
        field = message.GetDataBufferUBYTE(at);
    }
}
} // namespace

// Both refusals for length and the one for the version come before the first write to settings, so
// false means settings is untouched. On true, settings holds the fields of the block laid over
// what the caller put there.
bool cGate::ReadStatus(const cJVNetMessage& message, const char* name, sGateSettings& settings)
{
    // The length a block needs depends on its version, so one byte is required first, just to read
    // the version, and the full length is tested once the layout is known.
    if (!cAudioDriver::HasPayload(message, 1, name))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    const sStatusLayout* layout = FindLayout(version);
    if (layout == nullptr)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers: %d", int(version));
        return false;
    }
    if (!cAudioDriver::HasPayload(message, layout->mLength, name))
    {
        return false;
    }
    // A version without a type byte must set the type itself; otherwise a ducker that received
    // such a block would stay a ducker.
    if (layout->mType == kAbsent)
    {
        settings.mType = nGate::GATE_GATE;
    }
    ReadByte(message, layout->mType, settings.mType);
    ReadGain(message, layout->mThreshold, settings.mThreshold);
    ReadGain(message, layout->mUpperThreshold, settings.mUpperThreshold);
    ReadGain(message, layout->mLowerThreshold, settings.mLowerThreshold);
    ReadGain(message, layout->mDepth, settings.mDepth);
    ReadWord(message, layout->mHold, settings.mHold);
    ReadByte(message, layout->mReleaseType, settings.mReleaseType);
    ReadWord(message, layout->mRelease, settings.mRelease);
    ReadWord(message, layout->mAttack, settings.mAttack);
    // Read through a local so that a bad byte never reaches settings. If the version has no such
    // byte, the local still holds the present selection, which then passes through the same range
    // test.
    ULONG timing = settings.mTimingSelection;
    ReadByte(message, layout->mTimingSelection, timing);
    if (timing < NUMBER_OF_GATE_TIMING_SELECTIONS)
    {
        settings.mTimingSelection = timing;
    }
    else
    {
        DEBUG_ERR_TRACE("%s: timing selection %d is not one of the three; %d kept", name, int(timing),
                        int(settings.mTimingSelection));
    }
    settings.mIn = UBYTEToBool(message.GetDataBufferUBYTE(layout->mIn));
    return true;
}

void cGate::FillGetStatus(cJVNetMessage& message) const
{
    // One snapshot feeds all the fields.
    const sGateSettings s = GetSettings();
    // The fields are appended, not placed, so the message has to start empty and the order alone
    // fixes the offsets: type at 1, four gains at 2, 4, 6 and 8, hold at 10, release type at 12,
    // release at 13, attack at 15, timing at 17 and in at 18, 19 bytes in all.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(CURRENT_GATE_VERSION);
    message.AppendDataBufferUBYTE(UBYTE(s.mType));
    message.AppendDataBufferSWORD(s.mThreshold);
    message.AppendDataBufferSWORD(s.mUpperThreshold);
    message.AppendDataBufferSWORD(s.mLowerThreshold);
    message.AppendDataBufferSWORD(s.mDepth);
    message.AppendDataBufferUWORD(s.mHold);
    message.AppendDataBufferUBYTE(UBYTE(s.mReleaseType));
    message.AppendDataBufferUWORD(s.mRelease);
    message.AppendDataBufferUWORD(s.mAttack);
    message.AppendDataBufferUBYTE(UBYTE(s.mTimingSelection));
    message.AppendDataBufferUBYTE(BoolToUBYTE(s.mIn));
}

// The caller supplies the handle to answer and the method to answer with; the gate names itself as
// the source.
void cGate::SendStatus(UWORD connectionId, UWORD handle, UWORD method)
{
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    FillGetStatus(reply);
    SyscallSendMessage(reply);
}

void cGate::GetStatus(const cJVNetMessage& request)
{
    SendStatus(request.mConnectionId, request.mSource, M_REPLY_OK);
}

// While changes are tracked and none has come since tracking was set, the answer is a bare failure
// reply, without a block. In the other cases the full status goes out. The changed flag is only
// read here, so asking twice gives the same answer.
void cGate::UpdateCurrentStore(const cJVNetMessage& request)
{
    if (mTrackingChanges && !mChanged)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    SendStatus(request.mConnectionId, request.mSource, M_REPLY_OK);
}

void cGate::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared when tracking is switched off as well as on, so only changes after this message
    // count.
    mChanged = false;
}

bool cGate::SetStatus(const cJVNetMessage& message, UWORD connectionId, UWORD sourceHandle)
{
    const sGateSettings before = GetSettings();
    // Starting from the present settings gives the fields missing from an older version their
    // value.
    sGateSettings received = before;
    if (!ReadStatus(message, GetName(), received))
    {
        return false;
    }
    // Runs before the comparison and the store, so both work on the thresholds as this call leaves
    // them.
    cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType(received.mType), received.mUpperThreshold,
                                                 received.mLowerThreshold);
    // Set even if the block equals the present settings: an accepted status counts as a change for
    // UpdateCurrentStore, although nothing is pushed or told then.
    mChanged = true;
    if (received == before)
    {
        return true;
    }
    // The order matters: the push and the informing both read the settings back from the store, so
    // storing has to come first.
    Store(received);
    PushAllUnitSettings();
    InformChangedFields(message, before, connectionId, sourceHandle);
    return true;
}

void cGate::InformChangedFields(const cJVNetMessage& message, const sGateSettings& before, UWORD connectionId,
                                UWORD sourceHandle)
{
    // Subscribers to the full block get the received bytes as they came, in the sender's version,
    // with the sender's connection and source instead of the gate's own handle.
    cJVNetMessage block;
    block.mConnectionId = connectionId;
    block.mSource = sourceHandle;
    block.mDestination = kNoHandle;
    block.mMethod = kFullDataParameter;
    block.AppendDataBufferUBYTES(message.GetDataBuffer(), message.GetLength());
    InformOtherObjects(block);

    // Read again from the store, so the single values told are those now in force.
    const sGateSettings now = GetSettings();
    // The type is told ahead of the other fields. Each field is told only if it differs from the
    // snapshot taken before the store.
    if (now.mType != before.mType)
    {
        InformValue(kGateTypeParameter, now, connectionId, sourceHandle);
    }
    for (UWORD method : kInformOrder)
    {
        if (FieldOf(now, method) != FieldOf(before, method))
        {
            InformValue(method, now, connectionId, sourceHandle);
        }
    }
}
