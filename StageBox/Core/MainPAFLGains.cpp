/*
 * Keeps, in a guarded block of non-volatile storage, a target strip for each PAFL bus and a left
 * and right gain for every pairing of target bus and PAFL bus. Single settings arrive as parameter
 * messages, are stored by the setter for their range and passed on only if stored. Whole scenes
 * arrive as a status message, which is checked completely, stored and then announced parameter by
 * parameter. SetTarget, SetGain and their getters are the common way to the block, so message
 * layouts and storage layout stay independent.
 */
#include "StageBox/Core/MainPAFLGains.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UWORD kTargetPayload = 2; // strip type byte, strip number byte
constexpr UWORD kGainPayload = 2;

// Status offsets: the version, the two targets, then per PAFL bus six (left, right) gain pairs.
constexpr int kStatusTargets = 1;
// Each target takes two bytes, so with two PAFL buses the gains begin at 1 + 4 = 5.
constexpr int kStatusGains = kStatusTargets + 2 * cMainPAFLGains::kNumberOfPAFLBuses;
// Four bytes per target bus: a left and a right word. Six target buses make 24 bytes per PAFL bus,
// and the whole status 5 + 48 = 53 bytes.
constexpr int kStatusGainsPerPAFLBus = 4 * cMainPAFLGains::kNumberOfTargetBuses;
static_assert(kStatusGains + kStatusGainsPerPAFLBus * cMainPAFLGains::kNumberOfPAFLBuses ==
                  cMainPAFLGains::kStatusLength,
              "status: version, targets, gains");

// Byte offset of one gain word in the status, used for both writing and reading so that the two
// cannot drift apart. Target bus 2, right, PAFL bus 1 gives 5 + 24 + 8 + 2 = 39.
int StatusGainOffset(UBYTE targetBus, UBYTE side, UBYTE paflBus)
{
    return kStatusGains + kStatusGainsPerPAFLBus * paflBus + 4 * targetBus + 2 * side;
}
} // namespace

cMainPAFLGains::cMainPAFLGains(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    // When the block cannot be taken over, it is filled with defaults. The guards are written
    // after them, so that they enclose settings that are already filled in.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
}

cMainPAFLGains::~cMainPAFLGains()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Main 0 feeds both PAFL buses, silently until gains are set.
void cMainPAFLGains::LoadDefaults()
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        SetTarget(paflBus, MAIN_CHANNEL, 0);
    }
    mStored.Get<STORED_GAINS>() = {};
}

// ---------------------------------------------------------------- messages

void cMainPAFLGains::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == M_ALL_SET_CURRENT_STORE || method == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED)
    {
        // The result is not needed here: after a successful restore SetStatus informs the
        // subscribers itself, and the status message is not passed on.
        SetStatus(message);
        return;
    }
    if (method == M_ALL_GET_CURRENT_STORE)
    {
        GetStatus(message);
        return;
    }
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD parameter = UWORD(method - PARAMETER_BASE);
    bool stored = false;
    // The chain relies on the parameters being ordered targets, left gains, right gains. Each
    // setter checks its own range again before it computes an index.
    if (parameter < LEFT_GAIN)
    {
        stored = SetTargetPAFLMixChannel(message);
    }
    else if (parameter < RIGHT_GAIN)
    {
        stored = SetMainPAFLLeftGain(message);
    }
    else
    {
        stored = SetMainPAFLRightGain(message);
    }
    // A refused message stops here, so subscribers do not hear of a value that was not stored.
    if (stored)
    {
        InformOtherObjects(message);
    }
}

// Tests the half-open range from first to first + count and traces a miss. The setters depend on
// it, because they turn the method's distance from first into an array index without another
// bounds check.
bool cMainPAFLGains::IsParameterOf(const cJVNetMessage& message, UWORD first, UWORD count) const
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE + first && method < PARAMETER_BASE + first + count)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Method 0x%X is not one of parameters %d to %d of \"%s\"", method, first, first + count - 1,
                    GetName());
    return false;
}

bool cMainPAFLGains::SetTargetPAFLMixChannel(const cJVNetMessage& message)
{
    // The range is tested first, so a wrong method is refused whatever its payload.
    if (!IsParameterOf(message, TARGET_PAFL_MIX, kNumberOfPAFLBuses) ||
        !cAudioDriver::HasPayload(message, kTargetPayload, GetName()))
    {
        return false;
    }
    SetTarget(UBYTE(message.mMethod - PARAMETER_BASE - TARGET_PAFL_MIX), message.GetDataBufferUBYTE(0),
              message.GetDataBufferUBYTE(1));
    return true;
}

bool cMainPAFLGains::SetMainPAFLLeftGain(const cJVNetMessage& message)
{
    return StoreGain(message, LEFT_GAIN, SIDE_LEFT);
}

