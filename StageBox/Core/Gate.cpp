/*
 * Keeps the settings of one gate, ducker or expander in guarded storage and changes them by
 * message. A parameter message goes from EntrypointMessage to SetParameter, where a table gives
 * its wire form, the types that take it and the group of driver words it touches. The settings are
 * read out whole, changed in a copy, stored, pushed to the driver and then told to the
 * subscribers, in that order. Two units can be paired for stereo: the left one leads, and the
 * right one ignores parameter changes while it follows.
 */
#include "StageBox/Core/Gate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

namespace
{
// The order matters: SetParameter takes everything from WIRE_GAIN on as two bytes and everything
// before it as one. A new one-byte form belongs before WIRE_GAIN.
enum eWire : UBYTE
{
    WIRE_BYTE = 0,
    WIRE_BOOL,
    WIRE_GAIN,
    WIRE_TIME,
};

// One bit per type, so that a parameter can list its types in a single byte. The type must be
// below 8; type 3 gives 8.
constexpr UBYTE TypeBit(nGate::eGateType type)
{
    return UBYTE(1u << type);
}
constexpr UBYTE kGate = TypeBit(nGate::GATE_GATE);
constexpr UBYTE kDucker = TypeBit(nGate::GATE_DUCKER);
constexpr UBYTE kDual = TypeBit(nGate::GATE_DUAL_THRESHOLD_EXPANDER);
constexpr UBYTE kSource = TypeBit(nGate::GATE_SOURCE_EXPANDER);
constexpr UBYTE kAllTypes = kGate | kDucker | kDual | kSource;

// The defaults of each type, in type order.
struct sTypeDefaults
{
    GAIN mThreshold;
    GAIN mLowerThreshold;
    UWORD mHold;
    UWORD mAttack;
    UWORD mRelease;
};
constexpr GAIN kDefaultDepth = 5120; // 20 dB
constexpr sTypeDefaults kDefaults[nGate::NUMBER_OF_GATE_TYPES] = {
    {-9216, -13312, 31374, 12072, 28852}, // gate: -36 dB, -52 dB, 184.4 ms, 0.106 ms, 69.6 ms
    {-1792, -5888, 30428, 25625, 28714},  // ducker: -7 dB, -23 dB, 128.0 ms, 20.0 ms, 66.0 ms
    {-9216, -13312, 31374, 20717, 29790}, // dual-threshold expander: -36 dB, -52 dB, 184.4 ms, 3.0 ms, 100.0 ms
    {-9216, -13312, 31374, 20717, 29790}, // source expander; its lower threshold follows the upper
};
} // namespace

// One gate parameter: how it travels, the types that take it and the words it changes.
struct cGate::sParameter
{
    UWORD mMethod;
    eWire mWire;
    UBYTE mTypes;
    eGroup mGroup;
};

// Returns a pointer into a static table, or null for an unknown method. The full-data and
// gate-type numbers are left out on purpose of the search: callers treat them separately. A new
// parameter needs a row here and a case in both FieldOf and SetField.
const cGate::sParameter* cGate::FindParameter(UWORD method)
{
    static constexpr sParameter kParameters[] = {
        {kReleaseTypeParameter, WIRE_BYTE, kDual, GROUP_ATTACK_RELEASE},
        {kThresholdParameter, WIRE_GAIN, kGate | kDucker, GROUP_THRESHOLDS},
        {kUpperThresholdParameter, WIRE_GAIN, kDual | kSource, GROUP_THRESHOLDS},
        {kLowerThresholdParameter, WIRE_GAIN, kDual, GROUP_THRESHOLDS},
        {kAttackParameter, WIRE_TIME, kGate | kDucker | kDual, GROUP_ATTACK_RELEASE},
        {kHoldParameter, WIRE_TIME, kGate | kDucker, GROUP_HOLD},
        {kDepthParameter, WIRE_GAIN, kAllTypes, GROUP_DEPTH},
        {kReleaseParameter, WIRE_TIME, kGate | kDucker | kDual, GROUP_ATTACK_RELEASE},
        {kTimingSelectionParameter, WIRE_BYTE, kSource, GROUP_ATTACK_RELEASE},
        {kInParameter, WIRE_BOOL, kAllTypes, GROUP_IN},
    };
    for (const sParameter& parameter : kParameters)
    {
        if (parameter.mMethod == method)
        {
            return &parameter;
        }
    }
    return nullptr;
}

