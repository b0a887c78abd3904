// A dynamics unit's messages, storage, ticks, stereo pairing and side-chain
// key; the band words are in DynamicsMultiband.cpp and DynamicsDynamicEQ.cpp.
#include "StageBox/Core/DynamicsUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/FPGADynProc.h"

#include <cmath>

namespace
{
// The centre code, which IsOn reads as off. GetPoint also returns it for a point outside the
// table.
constexpr UWORD kOff = 0x8000;
// Equal to 1 << 28, the scale WriteBiquad uses, so a coefficient word of this value stands for
// 1.0.
constexpr ULONG kUnity = 0x10000000;
constexpr UBYTE kPointBypass = 59;
constexpr UBYTE kPointCompBand2In = 7;
// A counter starts at 0 and the action runs on the tick that finds it at the limit, so 8 means the
// ninth tick and 18 the nineteenth. The crossover count must stay the smaller one, so that new
// filters are written while the temporary bypass still holds.
constexpr UBYTE kCrossoverTicks = 8;
constexpr UBYTE kBypassTicks = 18;
// Offsets in the status block: version at byte 0, type at byte 1, 18 bytes of side chain from byte
// 2, and the points as 16-bit words from byte 20. AppendStatus writes the same layout and must
// change together with these.
constexpr UWORD kSideChainAt = 2;
constexpr UWORD kPointsAt = 20;

UWORD Range(UBYTE point, bool maximum)
{
    const sZezovuParameterType type =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(static_cast<eZezovuParamPoint>(point));
    return maximum ? type.mMaximum : type.mMinimum;
}

// The type byte is cast without a check; a value that names neither program gets the table's
// defaults for other types.
UWORD Default(UBYTE type, UBYTE point)
{
    return cDynamicsProgramDefines::GetDefaultValueForParamPoint(static_cast<eDynamicsType>(type),
                                                                 static_cast<eZezovuParamPoint>(point));
}
} // namespace

// Callers compare a new setting with the stored one to see whether anything has to be saved, so a
// field added to the struct must be added here as well.
bool cDynamicsUnit::sSideChain::operator==(const sSideChain& other) const
{
    return mCompKey == other.mCompKey && mEqKey == other.mEqKey && mCompWide == other.mCompWide &&
           mEqWide == other.mEqWide && mStripType == other.mStripType && mNumber == other.mNumber;
}

// ---------------------------------------------------------------- construction

cDynamicsUnit::cDynamicsUnit(UBYTE index, const char* name, cFPGADynProc* processor, cChannelMapper* mapper,
                             cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, true), mIndex(index), mProcessor(processor),
      mList(processor != nullptr ? processor->GetZezovuParameterList(index) : nullptr), mMapper(mapper),
      mLeft(index % 2 == 0)
{
    // With stored values to keep, everything is marked dirty so that the next push writes them to
    // the processor. The side chain has no dirty flag and is therefore refreshed right away.
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mTypeDirty = true;
        MarkAllDirty();
        RefreshSideChainSource();
    }
    else
    {
        // The type must be stored before the defaults are loaded, because the defaults are chosen
        // by the stored type.
        StoreType(DYNAMICS_MBC_FOUR_BAND);
        mStored.Get<STORED_RESERVED>() = 1;
        LoadDefaultsByCurrentType();
        mStored.WriteGuards();
    }
    // Loading the defaults sets mChanged, so it is cleared only after both branches; construction
    // does not count as a change.
    mChanged = false;
    mTrackingChanges = false;
}

cDynamicsUnit::~cDynamicsUnit()
{
    Unregister();
}

// ---------------------------------------------------------------- stored values

UBYTE cDynamicsUnit::GetType() const
{
    return UBYTE(mStored.Get<STORED_TYPE>().Read());
}

UWORD cDynamicsUnit::GetPoint(UBYTE point) const
{
    return point < ZEZOVU_PARAM_POINT_COUNT ? mStored.Get<STORED_POINTS>()[point].Read() : kOff;
}

// On means at least 16 steps from the centre in either direction: 0x8010 and 0x7FF0 are on, 0x800F
// is off.
bool cDynamicsUnit::IsOn(UBYTE point) const
{
    const int d = int(GetPoint(point)) - int(kOff);
    return d < -15 || d > 15;
}

cDynamicsUnit::sSideChain cDynamicsUnit::GetSideChain() const
{
    sSideChain sideChain;
    for (size_t band = 0; band < 4; ++band)
    {
        sideChain.mCompKey[band] = mStored.Get<STORED_COMP_KEY>()[band] != 0;
        sideChain.mEqKey[band] = mStored.Get<STORED_EQ_KEY>()[band] != 0;
        sideChain.mCompWide[band] = mStored.Get<STORED_COMP_WIDE>()[band] != 0;
        sideChain.mEqWide[band] = mStored.Get<STORED_EQ_WIDE>()[band] != 0;
    }
    sideChain.mStripType = mStored.Get<STORED_STRIP_TYPE>().Read();
    sideChain.mNumber = mStored.Get<STORED_NUMBER>();
    return sideChain;
}

// Writes storage only. The caller must follow it with RefreshSideChainSource, or the processor
// keeps keying from the old source.
void cDynamicsUnit::StoreSideChain(const sSideChain& sideChain)
{
    for (size_t band = 0; band < 4; ++band)
    {
        mStored.Get<STORED_COMP_KEY>()[band] = BoolToUBYTE(sideChain.mCompKey[band]);
        mStored.Get<STORED_EQ_KEY>()[band] = BoolToUBYTE(sideChain.mEqKey[band]);
        mStored.Get<STORED_COMP_WIDE>()[band] = BoolToUBYTE(sideChain.mCompWide[band]);
        mStored.Get<STORED_EQ_WIDE>()[band] = BoolToUBYTE(sideChain.mEqWide[band]);
    }
    mStored.Get<STORED_STRIP_TYPE>().Write(sideChain.mStripType);
    mStored.Get<STORED_NUMBER>() = sideChain.mNumber;
}