bool cMainPAFLGains::SetMainPAFLRightGain(const cJVNetMessage& message)
{
    return StoreGain(message, RIGHT_GAIN, SIDE_RIGHT);
}

// Common path of both sides; they differ only in the first parameter of their range and in the
// side stored.
bool cMainPAFLGains::StoreGain(const cJVNetMessage& message, UWORD firstParameter, eSide side)
{
    // Two PAFL buses for each target bus make the range 2 * kNumberOfTargetBuses long.
    if (!IsParameterOf(message, firstParameter, 2 * kNumberOfTargetBuses) ||
        !cAudioDriver::HasPayload(message, kGainPayload, GetName()))
    {
        return false;
    }
    // Parameters run through the PAFL buses within each target bus: index 5 is target bus 5 / 2 =
    // 2, PAFL bus 5 % 2 = 1.
    const UWORD index = UWORD(message.mMethod - PARAMETER_BASE - firstParameter);
    SetGain(UBYTE(index / 2), side, UBYTE(index % 2), message.GetDataBufferUWORD(0));
    return true;
}

// The answer goes back to the sender over the connection the request came from, in the same layout
// SetStatus accepts.
void cMainPAFLGains::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    AppendStatus(reply);
    SyscallSendMessage(reply);
}

bool cMainPAFLGains::SetStatus(const cJVNetMessage& message)
{
    // One byte is enough to read the version; the full length is checked only once the version is
    // known to be acceptable.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    // Only newer versions are refused. An older number passes and is read with the present layout,
    // so it too needs the full length.
    if (version > MAIN_PAFL_GAINS_VERSION)
    {
        DEBUG_ERR_TRACE("Version number mismatch: %d", int(version));
        return false;
    }
    // A cut status would leave the targets and gains half of one scene and half of another.
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return false;
    }
    ReadStatus(message);
    // Informing waits until every value is stored, so what is sent out belongs to the new scene
    // throughout.
    InformObjectsOfNewSettings();
    return true;
}

void cMainPAFLGains::AppendStatus(cJVNetMessage& message) const
{
    // The length is set first because the fields below are placed by offset and not appended in
    // sequence.
    message.SetLength(kStatusLength);
    message.SetDataBufferUBYTE(MAIN_PAFL_GAINS_VERSION, 0);
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        const sChannelStripKey target = GetTargetPAFLMix(paflBus);
        // The type is narrowed to one byte here, although storage holds it in a wider field.
        message.SetDataBufferUBYTE(UBYTE(target.mChannelStripType), kStatusTargets + 2 * paflBus);
        message.SetDataBufferUBYTE(target.mChannelStripTypeNumber, kStatusTargets + 2 * paflBus + 1);
        for (UBYTE targetBus = 0; targetBus < kNumberOfTargetBuses; ++targetBus)
        {
            for (UBYTE side = SIDE_LEFT; side <= SIDE_RIGHT; ++side)
            {
                message.SetDataBufferUWORD(GetGain(targetBus, eSide(side), paflBus),
                                           StatusGainOffset(targetBus, side, paflBus));
            }
        }
    }
}

// Mirror of AppendStatus; a change to one layout needs the same change in the other. It does not
// check the length itself, so the caller must have made sure of kStatusLength bytes.
void cMainPAFLGains::ReadStatus(const cJVNetMessage& message)
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        SetTarget(paflBus, message.GetDataBufferUBYTE(kStatusTargets + 2 * paflBus),
                  message.GetDataBufferUBYTE(kStatusTargets + 2 * paflBus + 1));
        for (UBYTE targetBus = 0; targetBus < kNumberOfTargetBuses; ++targetBus)
        {
            for (UBYTE side = SIDE_LEFT; side <= SIDE_RIGHT; ++side)
            {
                SetGain(targetBus, eSide(side), paflBus,
                        message.GetDataBufferUWORD(StatusGainOffset(targetBus, side, paflBus)));
            }
        }
    }
}

// Sends every parameter singly, targets before gains, since subscribers listen to parameters and
// not to the status as a whole.
void cMainPAFLGains::InformObjectsOfNewSettings()
{
    for (UWORD parameter = TARGET_PAFL_MIX; parameter < TARGET_PAFL_MIX + kNumberOfPAFLBuses; ++parameter)
    {
        InformParameter(parameter);
    }
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        for (UBYTE targetBus = 0; targetBus < kNumberOfTargetBuses; ++targetBus)
        {
            // The inverse of the split in StoreGain: target bus 2 and PAFL bus 1 give LEFT_GAIN +
            // 5.
            InformParameter(UWORD(LEFT_GAIN + 2 * targetBus + paflBus));
            InformParameter(UWORD(RIGHT_GAIN + 2 * targetBus + paflBus));
        }
    }
}