// Compares every field that GetSettings reads. SetUpperOrLowerThreshold uses it to see whether
// anything changed, so a field added to the settings belongs here as well as in GetSettings and
// Store.
bool sGateSettings::operator==(const sGateSettings& o) const
{
    return mType == o.mType && mThreshold == o.mThreshold && mUpperThreshold == o.mUpperThreshold &&
           mLowerThreshold == o.mLowerThreshold && mDepth == o.mDepth && mHold == o.mHold &&
           mReleaseType == o.mReleaseType && mRelease == o.mRelease && mAttack == o.mAttack &&
           mTimingSelection == o.mTimingSelection && mIn == o.mIn;
}

// ---------------------------------------------------------------- construction and storage

cGate::cGate(UBYTE index, const char* name, cGateDriver* driver, cNonVolatileStorageManager& storage)
    : cAudioObject(name, kNumberOfParameters, true), mDriver(driver), mLeft(index % 2 == 0)
{
    // Stored values are corrected and written back; without valid guards the unit starts as a gate
    // with default values, and the guards are written last, over complete contents. Nothing is
    // pushed or told from here.
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        sGateSettings s = GetSettings();
        if (s.mTimingSelection >= NUMBER_OF_GATE_TIMING_SELECTIONS)
        {
            DEBUG_ERR_TRACE("%s: stored timing selection %d is not one of the three", GetName(),
                            int(s.mTimingSelection));
            s.mTimingSelection = ATTACK_3_MSEC_RELEASE_100_MSEC;
        }
        cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType(s.mType), s.mUpperThreshold,
                                                     s.mLowerThreshold);
        Store(s);
    }
    else
    {
        InitalizeAndValidateAllValues();
        mStored.Get<STORED_RESERVED>() = 1;
        mStored.WriteGuards();
    }
    // Setting defaults marks the unit as changed, but a freshly built unit must not count as
    // changed.
    mChanged = false;
}

cGate::~cGate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Returns a copy, so a caller can alter it freely; nothing takes effect until Store writes it
// back.
sGateSettings cGate::GetSettings() const
{
    sGateSettings s;
    s.mType = mStored.Get<STORED_TYPE>().Read();
    s.mThreshold = mStored.Get<STORED_THRESHOLD>().Read();
    s.mUpperThreshold = mStored.Get<STORED_UPPER_THRESHOLD>().Read();
    s.mLowerThreshold = mStored.Get<STORED_LOWER_THRESHOLD>().Read();
    s.mDepth = mStored.Get<STORED_DEPTH>().Read();
    s.mHold = mStored.Get<STORED_HOLD>().Read();
    s.mReleaseType = mStored.Get<STORED_RELEASE_TYPE>().Read();
    s.mRelease = mStored.Get<STORED_RELEASE>().Read();
    s.mAttack = mStored.Get<STORED_ATTACK>().Read();
    s.mTimingSelection = mStored.Get<STORED_TIMING_SELECTION>().Read();
    s.mIn = mStored.Get<STORED_IN>() != 0;
    return s;
}