// The type has its own flag, mTypeDirty, which is not touched here.
void cDynamicsUnit::MarkAllDirty()
{
    for (bool& dirty : mDirty)
    {
        dirty = true;
    }
}

// ---------------------------------------------------------------- messages

void cDynamicsUnit::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        // A follower takes its values from its leader, so a block sent to it directly is ignored.
        if (!mFollower)
        {
            SetStatus(message, kNoConnection, kNoHandle);
        }
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendTo(message.mConnectionId, message.mSource, M_REPLY_OK);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        WarnUIOfSetStatus();
        LoadDefaultsByCurrentType();
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        ApplyScene(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // While changes are tracked, an unchanged unit answers with a failure reply in place of
        // its status. With tracking off the status is sent regardless of mChanged.
        if (mTrackingChanges && !mChanged)
        {
            SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        }
        SendTo(message.mConnectionId, message.mSource, M_REPLY_OK);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            // Switching tracking either way also starts a new period with no change recorded.
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            mChanged = false;
        }
        return;
    default:
        break;
    }
    if (!HandleParameter(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cDynamicsUnit::ApplyScene(const cJVNetMessage& message)
{
    // A linked pair is recalled as one: if either unit has its recall filter set, the leader skips
    // the scene. The follower skips it in any case, since the leader's values reach it on the next
    // push.
    const bool partnerSafe = mLeader && mPartner != nullptr && mPartner->mRecallFilter;
    if (mRecallFilter || partnerSafe || mFollower)
    {
        return;
    }
    SetStatus(message, kNoConnection, kNoHandle);
}

// True means the method number lies in this object's parameter range and has been dealt with, even
// if a follower ignored it. On false the caller passes the message to the base class.
bool cDynamicsUnit::HandleParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters)
    {
        return false;
    }
    if (method >= kFirstPointParameter && method < kFirstRangeParameter)
    {
        // The method's distance from the first point parameter is the point number.
        HandlePoint(message, UBYTE(method - kFirstPointParameter));
        return true;
    }
    switch (method)
    {
    case kFullDataParameter:
        if (!mFollower)
        {
            SetStatus(message, message.mConnectionId, message.mSource);
        }
        return true;
    case kTypeParameter:
        HandleType(message);
        return true;
    case kSideChainParameter:
        HandleSideChain(message);
        return true;
    case kResetParameter:
        if (!mFollower)
        {
            WarnUIOfSetStatus();
            // Reset goes back to the four-band program first, so the defaults loaded below are
            // those of that program and not of the one that was running.
            if (GetType() != DYNAMICS_MBC_FOUR_BAND)
            {
                StoreType(DYNAMICS_MBC_FOUR_BAND);
                mTypeDirty = true;
            }
            LoadDefaultsByCurrentType();
        }
        return true;
    default:
        HandleUnbuilt(message);
        return true;
    }
}