void cMainPAFLGains::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Methods outside the object's own parameters have no stored value here and are left to the
    // base class.
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage update;
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    // The update carries the method the subscriber asked for, which may differ from the parameter
    // it subscribed to.
    update.mMethod = destinationMethod;
    AppendParameterValue(update, UWORD(sourceMethod - PARAMETER_BASE));
    SyscallSendMessage(update);
}

// Writes a value in the form the setters take, two bytes for a target and one word for a gain. New
// subscribers and restored scenes both get their values through it.
void cMainPAFLGains::AppendParameterValue(cJVNetMessage& message, UWORD parameter) const
{
    if (parameter < LEFT_GAIN)
    {
        const sChannelStripKey target = GetTargetPAFLMix(UBYTE(parameter - TARGET_PAFL_MIX));
        message.AppendDataBufferUBYTE(UBYTE(target.mChannelStripType));
        message.AppendDataBufferUBYTE(target.mChannelStripTypeNumber);
        return;
    }
    const bool left = parameter < RIGHT_GAIN;
    // The same split as in StoreGain, counted from the start of whichever side the parameter
    // belongs to.
    const UWORD index = UWORD(parameter - (left ? LEFT_GAIN : RIGHT_GAIN));
    message.AppendDataBufferUWORD(GetGain(UBYTE(index / 2), left ? SIDE_LEFT : SIDE_RIGHT, UBYTE(index % 2)));
}

void cMainPAFLGains::InformParameter(UWORD parameter)
{
    const UWORD method = UWORD(PARAMETER_BASE + parameter);
    // A restored scene comes through here 26 times, for 2 targets and 24 gains; parameters nobody
    // subscribed to cost no message.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = kNoHandle;
    inform.mMethod = method;
    AppendParameterValue(inform, parameter);
    InformOtherObjects(inform);
}

// ---------------------------------------------------------------- stored settings

sChannelStripKey cMainPAFLGains::GetTargetPAFLMix(UBYTE paflBus) const
{
    sChannelStripKey key;
    // An unknown bus gets a default-constructed key instead of a read outside the array.
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return key;
    }
    const sStoredTarget& target = mStored.Get<STORED_TARGETS>()[paflBus];
    key.mChannelStripType = eChannelStripType(target.mType.Read());
    key.mChannelStripTypeNumber = target.mNumber;
    return key;
}

// Does not check paflBus; callers pass a loop index or a number that IsParameterOf has bounded.
// Type and number are stored as given.
void cMainPAFLGains::SetTarget(UBYTE paflBus, SLONG type, UBYTE number)
{
    sStoredTarget& target = mStored.Get<STORED_TARGETS>()[paflBus];
    target.mType.Write(type);
    target.mNumber = number;
}

// Position in the stored array, where the PAFL bus varies fastest: target bus 2, right, PAFL bus 1
// is (4 + 1) * 2 + 1 = 11. The status message groups by PAFL bus instead, so the two cannot be
// copied as one block. Changing this order would give gains already in storage another meaning.
int cMainPAFLGains::GainIndex(UBYTE targetBus, eSide side, UBYTE paflBus)
{
    return (2 * targetBus + side) * kNumberOfPAFLBuses + paflBus;
}

// Unchecked like SetGain: the indices must be in range. GetLeftGain and GetRightGain are the
// checked ways in.
UWORD cMainPAFLGains::GetGain(UBYTE targetBus, eSide side, UBYTE paflBus) const
{
    return mStored.Get<STORED_GAINS>()[GainIndex(targetBus, side, paflBus)].Read();
}

void cMainPAFLGains::SetGain(UBYTE targetBus, eSide side, UBYTE paflBus, UWORD gain)
{
    mStored.Get<STORED_GAINS>()[GainIndex(targetBus, side, paflBus)].Write(gain);
}

// Returns 0 for a bus out of range, which a caller cannot tell from a stored gain of 0.
UWORD cMainPAFLGains::GetLeftGain(UBYTE targetBus, UBYTE paflBus) const
{
    return targetBus < kNumberOfTargetBuses && paflBus < kNumberOfPAFLBuses ? GetGain(targetBus, SIDE_LEFT, paflBus)
                                                                           : 0;
}

UWORD cMainPAFLGains::GetRightGain(UBYTE targetBus, UBYTE paflBus) const
{
    // Both indices are tested before GetGain, since one that is too large could still land on
    // another bus's gain: target bus 0, right, PAFL bus 2 would be index 4, the left gain of
    // target bus 1.
    return targetBus < kNumberOfTargetBuses && paflBus < kNumberOfPAFLBuses ? GetGain(targetBus, SIDE_RIGHT, paflBus)
                                                                           : 0;
}