void cGate::Store(const sGateSettings& s)
{
    mStored.Get<STORED_TYPE>().Write(s.mType);
    mStored.Get<STORED_THRESHOLD>().Write(s.mThreshold);
    mStored.Get<STORED_UPPER_THRESHOLD>().Write(s.mUpperThreshold);
    mStored.Get<STORED_LOWER_THRESHOLD>().Write(s.mLowerThreshold);
    mStored.Get<STORED_DEPTH>().Write(s.mDepth);
    mStored.Get<STORED_HOLD>().Write(s.mHold);
    mStored.Get<STORED_RELEASE_TYPE>().Write(s.mReleaseType);
    mStored.Get<STORED_RELEASE>().Write(s.mRelease);
    mStored.Get<STORED_ATTACK>().Write(s.mAttack);
    mStored.Get<STORED_TIMING_SELECTION>().Write(s.mTimingSelection);
    mStored.Get<STORED_IN>() = BoolToUBYTE(s.mIn);
}

void cGate::InitalizeAndValidateAllValuesByCurrentType()
{
    sGateSettings s;
    s.mType = mStored.Get<STORED_TYPE>().Read();
    // Checked before the type is used as an index into kDefaults. An unknown type becomes a gate.
    if (s.mType >= nGate::NUMBER_OF_GATE_TYPES)
    {
        DEBUG_ERR_TRACE("Unhandled Gate Type: %d", int(s.mType));
        s.mType = nGate::GATE_GATE;
    }
    const sTypeDefaults& d = kDefaults[s.mType];
    s.mThreshold = d.mThreshold;
    s.mUpperThreshold = d.mThreshold;
    // The source expander's lower threshold is worked out from the upper one, so the lower value
    // in its table row is not used.
    s.mLowerThreshold = s.mType == nGate::GATE_SOURCE_EXPANDER
                            ? GAIN(d.mThreshold - cGateExpanderLimits::SOURCE_EXPANDER_LOWER_THRESHOLD_OFFSET)
                            : d.mLowerThreshold;
    s.mDepth = kDefaultDepth;
    s.mHold = d.mHold;
    s.mAttack = d.mAttack;
    s.mRelease = d.mRelease;
    s.mReleaseType = nGate::RELEASE_TYPE_LINEAR;
    s.mTimingSelection = ATTACK_3_MSEC_RELEASE_100_MSEC;
    // Defaults also switch the unit out, whatever it was before.
    s.mIn = false;
    cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType(s.mType), s.mUpperThreshold, s.mLowerThreshold);
    Store(s);
    mChanged = true;
}

void cGate::InitalizeAndValidateAllValues()
{
    // Written first, because the next call reads the type back from storage to choose the
    // defaults.
    mStored.Get<STORED_TYPE>().Write(nGate::GATE_GATE);
    InitalizeAndValidateAllValuesByCurrentType();
}

// ---------------------------------------------------------------- pairing and lifecycle

bool cGate::SetPairedUnit(cGate* partner)
{
    if (partner == nullptr)
    {
        DEBUG_ERR_TRACE("No paired unit given for %s", GetName());
        return false;
    }
    // A partner can be set only once, and only in this direction: the partner needs a call of its
    // own to know this unit.
    if (mPartner != nullptr)
    {
        DEBUG_ERR_TRACE("Paired Unit already set! %s", mPartner->GetName());
        return false;
    }
    mPartner = partner;
    return true;
}

void cGate::SetStereoMode(bool stereo, bool copyToPartner)
{
    // Recorded before the check for a change, so repeated calls appear too. Bit 0 is stereo and
    // bit 1 the copy: stereo with copy gives 3.
    cProcessingCallRecorder::Record(GetName(), PROCESSING_CALL_STEREO_MODE,
                                    UBYTE((stereo ? 1 : 0) | (copyToPartner ? 2 : 0)));
    // With the mode unchanged nothing is copied either, even when copyToPartner is set.
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    // In stereo exactly one of the two flags is set, by side; in mono both are clear. Only the
    // leader copies, so a call on the right unit never overwrites the left one.
    mLeader = stereo && mLeft;
    mFollower = stereo && !mLeft;
    if (mLeader && copyToPartner && mPartner != nullptr)
    {
        cProcessingCallRecorder::Record(GetName(), PROCESSING_CALL_COPY_TO_PARTNER);
        CopyEveryGroupToPartner();
    }
}