void cDynamicsUnit::HandlePoint(cJVNetMessage& message, UBYTE point)
{
    if (mFollower || !cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD value = message.GetDataBufferUWORD(0);
    // An equal value is not marked dirty, which saves a processor write, but it is still passed on
    // to the other objects and counts as a change.
    if (value != GetPoint(point))
    {
        SetPoint(point, value);
        mDirty[point] = true;
    }
    // This has to follow SetPoint, because the range rules work on stored values. For a crossover
    // they may also move its neighbours, which are announced from there.
    if (ForceParameterIntoRange(point))
    {
        // The sender hears the correction too.
        message.SetDataBufferUWORD(GetPoint(point), 0);
        message.mConnectionId = kNoConnection;
    }
    mChanged = true;
    InformOtherObjects(message);
}

void cDynamicsUnit::HandleType(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // The new type is stored and pushed before the message goes on, so listeners that ask back
    // find the new state.
    SetWistroType(message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

void cDynamicsUnit::HandleSideChain(cJVNetMessage& message)
{
    sSideChain sideChain;
    if (!ReadSideChain(message, 0, sideChain))
    {
        DEBUG_ERR_TRACE("%s: side-chain settings of %d bytes, %d needed", GetName(), int(message.GetLength()),
                        int(kSideChainLength));
        return;
    }
    if (!mFollower)
    {
        SetSideChainSource(sideChain);
    }
    InformOtherObjects(message);
}

// Ranges, the reserved parameters and the status notice: nothing to set.
void cDynamicsUnit::HandleUnbuilt(cJVNetMessage& message)
{
    if (mFollower)
    {
        return;
    }
    DEBUG_ERR_TRACE("Dynamics Unit %d control parameters setting - NYI", int(mIndex));
    DEBUG_ERR_TRACE("Method: %d, Length: %d", int(message.mMethod - PARAMETER_BASE), int(message.GetLength()));
    InformOtherObjects(message);
}

// Layout from the offset: bytes 0 to 3 compressor keys, 4 to 7 equaliser keys, 8 to 11 and 12 to
// 15 the two wide groups, 16 the strip type, 17 the number. AppendSideChain writes the same order.
bool cDynamicsUnit::ReadSideChain(const cJVNetMessage& message, int offset, sSideChain& sideChain)
{
    // The length is tested before any read, so on failure the caller's struct is left as it was.
    if (message.GetLength() < offset + kSideChainLength)
    {
        return false;
    }
    for (int band = 0; band < 4; ++band)
    {
        sideChain.mCompKey[size_t(band)] = UBYTEToBool(message.GetDataBufferUBYTE(offset + band));
        sideChain.mEqKey[size_t(band)] = UBYTEToBool(message.GetDataBufferUBYTE(offset + 4 + band));
        sideChain.mCompWide[size_t(band)] = UBYTEToBool(message.GetDataBufferUBYTE(offset + 8 + band));
        sideChain.mEqWide[size_t(band)] = UBYTEToBool(message.GetDataBufferUBYTE(offset + 12 + band));
    }
    sideChain.mStripType = message.GetDataBufferUBYTE(offset + 16);
    sideChain.mNumber = message.GetDataBufferUBYTE(offset + 17);
    return true;
}

void cDynamicsUnit::AppendSideChain(cJVNetMessage& message) const
{
    const sSideChain sideChain = GetSideChain();
    for (const std::array<bool, 4>* group :
         {&sideChain.mCompKey, &sideChain.mEqKey, &sideChain.mCompWide, &sideChain.mEqWide})
    {
        for (bool flag : *group)
        {
            message.AppendDataBufferUBYTE(BoolToUBYTE(flag));
        }
    }
    message.AppendDataBufferUBYTE(UBYTE(sideChain.mStripType));
    message.AppendDataBufferUBYTE(sideChain.mNumber);
}

// Five bytes: minimum, maximum and a closing zero byte.
void cDynamicsUnit::AppendRange(cJVNetMessage& message, UBYTE point) const
{
    message.AppendDataBufferUWORD(Range(point, false));
    message.AppendDataBufferUWORD(Range(point, true));
    message.AppendDataBufferUBYTE(0);
}

void cDynamicsUnit::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(CURRENT_DYNAMICS_VERSION);
    message.AppendDataBufferUBYTE(GetType());
    AppendSideChain(message);
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        message.AppendDataBufferUWORD(GetPoint(point));
    }
}

// One method's current value to one peer (or, for the side chain, to all its subscribers).
void cDynamicsUnit::SendTo(UWORD connectionId, UWORD handle, UWORD method, UWORD sentAs)
{
    // A non-zero sentAs replaces the method number on the message, while the contents are still
    // chosen by method.
    cJVNetMessage message =
        nBlockMessage::Addressed(connectionId, handle, GetHandle(), sentAs != 0 ? sentAs : method);
    if (method == M_REPLY_OK || method == kFullDataParameter)
    {
        AppendStatus(message);
    }
    else if (method == kTypeParameter)
    {
        message.AppendDataBufferUBYTE(GetType());
    }
    else if (method >= kFirstPointParameter && method < kFirstRangeParameter)
    {
        message.AppendDataBufferUWORD(GetPoint(UBYTE(method - kFirstPointParameter)));
    }
    else if (method >= kFirstRangeParameter && method < kFirstRangeParameter + ZEZOVU_PARAM_POINT_COUNT)
    {
        AppendRange(message, UBYTE(method - kFirstRangeParameter));
    }
    else
    {
        // Returns without sending, so a peer asking for anything else gets no message from here.
        // The side chain ends up here too, which is why UpdateNewObject handles it beforehand.
        DEBUG_ERR_TRACE("Dyn Method %X undefined at this level", unsigned(method));
        return;
    }
    SyscallSendMessage(message);
}

void cDynamicsUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == kSideChainParameter)
    {
        InformSideChain();
        return;
    }
    // The new subscriber hears the value by the method it linked with, which may differ from ours
    // (a control's value and range parameters).
    SendTo(connectionId, handle, sourceMethod, destinationMethod);
}

// The message is taken by value, so the addressing written here does not alter the caller's copy.
void cDynamicsUnit::Inform(cJVNetMessage message, UWORD connectionId, UWORD sourceHandle)
{
    message.mConnectionId = connectionId;
    message.mSource = sourceHandle;
    message.mDestination = kNoHandle;
    InformOtherObjects(message);
}

void cDynamicsUnit::InformType()
{
    cJVNetMessage message = nBlockMessage::Inform(GetHandle(), kTypeParameter);
    message.AppendDataBufferUBYTE(GetType());
    InformOtherObjects(message);
}

void cDynamicsUnit::InformSideChain()
{
    cJVNetMessage message = nBlockMessage::Inform(GetHandle(), kSideChainParameter);
    AppendSideChain(message);
    InformOtherObjects(message);
}

void cDynamicsUnit::InformRangeAndValue(UBYTE point, UWORD connectionId, UWORD sourceHandle)
{
    // The range goes out before the value, so a listener has the limits when the value arrives.
    cJVNetMessage range = nBlockMessage::Inform(GetHandle(), UWORD(kFirstRangeParameter + point));
    AppendRange(range, point);
    Inform(range, connectionId, sourceHandle);
    cJVNetMessage value = nBlockMessage::Inform(GetHandle(), UWORD(kFirstPointParameter + point));
    value.AppendDataBufferUWORD(GetPoint(point));
    Inform(value, connectionId, sourceHandle);
}

void cDynamicsUnit::InformOtherObjectsOfNewParameterSetting(UBYTE point)
{
    // No connection is named as the origin, so a change made by the unit itself is not held back
    // from whoever caused it.
    InformRangeAndValue(point, kNoConnection, GetHandle());
}

// Sends 122 messages: the type, the side chain, and a range and a value for each of the 60 points.
void cDynamicsUnit::UpdateFrontEnd()
{
    InformType();
    InformSideChain();
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        InformOtherObjectsOfNewParameterSetting(point);
    }
}

void cDynamicsUnit::WarnUIOfSetStatus()
{
    // The call on the partner does not come back here as long as the partner is not a leader
    // itself, and SetStereoMode makes leaders of even-numbered units only.
    if (mLeader && mPartner != nullptr)
    {
        mPartner->WarnUIOfSetStatus();
    }
    cJVNetMessage notice = nBlockMessage::Addressed(kLocalConnection, kNoHandle, GetHandle(), kStatusNoticeParameter);
    InformOtherObjects(notice);
}

// ---------------------------------------------------------------- status

bool cDynamicsUnit::SetStatus(const cJVNetMessage& message, UWORD connectionId, UWORD sourceHandle)
{
    // One byte is enough to read the version. It is judged before the full length, so that a block
    // of another version is reported as such and not as too short.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != CURRENT_DYNAMICS_VERSION)
    {
        DEBUG_ERR_TRACE("SetStatus unhandled version number: %d", int(version));
        return false;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return false;
    }
    WarnUIOfSetStatus();
    // Must be read before ApplyStatus overwrites the bypass point.
    const bool wasBypassed = IsOn(kPointBypass);
    ApplyStatus(message);
    // When the new settings lift the bypass, it is held a little longer as a temporary one, so the
    // signal does not run through the filters before their new coefficients are written. The
    // partner is held first.
    if (wasBypassed && !IsOn(kPointBypass))
    {
        if (mLeader && mPartner != nullptr)
        {
            mPartner->SetTempBypass(true);
        }
        SetTempBypass(true);
    }
    // The received block is passed on as it came, under the full-data method. Values that were
    // moved into range are put right by the single range and value messages that follow.
    cJVNetMessage block = message;
    block.mMethod = kFullDataParameter;
    Inform(block, connectionId, sourceHandle);
    cJVNetMessage type = nBlockMessage::Inform(GetHandle(), kTypeParameter);
    type.AppendDataBufferUBYTE(GetType());
    Inform(type, connectionId, sourceHandle);
    cJVNetMessage sideChain = nBlockMessage::Inform(GetHandle(), kSideChainParameter);
    AppendSideChain(sideChain);
    Inform(sideChain, connectionId, sourceHandle);
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        InformRangeAndValue(point, connectionId, sourceHandle);
    }
    mChanged = true;
    return true;
}

// The stored values from a block already checked; only what differs is marked, unless the type changed.
void cDynamicsUnit::ApplyStatus(const cJVNetMessage& message)
{
    mStored.Get<STORED_VERSION>() = CURRENT_DYNAMICS_VERSION;
    const UBYTE type = message.GetDataBufferUBYTE(1);
    // Compared before StoreType, after which the two would be equal.
    const bool typeChanged = type != GetType();
    if (typeChanged)
    {
        StoreType(type);
        mTypeDirty = true;
    }
    sSideChain sideChain;
    // The result needs no test, because SetStatus has already checked the length of the whole
    // block.
    ReadSideChain(message, kSideChainAt, sideChain);
    const bool sideChainChanged = sideChain != GetSideChain();
    if (sideChainChanged)
    {
        StoreSideChain(sideChain);
    }
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        const UWORD value = message.GetDataBufferUWORD(kPointsAt + 2 * point);
        // Point 7, for example, is read from byte 20 + 14 = 34. After a type change every point is
        // stored and marked, even when its value is the same.
        if (typeChanged || value != GetPoint(point))
        {
            SetPoint(point, value);
            mDirty[point] = true;
        }
    }
    // A recalled value is held to its range as a single point message is.
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        // A separate loop, because the crossover rules compare points 17 to 19 with each other.
        // Run inside the first loop, a new crossover 1 would be spaced against the old crossovers
        // 2 and 3.
        ForceParameterIntoRange(point);
    }
    if (sideChainChanged)
    {
        RefreshSideChainSource();
    }
}

// ---------------------------------------------------------------- type and defaults

void cDynamicsUnit::SetWistroType(UBYTE type)
{
    if (type == GetType())
    {
        return;
    }
    mChanged = true;
    mTypeDirty = true;
    // Stored before the range rules run, since they depend on the program.
    StoreType(type);
    if (type == DYNAMICS_MBC_THREE_BAND)
    {
        // The three-band program has no band 2, so its "Band In" is forced off here and announced
        // if it had been on.
        if (ForceParameterIntoRange(kPointCompBand2In))
        {
            InformOtherObjectsOfNewParameterSetting(kPointCompBand2In);
        }
    }
    else if (type == DYNAMICS_MBC_FOUR_BAND)
    {
        // In three-band mode crossover 2 is left out of the spacing and may lie anywhere when the
        // fourth band returns. The outer crossovers are settled first and push it into place, and
        // crossover 2 is checked last.
        for (UBYTE point : {UBYTE(17), UBYTE(19), UBYTE(18)})
        {
            if (ForceParameterIntoRange(point))
            {
                InformOtherObjectsOfNewParameterSetting(point);
            }
        }
        // Band 2 comes back with band 1's settings.
        constexpr UBYTE kCopies[][2] = {{11, 10}, {3, 2}, {15, 14}, {7, 6}};
        // Each pair is destination, then source: gain 10 to 11, threshold 2 to 3, ratio 14 to 15
        // and "Band In" 6 to 7. Attack and release of band 2 keep their own values.
        for (const UBYTE(&copy)[2] : kCopies)
        {
            if (GetPoint(copy[0]) != GetPoint(copy[1]))
            {
                SetPoint(copy[0], GetPoint(copy[1]));
                mDirty[copy[0]] = true;
                InformOtherObjectsOfNewParameterSetting(copy[0]);
            }
        }
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled DynamicsType: %d", int(type));
    }
    // Marked even when the values stayed the same, because the type change alone requires the band
    // switches (point 7) and the crossover filters (point 18) to be written again.
    mDirty[kPointCompBand2In] = true;
    mDirty[18] = true;
    // Pushes at once without waiting for the next tick.
    PushAllUnitSettings();
}