// Goes back to the gate type as well as to default values, unlike LoadDefaultsAndInform, which
// keeps a valid type.
void cGate::Reset()
{
    if (mFollower)
    {
        return;
    }
    cProcessingCallRecorder::Record(GetName(), PROCESSING_CALL_DEFAULTS);
    // Read before the defaults overwrite it; InformObjectsOfNewSettings compares it with the new
    // type to decide what to send.
    const nGate::eGateType previous = nGate::eGateType(mStored.Get<STORED_TYPE>().Read());
    InitalizeAndValidateAllValues();
    PushAllUnitSettings();
    InformObjectsOfNewSettings(previous);
}

// Does not check for a follower itself; EntrypointMessage does so before calling.
void cGate::LoadDefaultsAndInform()
{
    cProcessingCallRecorder::Record(GetName(), PROCESSING_CALL_DEFAULTS);
    const nGate::eGateType previous = nGate::eGateType(mStored.Get<STORED_TYPE>().Read());
    InitalizeAndValidateAllValuesByCurrentType();
    PushAllUnitSettings();
    InformObjectsOfNewSettings(previous);
}

// ---------------------------------------------------------------- messages

void cGate::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        if (!mFollower)
        {
            SetStatus(message, kNoConnection, kNoHandle);
        }
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        if (!mFollower)
        {
            LoadDefaultsAndInform();
        }
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // A unit's own recall filter blocks the recall, and a leader is also blocked by its
        // partner's filter, because in stereo its settings stand for both sides.
        if (!mFollower && !mRecallFilter && !(mLeader && mPartner != nullptr && mPartner->mRecallFilter))
        {
            SetStatus(message, kNoConnection, kNoHandle);
        }
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    case kFullDataParameter:
        // Forwarded only when SetStatus accepts the data. The recall cases above pass no
        // connection and no handle, while this one names the sender.
        if (!mFollower && SetStatus(message, message.mConnectionId, message.mSource))
        {
            InformOtherObjects(message);
        }
        return;
    // Subscribers are told the type under this number, but a message that tries to set it is
    // traced and dropped.
    case kGateTypeParameter:
        DEBUG_ERR_TRACE("Gate Type can only be set by SetStatus");
        return;
    default:
        break;
    }
    // Must be known to the table before SetParameter is called, since that dereferences the table
    // entry without a check.
    if (FindParameter(message.mMethod) != nullptr)
    {
        SetParameter(message, message.mMethod);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// The gate type has no table row and so gets the byte form, which fits the type that FieldOf
// returns for it.
UBYTE cGate::WireOf(UWORD method)
{
    const sParameter* parameter = FindParameter(method);
    return parameter != nullptr ? parameter->mWire : WIRE_BYTE;
}

// SLONG holds both signed gains and unsigned 16-bit times without loss: -9216 stays negative and
// 65535 stays positive. Any method without a case returns the type, so callers must sort out
// unknown methods first.
SLONG cGate::FieldOf(const sGateSettings& s, UWORD method)
{
    switch (method)
    {
    case kReleaseTypeParameter:
        return SLONG(s.mReleaseType);
    case kThresholdParameter:
        return s.mThreshold;
    case kUpperThresholdParameter:
        return s.mUpperThreshold;
    case kLowerThresholdParameter:
        return s.mLowerThreshold;
    case kAttackParameter:
        return s.mAttack;
    case kHoldParameter:
        return s.mHold;
    case kDepthParameter:
        return s.mDepth;
    case kReleaseParameter:
        return s.mRelease;
    case kTimingSelectionParameter:
        return SLONG(s.mTimingSelection);
    case kInParameter:
        return s.mIn ? 1 : 0;
    default:
        return SLONG(s.mType);
    }
}

// The default branch writes the type. SetParameter does not reach it, because each method in the
// table has its own case.
void cGate::SetField(sGateSettings& s, UWORD method, SLONG value)
{
    switch (method)
    {
    case kReleaseTypeParameter:
        s.mReleaseType = ULONG(value);
        break;
    case kThresholdParameter:
        s.mThreshold = GAIN(value);
        break;
    case kUpperThresholdParameter:
        s.mUpperThreshold = GAIN(value);
        break;
    case kLowerThresholdParameter:
        s.mLowerThreshold = GAIN(value);
        break;
    case kAttackParameter:
        s.mAttack = UWORD(value);
        break;
    case kHoldParameter:
        s.mHold = UWORD(value);
        break;
    case kDepthParameter:
        s.mDepth = GAIN(value);
        break;
    case kReleaseParameter:
        s.mRelease = UWORD(value);
        break;
    case kTimingSelectionParameter:
        s.mTimingSelection = ULONG(value);
        break;
    case kInParameter:
        s.mIn = value != 0;
        break;
    default:
        s.mType = ULONG(value);
        break;
    }
}

namespace
{
// Reads without checking the length, so the payload must be checked beforehand. A bool comes out
// as 0 or 1, the same values FieldOf returns, so that the two can be compared.
SLONG Decode(const cJVNetMessage& message, eWire wire)
{
    switch (wire)
    {
    case WIRE_GAIN:
        return UWORDToGain(message.GetDataBufferUWORD(0));
    case WIRE_TIME:
        return message.GetDataBufferUWORD(0);
    case WIRE_BOOL:
        return UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1 : 0;
    default:
        return message.GetDataBufferUBYTE(0);
    }
}

void Encode(cJVNetMessage& message, eWire wire, SLONG value)
{
    // The message may be a copy of a request; without this the new value would be appended behind
    // the old payload.
    message.SetLength(0);
    switch (wire)
    {
    case WIRE_GAIN:
        message.AppendDataBufferUWORD(GainToUWORD(GAIN(value)));
        break;
    case WIRE_TIME:
        message.AppendDataBufferUWORD(UWORD(value));
        break;
    case WIRE_BOOL:
        message.AppendDataBufferUBYTE(BoolToUBYTE(value != 0));
        break;
    default:
        message.AppendDataBufferUBYTE(UBYTE(value));
        break;
    }
}
} // namespace

// This and the setters below fix the parameter themselves; message.mMethod is not used to choose
// it, but the message is passed on to subscribers with the method it carries.
void cGate::SetReleaseType(const cJVNetMessage& message)
{
    SetParameter(message, kReleaseTypeParameter);
}
void cGate::SetThreshold(const cJVNetMessage& message)
{
    SetParameter(message, kThresholdParameter);
}
// The type is checked by the table mask in SetParameter and the range in SetUpperOrLowerThreshold.
// A source expander takes this parameter but not the lower threshold.
void cGate::CheckTypeForUpperThresholdAndRangeValidate(const cJVNetMessage& message)
{
    SetParameter(message, kUpperThresholdParameter);
}
void cGate::CheckTypeForLowerThresholdAndRangeValidate(const cJVNetMessage& message)
{
    SetParameter(message, kLowerThresholdParameter);
}
void cGate::SetAttack(const cJVNetMessage& message)
{
    SetParameter(message, kAttackParameter);
}
void cGate::SetHold(const cJVNetMessage& message)
{
    SetParameter(message, kHoldParameter);
}
void cGate::SetDepth(const cJVNetMessage& message)
{
    SetParameter(message, kDepthParameter);
}
void cGate::SetRelease(const cJVNetMessage& message)
{
    SetParameter(message, kReleaseParameter);
}
void cGate::SetTimingSelection(const cJVNetMessage& message)
{
    SetParameter(message, kTimingSelectionParameter);
}
void cGate::SetEnable(const cJVNetMessage& message)
{
    SetParameter(message, kInParameter);
}

// The method must be in the table. Messages for a follower, with too short a payload or for a type
// that lacks the parameter are dropped without an answer to the sender.
void cGate::SetParameter(const cJVNetMessage& message, UWORD method)
{
    const sParameter& parameter = *FindParameter(method);
    if (mFollower)
    {
        return;
    }
    if (!cAudioDriver::HasPayload(message, parameter.mWire >= WIRE_GAIN ? 2 : 1, GetName()))
    {
        return;
    }
    const ULONG type = mStored.Get<STORED_TYPE>().Read();
    // An unknown stored type counts as a gate, which also keeps the shift in range. For a source
    // expander the bit is 8; attack allows 1, 2 and 4, so the mask is 7, 7 & 8 is 0 and the
    // message is dropped.
    const UBYTE typeBit = type < nGate::NUMBER_OF_GATE_TYPES ? TypeBit(nGate::eGateType(type)) : kGate;
    if ((parameter.mTypes & typeBit) == 0)
    {
        return;
    }
    // These two leave the common path because a value may be clamped and one threshold may move
    // the other.
    if (parameter.mMethod == kUpperThresholdParameter || parameter.mMethod == kLowerThresholdParameter)
    {
        SetUpperOrLowerThreshold(message, parameter.mMethod == kUpperThresholdParameter);
        return;
    }
    if (parameter.mMethod == kTimingSelectionParameter)
    {
        ApplyTimingSelection(message);
        return;
    }
    const SLONG value = Decode(message, parameter.mWire);
    sGateSettings s = GetSettings();
    // An unchanged value is not stored, pushed or told, and does not mark the unit as changed.
    if (FieldOf(s, parameter.mMethod) == value)
    {
        return;
    }
    SetField(s, parameter.mMethod, value);
    ApplyChange(message, s, parameter.mGroup);
}

// Until Store runs, the new values exist only in the caller's copy, and PushGroup is handed just
// the group; so storing comes first. The message goes on as it came, which is right only when its
// payload is the value stored.
void cGate::ApplyChange(const cJVNetMessage& message, const sGateSettings& changed, eGroup group)
{
    mChanged = true;
    Store(changed);
    PushGroup(group);
    InformOtherObjects(message);
}

void cGate::ApplyTimingSelection(const cJVNetMessage& message)
{
    const ULONG value = message.GetDataBufferUBYTE(0);
    sGateSettings s = GetSettings();
    if (value >= NUMBER_OF_GATE_TIMING_SELECTIONS)
    {
        // Refused: only the three timings exist. The sender hears the one kept.
        DEBUG_ERR_TRACE("%s: timing selection %d is not one of the three; %d kept", GetName(), int(value),
                        int(s.mTimingSelection));
        cJVNetMessage answer = message;
        Encode(answer, WIRE_BYTE, SLONG(s.mTimingSelection));
        InformThisObject(answer);
        return;
    }
    if (value == s.mTimingSelection)
    {
        return;
    }
    s.mTimingSelection = value;
    ApplyChange(message, s, GROUP_ATTACK_RELEASE);
}

void cGate::SetUpperOrLowerThreshold(const cJVNetMessage& message, bool upper)
{
    const GAIN value = UWORDToGain(message.GetDataBufferUWORD(0));
    // Kept whole, to find out afterwards whether anything changed and whether the other threshold
    // moved too.
    const sGateSettings before = GetSettings();
    sGateSettings s = before;
    bool clamped = false;
    if (mStored.Get<STORED_TYPE>().Read() == nGate::GATE_SOURCE_EXPANDER)
    {
        s.mUpperThreshold = value;
        clamped = cGateExpanderLimits::ForceSourceExpanderThresholdToRange(s.mUpperThreshold);
    }
    else if (upper)
    {
        s.mUpperThreshold = value;
        clamped = cGateExpanderLimits::ChangeUpperThresholdForDualExpanderAndForceToRange(s.mUpperThreshold,
                                                                                          s.mLowerThreshold);
    }
    else
    {
        s.mLowerThreshold = value;
        clamped = cGateExpanderLimits::ChangeLowerThresholdForDualExpanderAndForceToRange(s.mUpperThreshold,
                                                                                          s.mLowerThreshold);
    }
    const GAIN stored = upper ? s.mUpperThreshold : s.mLowerThreshold;
    // Reached, for example, when the threshold already stands at its limit and the message asks
    // for more: the clamp brings back the old value. Only the sender is then told, as its own
    // display would be wrong.
    if (s == before)
    {
        if (clamped)
        {
            InformClamped(message, stored, false);
        }
        return;
    }
    mChanged = true;
    Store(s);
    PushGroup(GROUP_THRESHOLDS);
    const UWORD other = upper ? kLowerThresholdParameter : kUpperThresholdParameter;
    if (FieldOf(s, other) != FieldOf(before, other))
    {
        // Sent with this unit as the source, since the sender asked for one threshold and does not
        // know that the other moved.
        InformValue(other, s, kNoConnection, GetHandle());
    }
    if (clamped)
    {
        InformClamped(message, stored, true);
    }
    else
    {
        // Not clamped, so the payload already equals the stored value and can be passed on.
        InformOtherObjects(message);
    }
}

// The answer starts as a copy of the request and so keeps its method number; just the value is
// replaced. The stored flag chooses between telling all subscribers and answering the sender
// alone.
void cGate::InformClamped(const cJVNetMessage& message, GAIN value, bool stored)
{
    cJVNetMessage answer = message;
    Encode(answer, WIRE_GAIN, value);
    if (stored)
    {
        // Every subscriber, the sender too, hears the value kept.
        answer.mConnectionId = kNoConnection;
        InformOtherObjects(answer);
    }
    else
    {
        InformThisObject(answer);
    }
}

void cGate::InformValue(UWORD method, const sGateSettings& settings, UWORD connectionId, UWORD source)
{
    cJVNetMessage inform;
    inform.mConnectionId = connectionId;
    inform.mSource = source;
    inform.mDestination = kNoHandle;
    inform.mMethod = method;
    if (method == kFullDataParameter)
    {
        // FillGetStatus is not handed the settings argument, so changes must be stored before this
        // is called.
        FillGetStatus(inform);
    }
    else
    {
        Encode(inform, eWire(WireOf(method)), FieldOf(settings, method));
    }
    InformOtherObjects(inform);
}

void cGate::InformObjectsOfNewSettings(nGate::eGateType previousType)
{
    const sGateSettings s = GetSettings();
    // When the type changed, the full data and the type go out before the single values, so
    // subscribers know the type by the time the values arrive. With the same type only the single
    // values are sent.
    if (s.mType != previousType)
    {
        InformValue(kFullDataParameter, s, kNoConnection, GetHandle());
        InformValue(kGateTypeParameter, s, kNoConnection, GetHandle());
    }
    for (UWORD method : kInformOrder)
    {
        InformValue(method, s, kNoConnection, GetHandle());
    }
}

void cGate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Filters unknown methods before the encoding below, where FieldOf would answer them with the
    // gate type.
    if (sourceMethod != kFullDataParameter && sourceMethod != kGateTypeParameter &&
        FindParameter(sourceMethod) == nullptr)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Goes to the new subscriber alone, under the method number it named. A follower answers too,
    // from its own stored settings.
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    if (sourceMethod == kFullDataParameter)
    {
        FillGetStatus(answer);
    }
    else
    {
        Encode(answer, eWire(WireOf(sourceMethod)), FieldOf(GetSettings(), sourceMethod));
    }
    SyscallSendMessage(answer);
}