void cDynamicsUnit::LoadDefaults()
{
    if (GetType() != DYNAMICS_MBC_FOUR_BAND)
    {
        StoreType(DYNAMICS_MBC_FOUR_BAND);
        mTypeDirty = true;
    }
    LoadDefaultsByCurrentType();
}

void cDynamicsUnit::LoadDefaultsByCurrentType()
{
    mChanged = true;
    mStored.Get<STORED_VERSION>() = CURRENT_DYNAMICS_VERSION;
    StoreSideChain(sSideChain());
    const UBYTE type = GetType();
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        // All defaults are stored before any is checked, for the same reason as in ApplyStatus:
        // the crossovers are judged against each other.
        SetPoint(point, Default(type, point));
    }
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        ForceParameterIntoRange(point);
    }
    MarkAllDirty();
    RefreshSideChainSource();
    // Listeners are told last, when all values have their final form.
    UpdateFrontEnd();
}

// ---------------------------------------------------------------- range rules

bool cDynamicsUnit::ForceParameterIntoRange(UBYTE point)
{
    if (point >= ZEZOVU_PARAM_POINT_COUNT)
    {
        return false;
    }
    bool moved = false;
    const UWORD value = GetPoint(point);
    // A "Freq 1" of 0x1000, for example, is raised to 0x29CB. The limits are applied before the
    // special rules below, so those work on a value within its range.
    const UWORD limited = cDynamicsProgramDefines::RangeLimitValue(value, Range(point, false), Range(point, true));
    if (limited != value)
    {
        SetPoint(point, limited);
        mDirty[point] = true;
        moved = true;
    }
    if (point == kPointCompBand2In && IsThreeBand() && IsOn(point))
    {
        SetPoint(point, kOff);
        mDirty[point] = true;
        moved = true;
    }
    // Needs the limited value already stored, because ForceCrossover reads all three frequencies
    // back from the points.
    if (point >= 17 && point <= 19 && ForceCrossover(point))
    {
        moved = true;
    }
    // Reports on this point alone. Neighbouring crossovers that had to move have been announced
    // already.
    return moved;
}

double cDynamicsUnit::Hz(UBYTE point) const
{
    return UWORDToFreq(GetPoint(point));
}

double cDynamicsUnit::MinimumHz(UBYTE point) const
{
    return UWORDToFreq(Range(point, false));
}

double cDynamicsUnit::MaximumHz(UBYTE point) const
{
    return UWORDToFreq(Range(point, true));
}

namespace
{
// Neighbouring crossovers stay at least this ratio apart.
constexpr double kSpacing = 2.414;
// Rounded from 1 / 2.414, about 0.4143, so going down and up again does not return exactly: 1000
// Hz gives 414, and 414 gives 999.4. The min and max calls in the spacing methods choose between
// such values.
constexpr double kInverseSpacing = 0.414;
} // namespace

// Stores hz as the point's code when it differs from the present frequency and its code differs; a
// neighbour that moves is told at once.
bool cDynamicsUnit::MoveFrequency(UBYTE point, double hz, bool inform)
{
    if (hz == Hz(point))
    {
        return false;
    }
    const UWORD code = FreqToUWORD(hz);
    // Two nearby frequencies can share one code. Nothing is marked or announced then, and the
    // point does not count as moved.
    if (code == GetPoint(point))
    {
        return false;
    }
    SetPoint(point, code);
    mDirty[point] = true;
    // The point that is being set is moved with inform false, because its caller reports it;
    // neighbours are moved with true.
    if (inform)
    {
        InformOtherObjectsOfNewParameterSetting(point);
    }
    return true;
}

// All three frequencies are read before any of them moves. MoveFrequency does not run the spacing
// rules again, so each method below must settle every crossover it affects by itself.
bool cDynamicsUnit::ForceCrossover(UBYTE point)
{
    const double f1 = Hz(17);
    const double f2 = Hz(18);
    const double f3 = Hz(19);
    if (point == 17)
    {
        return SpaceFromFirst(f1, f2, f3);
    }
    return point == 18 ? SpaceFromSecond(f1, f2, f3) : SpaceFromThird(f1, f2, f3);
}

// Crossover 1 moved: the ones above make room, and it stays below the new crossover 2 (or 3).
bool cDynamicsUnit::SpaceFromFirst(double f1, double f2, double f3)
{
    if (IsThreeBand())
    {
        // With f1 at 5000 and f3 at 10000 Hz, 12070 is wanted for crossover 3. If its maximum
        // allows that, f1 becomes the smaller of 4996.98 and 5000. If the maximum is lower,
        // crossover 3 stops there and f1 is pulled back below it.
        if (kSpacing * f1 > f3)
        {
            const double newF3 = std::min(MaximumHz(19), kSpacing * f1);
            MoveFrequency(19, newF3, true);
            f1 = std::min(kInverseSpacing * newF3, f1);
        }
    }
    else if (kSpacing * f1 > f2)
    {
        double newF2 = std::min(MaximumHz(18), kSpacing * f1);
        // Room is made upwards and then limits are handed back down: crossover 3 moves if
        // crossover 2 now comes too close, and where crossover 3 hits its maximum, crossover 2 and
        // then crossover 1 are lowered to fit.
        if (f3 < kSpacing * newF2)
        {
            const double newF3 = std::min(MaximumHz(19), kSpacing * newF2);
            newF2 = std::min(kInverseSpacing * newF3, newF2);
            MoveFrequency(19, newF3, true);
        }
        f1 = std::min(kInverseSpacing * newF2, f1);
        MoveFrequency(18, newF2, true);
    }
    return MoveFrequency(17, f1, false);
}

// Crossover 2 moved: crossover 1 makes room below, or else crossover 3 above.
bool cDynamicsUnit::SpaceFromSecond(double f1, double f2, double f3)
{
    // Crossover 2 takes no part in the three-band spacing, so it may stay where it was set.
    if (IsThreeBand())
    {
        return false;
    }
    if (f1 > kInverseSpacing * f2)
    {
        // With f2 at 1000 and f1 at 500 Hz, crossover 1 goes down to 414 if its minimum allows.
        // The larger of 999.4 and 1000 keeps f2 unchanged. Had the minimum stopped crossover 1
        // higher up, f2 would be raised to keep the distance.
        const double newF1 = std::max(MinimumHz(17), kInverseSpacing * f2);
        f2 = std::max(kSpacing * newF1, f2);
        MoveFrequency(17, newF1, true);
    }
    else if (kSpacing * f2 > f3)
    {
        const double newF3 = std::min(MaximumHz(19), kSpacing * f2);
        f2 = std::min(kInverseSpacing * newF3, f2);
        MoveFrequency(19, newF3, true);
    }
    return MoveFrequency(18, f2, false);
}

// Crossover 3 moved: the ones below make room, and it stays above the new crossover 2 (or 1).
bool cDynamicsUnit::SpaceFromThird(double f1, double f2, double f3)
{
    if (IsThreeBand())
    {
        // The mirror image of SpaceFromFirst: crossover 1 moves down as far as its minimum, and f3
        // is raised if that is not far enough.
        if (f1 > kInverseSpacing * f3)
        {
            const double newF1 = std::max(MinimumHz(17), kInverseSpacing * f3);
            f3 = std::max(kSpacing * newF1, f3);
            MoveFrequency(17, newF1, true);
        }
    }
    else if (f2 > kInverseSpacing * f3)
    {
        double newF2 = std::max(MinimumHz(18), kInverseSpacing * f3);
        // Crossover 1 is moved as well if the lowered crossover 2 reaches it. Where crossover 1
        // stops at its minimum, crossover 2 and then crossover 3 are raised from there.
        if (f1 > kInverseSpacing * newF2)
        {
            const double newF1 = std::max(MinimumHz(17), kInverseSpacing * newF2);
            newF2 = std::max(kSpacing * newF1, newF2);
            MoveFrequency(17, newF1, true);
        }
        f3 = std::max(kSpacing * newF2, f3);
        MoveFrequency(18, newF2, true);
    }
    return MoveFrequency(19, f3, false);
}

// ---------------------------------------------------------------- lazy flush

void cDynamicsUnit::ActionTick()
{
    // Set together with the temporary bypass. The filters are written on the ninth tick after
    // SetTempBypass, ahead of the bypass release on the nineteenth, unless the end of a temporary
    // mute restarts the count.
    if (mCrossoverPending)
    {
        if (mCrossoverCounter == kCrossoverTicks)
        {
            mCrossoverPending = false;
            WriteBiquadCoeffs();
        }
        else
        {
            ++mCrossoverCounter;
        }
    }
    if (mTempBypass)
    {
        if (mTempBypassCounter == kBypassTicks)
        {
            // The flag has to be cleared before SendBypassCoeffs, which reads it; otherwise the
            // bypass words would be written again as they were.
            mTempBypass = false;
            mTempBypassCounter = 0;
            SendBypassCoeffs();
        }
        else
        {
            ++mTempBypassCounter;
        }
    }
    if (mTempMute)
    {
        if (mTempMuteCounter == kBypassTicks)
        {
            mTempMute = false;
            mTempMuteCounter = 0;
            // A crossover write still pending at this moment starts its count again.
            mCrossoverCounter = 0;
            MultiBCompSetGainAndBandIn();
        }
        else
        {
            ++mTempMuteCounter;
        }
    }
    // Runs on every tick, so a point marked dirty by a message reaches the processor on the next
    // tick at the latest.
    PushAllUnitSettings();
}

void cDynamicsUnit::PushAllUnitSettings()
{
    // Only a leader works on its partner, so a follower or an unlinked unit pushes its own points
    // alone.
    cDynamicsUnit* const partner = mLeader ? mPartner : nullptr;
    // The type goes across before the values, so that the partner already runs the same program
    // when its points are written.
    if (mTypeDirty)
    {
        if (partner != nullptr && partner->GetType() != GetType())
        {
            partner->SetRHSTypeFromLHS(GetType());
        }
        mTypeDirty = false;
    }
    if (partner != nullptr)
    {
        // All dirty values are copied to the partner before anything is flushed. Several flush
        // routines write a whole group of points at once and would otherwise mix new and old
        // values.
        for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
        {
            if (mDirty[point])
            {
                partner->SetRHSValueFromLHS(point, GetPoint(point));
            }
        }
    }
    for (UBYTE point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        // This loop does not clear the flags; the routine that writes a point does, as
        // SetZezovuTrim and SetZezovuBypass show. The flag is read afresh for each point, so one
        // cleared by an earlier write is skipped.
        if (!mDirty[point])
        {
            continue;
        }
        if (partner != nullptr)
        {
            partner->FlushParamToDriver(point);
        }
        FlushParamToDriver(point);
    }
}

void cDynamicsUnit::SetRHSTypeFromLHS(UBYTE type)
{
    if (type != GetType())
    {
        StoreType(type);
        InformType();
    }
}

void cDynamicsUnit::SetRHSValueFromLHS(UBYTE point, UWORD value)
{
    if (point >= ZEZOVU_PARAM_POINT_COUNT)
    {
        return;
    }
    // Marked even when the value is equal, because the leader flushes this point on the partner in
    // any case. Listeners are told only about a real change. The value is not range-checked here,
    // as the leader has stored it already.
    mDirty[point] = true;
    if (value != GetPoint(point))
    {
        SetPoint(point, value);
        InformOtherObjectsOfNewParameterSetting(point);
    }
}

// The tests rely on their ascending order, each taking what the earlier ones left over. Points
// that share processor words go to one common routine, so any of them causes the whole group to be
// written.
void cDynamicsUnit::FlushParamToDriver(UBYTE point)
{
    if (point == 0)
    {
        SetZezovuTrim();
    }
    else if (point <= 4)
    {
        MultiBCompSetThreshold(point);
    }
    else if (point <= 12)
    {
        MultiBCompSetGainAndBandIn();
    }
    else if (point <= 16)
    {
        MultiBCompSetRatio(point);
    }
    else if (point <= 20)
    {
        MultiBCompSetFrequencyAndSlope();
    }
    else if (point == 22)
    {
        MultiBCompSetSoftKnee();
    }
    else if (point <= 30)
    {
        // Point 21 arrives here along with 23 to 30, since only 22 was taken out above. All four
        // bands are rewritten for any of them.
        for (UBYTE band = 0; band < ZEZOVU_MBC_BAND_COUNT; ++band)
        {
            MultiBCompSetAttackReleaseType(band);
        }
    }
    else if (point <= 42 || (point >= 47 && point <= 54))
    {
        // The remainder gives the band for all these runs, because they start a multiple of four
        // after point 31: point 37 gives 6 % 4 = 2 and point 47 gives 16 % 4 = 0.
        DynEQSetCutBoostAndEQ(UBYTE((point - 31) % 4));
    }
    else if (point <= 46)
    {
        // Only 43 to 46 are left at this step.
        DynEQSetThreshold(point);
    }
    else if (point <= 58)
    {
        DynEQSetEQIn();
    }
    else if (point == kPointBypass)
    {
        SetZezovuBypass();
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled Param: %d, for: %s", int(point), GetName());
    }
}

// ---------------------------------------------------------------- bypass, trim, stereo

void cDynamicsUnit::SendBypassCoeffs()
{
    // The stored bypass and the temporary one are combined, so the end of the temporary bypass
    // does not lift one the user has set. The dry and processed words are always opposite: one is
    // unity while the other is zero.
    const bool bypassed = mTempBypass || IsOn(kPointBypass);
    WriteWord(W_BYPASS_DRY, bypassed ? kUnity : 0);
    WriteWord(W_BYPASS_PROCESSED, bypassed ? 0 : kUnity);
}

void cDynamicsUnit::SetZezovuBypass()
{
    mDirty[kPointBypass] = false;
    SendBypassCoeffs();
}

void cDynamicsUnit::SetTempBypass(bool on)
{
    mTempBypass = on;
    if (on)
    {
        // Turning the hold on also schedules the crossover filters. A repeated call restarts both
        // counts and so lengthens the hold.
        mCrossoverPending = true;
        mCrossoverCounter = 0;
    }
    mTempBypassCounter = 0;
    SendBypassCoeffs();
}

void cDynamicsUnit::SetZezovuTrim()
{
    mDirty[0] = false;
    // Converts tenths into a number with 8 fraction bits, cut toward zero: 0x8078 is +120, giving
    // 12.0 * 256 = 3072, and 0x8001 gives 25. The point's range of -120 to +120 keeps the result
    // well within 16 bits.
    const SWORD gain = SWORD(std::trunc((int(GetPoint(0)) - 0x8000) / 10.0 * 256.0));
    WriteWord(W_TRIM, ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)));
}

void cDynamicsUnit::SetPairedUnit(cDynamicsUnit* partner)
{
    // The first partner stays for good; a later call is traced and ignored.
    if (mPartner != nullptr)
    {
        DEBUG_ERR_TRACE("Paired Unit already set! %s", mPartner->GetName());
        return;
    }
    mPartner = partner;
}

void cDynamicsUnit::SetStereoMode(bool stereo)
{
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    // Of a linked pair, the unit with the even index leads and the one with the odd index follows.
    mLeader = stereo && mLeft;
    mFollower = stereo && !mLeft;
    WriteWord(W_STEREO_LINK, stereo ? kUnity : 0);
    if (mLeader)
    {
        // Marks the leader's whole state dirty, so the next push copies its type and every point
        // over the partner's.
        mTypeDirty = true;
        MarkAllDirty();
    }
}

// ---------------------------------------------------------------- side chain

void cDynamicsUnit::SetSideChainSource(const sSideChain& sideChain)
{
    if (sideChain != GetSideChain())
    {
        StoreSideChain(sideChain);
        mChanged = true;
    }
    // Refreshed even when the settings are equal, because the result also depends on the mapper's
    // stereo and mix configuration, which may have changed in the meantime.
    RefreshSideChainSource();
}

// The partner stores the settings and tells its own listeners, since the message that caused the
// change was addressed to the leader.
void cDynamicsUnit::SetRHSSideChainSourceFromLHS(const sSideChain& sideChain)
{
    SetSideChainSource(sideChain);
    InformSideChain();
}

bool cDynamicsUnit::FindExternalSource(bool& stereo, UBYTE& kind, UBYTE& number) const
{
    const sSideChain sideChain = GetSideChain();
    bool keyed = false;
    for (size_t band = 0; band < 4; ++band)
    {
        // A key flag that is false asks for the external source, so one such flag in either group
        // is enough to look for it.
        keyed = keyed || !sideChain.mCompKey[band] || !sideChain.mEqKey[band];
    }
    const ULONG type = sideChain.mStripType;
    if (!keyed || type == NO_CHANNEL || mMapper == nullptr)
    {
        return false;
    }
    const sMixerConfigurationSettings& mixes = mMapper->GetMixerConfiguration();
    const auto strip = static_cast<eChannelStripType>(type);
    // Relies on the mix kinds lying next to each other in the enumeration, from mono group to
    // stereo matrix.
    const bool isMixKind = type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
    if (isMixKind && !mixes.DoesMixChannelExist(strip, sideChain.mNumber))
    {
        return false;
    }
    if (type == INPUT_CHANNEL)
    {
        // A stored number past the inputs names no source; it stays stored as it is.
        if (sideChain.mNumber >= kNoSourceNumber)
        {
            return false;
        }
        // Stereo is configured per input pair. Input 5 looks at pair 2; if that is stereo, the
        // even member 4 is reported, otherwise 5 itself.
        stereo = mMapper->GetInputStereoConfiguration().mIsStereo[sideChain.mNumber / 2];
        number = stereo ? UBYTE(sideChain.mNumber & ~1u) : sideChain.mNumber;
        kind = 0;
        return true;
    }
    if (isMixKind && type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL)
    {
        // The number within its kind is first turned into the overall mix number, which the stereo
        // query and the mapper then use.
        number = mixes.GetNumberOfMixChannel(strip, sideChain.mNumber);
        stereo = mixes.IsMixChannelStereo(number);
        kind = 2;
        return true;
    }
    DEBUG_ERR_TRACE("Unhandled eChannelStripType: %d", int(type));
    return false;
}

void cDynamicsUnit::RefreshSideChainSource()
{
    if (mLeader && mPartner != nullptr)
    {
        mPartner->SetRHSSideChainSourceFromLHS(GetSideChain());
    }
    bool stereo = false;
    UBYTE kind = 0;
    UBYTE number = 0;
    const bool external = FindExternalSource(stereo, kind, number);
    const sSideChain sideChain = GetSideChain();
    for (UBYTE band = 0; band < 4; ++band)
    {
        // Without an external source every band gets unity, whatever its flag says, so no band
        // waits for a key that is not there. With one, only the bands whose flag is set keep
        // unity.
        WriteWord(UBYTE(W_COMP_KEY + band), !external || sideChain.mCompKey[band] ? kUnity : 0);
    }
    for (UBYTE band = 0; band < 4; ++band)
    {
        WriteWord(UBYTE(W_EQ_KEY + band), !external || sideChain.mEqKey[band] ? kUnity : 0);
    }
    RefreshCompressorSideChainFilters();
    for (UBYTE band = 0; band < ZEZOVU_DYN_EQ_BAND_COUNT; ++band)
    {
        RefreshDynEQSideChainFilter(band);
    }
    // FindExternalSource returns false without a mapper, so the pointer is valid here. With no
    // external source the mapper's selection is left as it is.
    if (external)
    {
        mMapper->SetDynamicsSideChainSelect(mIndex, stereo, kind, number);
    }
}

// ---------------------------------------------------------------- processor writes

UWORD cDynamicsUnit::Address(UBYTE offset) const
{
    if (mList == nullptr)
    {
        return 0xFFFF;
    }
    size_t entry = sZezovuParameterList::kEntries;
    const auto biquadEntry = [&](UBYTE first, UBYTE count, size_t firstEntry) {
        // A filter takes five words but has one list entry, so only the offset of its first word
        // is accepted: first + 10 gives the third filter, first + 7 gives none.
        if (offset >= first && offset < first + 5 * count && (offset - first) % 5 == 0)
        {
            entry = firstEntry + size_t(offset - first) / 5;
        }
    };
    if (offset < W_CROSSOVERS)
    {
        entry = 26 + size_t(offset);
    }
    biquadEntry(W_CROSSOVERS, 12, 0);
    biquadEntry(W_EQ_FILTERS, 4, 12);
    biquadEntry(W_COMP_SIDE_CHAIN, 6, 16);
    biquadEntry(W_EQ_SIDE_CHAIN, 4, 22);
    if (offset >= W_COMP_KEY && offset < W_COMP_KEY + 8)
    {
        entry = 130 + size_t(offset - W_COMP_KEY);
    }
    constexpr UBYTE kLastFive[] = {W_ALL_BANDS_OUT, W_TRIM, W_STEREO_LINK, W_BYPASS_PROCESSED, W_BYPASS_DRY};
    // The position in kLastFive decides the entry, so its order must match the end of the
    // parameter list.
    for (size_t i = 0; i < 5; ++i)
    {
        if (offset == kLastFive[i])
        {
            entry = 138 + i;
        }
    }
    // An offset that matched nothing still holds kEntries and yields 0xFFFF, which both write
    // methods take as no address.
    return entry < sZezovuParameterList::kEntries ? mList->mAddress[entry] : 0xFFFF;
}

// Without a processor, a list or a known address the write is dropped silently, so the unit still
// stores values and answers messages.
void cDynamicsUnit::WriteWord(UBYTE offset, ULONG value)
{
    const UWORD address = Address(offset);
    if (mProcessor != nullptr && address != 0xFFFF)
    {
        mProcessor->WriteCoefficientMemory(address, value);
    }
}

// c in b0, b1, b2, -a1, -a2 order; the processor takes b2, b1, b0, -a2, -a1.
void cDynamicsUnit::WriteBiquad(UBYTE offset, const double (&c)[5])
{
    const UWORD address = Address(offset);
    if (mProcessor == nullptr || address == 0xFFFF)
    {
        return;
    }
    // The same scale as kUnity, so 1.0 corresponds to 0x10000000.
    constexpr ULONG kScale = 1u << 28;
    mProcessor->WriteOneBiquad(address, ULONG(CoefficientToWord(c[2], kScale)), ULONG(CoefficientToWord(c[1], kScale)),
                               ULONG(CoefficientToWord(c[0], kScale)), ULONG(CoefficientToWord(c[4], kScale)),
                               ULONG(CoefficientToWord(c[3], kScale)));
}
