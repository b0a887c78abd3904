/*
 * Holds a compressor's settings in non-volatile items, changes them by message and passes them to
 * the driver through the model of the current type. A parameter message is decoded by its row in
 * kParameters, limited, stored, sent by the model's Update and then told to the other objects. The
 * side chain equalizer is a unit of its own with its own methods, and the level amplifier type
 * puts it on hold. Whole-state sends and defaults meet in UpdateCompressorDriver, which reads the
 * type back from storage.
 */
#include "StageBox/Core/Compressor.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"
#include "StageBox/Core/CompressorTables.h"

#include <cstring>

using namespace nCompressor;
using namespace nCompressorTables;

namespace
{
constexpr double kSideChainDivisor = 1.0;
constexpr double kSideChainSamplePeriod = 1.0 / 96000.0;
constexpr double kSideChainSampleRate = 96000.0;
constexpr ULONG kSideChainScale = 0x10000000;
constexpr UWORD kSideChainBandGroups = 6; // gain, frequency, width, type, Q type, bypass
} // namespace

cCompressor::cCompressor(const char* name, cCompressorDriver* driver, cNonVolatileStorageManager& storage,
                         bool forceDefaults)
    : cAudioObject(name, kNumberOfParameters, true), mDriver(driver)
{
    // Must exist before the settings are examined, since LoadModelDefaults below reaches into it.
    mSideChain.reset(new cSideChainPEQUnit(kSideChainBands, *driver, storage, kSideChainDivisor,
                                           kSideChainSamplePeriod, kSideChainSampleRate, kSideChainScale,
                                           forceDefaults));
    TakeStorage(storage);
    const bool correct =
        storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mItems[ITEM_SENTINEL_BEGINNING]), SENTINEL_BEGINNING,
                                    reinterpret_cast<UWORD*>(mItems[ITEM_SENTINEL_END]), SENTINEL_END, GetName());
    if (!correct || forceDefaults)
    {
        Set(ITEM_TYPE, MANUAL_RMS);
        for (UBYTE i = 0; i < 8; ++i)
        {
            Set(eItem(ITEM_RESERVED_FIRST + i), 0);
        }
        mSideChainHold = false;
        LoadModelDefaults(MANUAL_RMS);
        // Written after the defaults, so a block that failed the check is not marked as good until
        // it is filled.
        Set(ITEM_SENTINEL_BEGINNING, SENTINEL_BEGINNING);
        Set(ITEM_SENTINEL_END, SENTINEL_END);
    }
    else if (GetCompressType() > BUS)
    {
        // The sentinels are right but the type has no model. The settings are replaced as on a
        // first start, while the reserved items and sentinels stay as they are.
        DEBUG_ERR_TRACE("Unhandled Comp Type! %d", int(GetCompressType()));
        Set(ITEM_TYPE, MANUAL_RMS);
        mSideChainHold = false;
        LoadModelDefaults(MANUAL_RMS);
    }
    else
    {
        // The hold is not stored; it follows from the type and has to be worked out again at each
        // start.
        mSideChainHold = GetCompressType() == LEVEL_AMP;
        UpdateCompressorDriver();
    }
    mTrackingChanges = false;
    // LoadModelDefaults sets this mark, so it is cleared last: what the constructor loads does not
    // count as a change.
    mChanged = false;
}

cCompressor::~cCompressor()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cCompressor::TakeStorage(cNonVolatileStorageManager& storage)
{
    bool given = true;
    size_t total = 0;
    for (UBYTE item = 0; item < NUMBER_OF_ITEMS; ++item)
    {
        // Allocation goes on after a failure so that total covers every item. One missing item
        // moves all of them to mUnkept, so the settings are never split between the two places.
        mItems[item] = storage.AllocateBBSRAM(kItemWidths[item]);
        given = given && mItems[item] != nullptr;
        total += kItemWidths[item];
    }
    if (given)
    {
        return;
    }
    DEBUG_ERR_TRACE("No storage for %s: its settings are not kept", GetName());
    // The item pointers point into this vector, so it must not be resized afterwards.
    mUnkept.assign(total, 0);
    UBYTE* next = mUnkept.data();
    for (UBYTE item = 0; item < NUMBER_OF_ITEMS; ++item)
    {
        mItems[item] = next;
        next += kItemWidths[item];
    }
}

// Values come back zero-extended, so a signed gain needs a cast to SWORD: -4608 is kept as 0xEE00
// and returned as 60928. The wider items are copied with memcpy because they are packed by width
// and may lie at unaligned addresses.
ULONG cCompressor::Get(eItem item) const
{
    switch (kItemWidths[item])
    {
    case 1:
        return *mItems[item];
    case 2:
    {
        UWORD value;
        memcpy(&value, mItems[item], sizeof(value));
        return value;
    }
    default:
    {
        ULONG value;
        memcpy(&value, mItems[item], sizeof(value));
        return value;
    }
    }
}

// Keeps just the low bytes that fit the item's width; the caller limits the value first.
void cCompressor::Set(eItem item, ULONG value)
{
    switch (kItemWidths[item])
    {
    case 1:
        *mItems[item] = UBYTE(value);
        break;
    case 2:
    {
        const UWORD word = UWORD(value);
        memcpy(mItems[item], &word, sizeof(word));
        break;
    }
    default:
        memcpy(mItems[item], &value, sizeof(value));
        break;
    }
}

// ---------------------------------------------------------------- make-up bounds

SWORD cCompressor::GetMinMakeupGain(ULONG type)
{
    switch (type)
    {
    case OPTO:
    case SIXTEEN_T:
    case SIXTEEN_VU:
    case MIGHTY:
    case LEVEL_AMP:
        return -4608;
    case BUS:
        return -1280;
    default:
        return 0;
    }
}

SWORD cCompressor::GetMaxMakeupGain(ULONG type)
{
    switch (type)
    {
    // Together with the lower bound of 0 this pins the ducker's make-up gain to 0.
    case DUCKER:
        return 0;
    case BUS:
        return 3840;
    default:
        return 4608;
    }
}

SWORD cCompressor::BoundsCheckMakeupGain(ULONG type, SWORD gain)
{
    const SWORD lower = GetMinMakeupGain(type);
    const SWORD upper = GetMaxMakeupGain(type);
    // For BUS, 4608 becomes 3840 and -4608 becomes -1280; a gain within the bounds passes
    // unchanged.
    return gain < lower ? lower : (gain > upper ? upper : gain);
}

// ---------------------------------------------------------------- whole sends and defaults

void cCompressor::SetWetDry()
{
    // The driver takes dry first, then wet. Disabled passes the dry signal at gain 0 with wet off,
    // enabled without parallel is the reverse, and the stored gains count only when both flags are
    // set.
    if (!Flag(ITEM_ENABLE))
    {
        mDriver->ChangeWetDry(0, kGainOff);
    }
    else if (!Flag(ITEM_PARALLEL))
    {
        mDriver->ChangeWetDry(kGainOff, 0);
    }
    else
    {
        mDriver->ChangeWetDry(Gain(ITEM_DRY), Gain(ITEM_WET));
    }
}

void cCompressor::UpdateCompressorDriver()
{
    SetWetDry();
    // The mix has been sent by now, so a type without a model still gets its wet and dry levels
    // but no model settings.
    const cCompressorModel* model = CompressorModelOfType(GetCompressType());
    if (model == nullptr)
    {
        DEBUG_ERR_TRACE("mCompressType out of range = %d", int(GetCompressType()));
        return;
    }
    model->SendAll(*this, *mDriver);
}

// The model's reset values into storage, then the side chain's defaults unless the model holds it,
// and the whole state to the processor.
void cCompressor::LoadModelDefaults(ULONG type)
{
    mChanged = true;
    // Later writes win: the common defaults first, then the mix, then the rows for this type,
    // which may override either.
    for (const sItemValue& value : kRecallDefaults)
    {
        Set(value.mItem, ULONG(value.mValue));
    }
    Set(ITEM_ENABLE, 0);
    Set(ITEM_WET, 0);
    Set(ITEM_DRY, ULONG(UWORD(kGainOff)));
    Set(ITEM_PARALLEL, 0);
    for (const sModelFixed& value : kResetValues)
    {
        if (value.mType == type)
        {
            Set(value.mItem, ULONG(value.mValue));
        }
    }
    if (!mSideChainHold)
    {
        mSideChain->LoadDefaults();
    }
    // Sends the model of the stored type, not of the argument, so callers store ITEM_TYPE before
    // they call.
    UpdateCompressorDriver();
}

// Unlike Reset, this keeps a valid type, and with it the hold: on the level amplifier the side
// chain settings survive a return to defaults.
void cCompressor::LoadDefaultsByCurrentType()
{
    ULONG type = GetCompressType();
    if (type > BUS)
    {
        DEBUG_ERR_TRACE("Unhandled Comp Type: %d", int(type));
        type = MANUAL_RMS;
        Set(ITEM_TYPE, type);
        mSideChainHold = false;
    }
    LoadModelDefaults(type);
    UpdateFrontEnd();
}

void cCompressor::Reset(bool informed)
{
    Set(ITEM_TYPE, MANUAL_RMS);
    mSideChainHold = false;
    LoadModelDefaults(MANUAL_RMS);
    if (informed)
    {
        UpdateFrontEnd();
    }
}

void cCompressor::UpdateFrontEnd()
{
    for (UWORD parameter : kFrontEndOrder)
    {
        InformParameter(parameter);
    }
    // A held side chain ignores changes, so its settings are not announced either.
    if (!mSideChainHold)
    {
        InformObjectsOfNewSideChainSettings();
    }
}

void cCompressor::ActionTick()
{
    mSideChain->TypeChangeTransition();
}

// ---------------------------------------------------------------- messages

void cCompressor::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message.mConnectionId, message.mSource);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // Fails the request only when tracking is on and neither the compressor nor its side chain
        // has changed; with tracking off the full status goes out each time.
        if (mTrackingChanges && !mChanged && !mSideChain->HasChanged())
        {
            SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        }
        SendStatus(message.mConnectionId, message.mSource);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            // Cleared whether tracking is switched on or off, so changes count from this message
            // onwards.
            mChanged = false;
            mSideChain->ClearChanged();
        }
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaultsByCurrentType();
        return;
    default:
        break;
    }
    // The bounds matter beyond routing: HandleModelParameter indexes kParameters with the method
    // and does not check it again.
    if (method >= PARAMETER_BASE && method <= kLastModelParameter)
    {
        HandleModelParameter(message);
        return;
    }
    if (method > kLastModelParameter && method <= kLastParameter)
    {
        HandleSideChain(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cCompressor::SetCompressType(const cJVNetMessage& message)
{
    const ULONG type = message.GetDataBufferUBYTE(0);
    if (type > BUS)
    {
        DEBUG_ERR_TRACE("Unhandled Comp Type! %d", int(type));
        DEBUG_ERR_TRACE("Cant SetCompressType: %d", int(type));
        return;
    }
    // Choosing the current type again neither marks a change nor resends anything.
    if (type == GetCompressType())
    {
        return;
    }
    mChanged = true;
    Set(ITEM_TYPE, type);
    mSideChainHold = type == LEVEL_AMP;
    // The other settings stay as stored; a new type sends them through its own model and loads no
    // defaults.
    UpdateCompressorDriver();
}

void cCompressor::HandleModelParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    const sParameter& spec = kParameters[method - PARAMETER_BASE];
    if (spec.mEncoding == ENC_NONE)
    {
        return;
    }
    // The make-up range is derived from the type, so there is nothing to store and no payload to
    // check.
    if (spec.mEncoding == ENC_RANGE)
    {
        InformOtherObjects(message);
        return;
    }
    const bool isWord = spec.mEncoding == ENC_GAIN || spec.mEncoding == ENC_WORD;
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, GetName()))
    {
        return;
    }
    if (spec.mEncoding == ENC_TYPE)
    {
        SetCompressType(message);
        InformOtherObjects(message);
        return;
    }
    const ULONG type = GetCompressType();
    // Has to come before ModelBit and the model lookup further down, which use the type without a
    // check of their own.
    if (type > BUS)
    {
        DEBUG_ERR_TRACE("mCompressType out of range = %d", int(type));
        InformOtherObjects(message);
        return;
    }
    // A parameter the current model does not use is neither stored nor sent to the processor, yet
    // the other objects still hear of it.
    if ((spec.mModels & ModelBit(type)) == 0)
    {
        InformOtherObjects(message);
        return;
    }
    const ULONG received = isWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    ULONG value = received;
    if (spec.mEncoding == ENC_GAIN)
    {
        // The signed gain is carried as its 16-bit pattern, the form in which Set stores it.
        value = UWORD(UWORDToGain(UWORD(received)));
    }
    else if (spec.mEncoding == ENC_BOOL)
    {
        value = UBYTEToBool(UBYTE(received)) ? 1 : 0;
    }
    bool limited = false;
    // A maximum of 0 in the table means that no limit applies here.
    if (spec.mMaximum != 0 && value > spec.mMaximum)
    {
        DEBUG_ERR_TRACE("%s: 0x%X of %u is beyond its table, %u kept", GetName(), method, unsigned(value),
                        unsigned(spec.mMaximum));
        value = spec.mMaximum;
        limited = true;
    }
    if (spec.mItem == ITEM_MAKEUP)
    {
        // The bounds depend on the current type. On BUS a request for 4608 is kept as 3840 and
        // flagged as limited, so the stored value is announced in place of the message.
        const SWORD bounded = BoundsCheckMakeupGain(type, SWORD(UWORD(value)));
        limited = bounded != SWORD(UWORD(value));
        value = UWORD(bounded);
    }
    mChanged = true;
    // Models outside kKneeModels have the knee forced to 0, and their Update is not called.
    if (spec.mAction == ACT_KNEE && (kKneeModels & ModelBit(type)) == 0)
    {
        Set(ITEM_KNEE, 0);
        InformOtherObjects(message);
        return;
    }
    Set(spec.mItem, value);
    // The mix is common to all models and goes straight to the driver, past the model.
    if (spec.mAction == ACT_WET_DRY)
    {
        SetWetDry();
    }
    else
    {
        CompressorModelOfType(type)->Update(method, *this, *mDriver);
    }
    // A value kept other than it came is told to everyone, its sender too, so no control shows a
    // value the compressor does not hold.
    if (limited)
    {
        InformParameter(method);
        return;
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- side chain

void cCompressor::HandleSideChain(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Taken before the hold check because a band record is passed on to the other objects even
    // while the side chain is held.
    if (method >= kSideChainBandFullData && method < kSideChainBandGain)
    {
        SetSideChainBandFullData(message, UBYTE(method - kSideChainBandFullData));
        return;
    }
    if (mSideChainHold)
    {
        return;
    }
    if (method == kSideChainFullData)
    {
        SetSideChainParametric(message);
    }
    else if (method < kSideChainFullData)
    {
        HandleSideChainFlag(message);
    }
    else
    {
        // The band methods run group by group: offset 0 is the gain of band 0, and offset
        // kSideChainBands is group 1, the frequency, of band 0.
        const UWORD offset = UWORD(method - kSideChainBandGain);
        SetSideChainBandValue(message, UWORD(offset / kSideChainBands), UBYTE(offset % kSideChainBands));
    }
}

void cCompressor::HandleSideChainFlag(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    const UWORD needed = method == kSideChainBandPassFrequency ? 2 : 1;
    if (!cAudioDriver::HasPayload(message, needed, GetName()))
    {
        return;
    }
    bool changed = false;
    if (method == kSideChainBypassed)
    {
        // On AMP76 the received byte is overridden, so a message cannot lift the bypass.
        const bool bypassed = GetCompressType() == AMP76 || UBYTEToBool(message.GetDataBufferUBYTE(0));
        changed = mSideChain->SetBypassed(bypassed);
    }
    else if (method == kSideChainBandPass)
    {
        changed = mSideChain->SetBandPass(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
    else
    {
        changed = mSideChain->SetBandPassFreq(message.GetDataBufferUWORD(0));
    }
    // The flag message itself is not passed on; a real change is announced as the full side chain
    // record, and a repeated value causes no traffic.
    if (changed)
    {
        InformObjectsOfNewSideChainSettings();
    }
}

void cCompressor::SetSideChainParametric(const cJVNetMessage& message)
{
    // One length check covers the record of all bands, so a short message changes nothing.
    if (!cAudioDriver::HasPayload(message, cSideChainPEQUnit::FullDataLength(kSideChainBands), GetName()))
    {
        return;
    }
    // The amplifier model keeps its side chain bypassed.
    mSideChain->ReadFullData(message, GetCompressType() == AMP76);
    InformOtherObjects(message);
}

void cCompressor::SetSideChainBandFullData(const cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, cSideChainPEQUnit::kBandRecordLength, GetName()))
    {
        return;
    }
    InformOtherObjects(message);
    if (mSideChainHold)
    {
        return;
    }
    mSideChain->SetBandFullData(band, cSideChainPEQUnit::ReadBandRecord(message, 0), true);
}

void cCompressor::SetSideChainBandValue(const cJVNetMessage& message, UWORD group, UBYTE band)
{
    // Keeps the sum below within the six band parameters.
    if (group >= kSideChainBandGroups)
    {
        return;
    }
    // Relies on eBandParameter listing gain, frequency, width, type, Q type and bypass in the same
    // order as the method groups.
    const auto parameter = nPEQBand::eBandParameter(nPEQBand::BAND_GAIN + group);
    ULONG value = 0;
    // A payload that cannot be read stops before SetBandValue; an unchanged value stops before the
    // announcement, which carries the whole band record.
    if (nPEQBand::ReadValue(message, parameter, GetName(), value) && mSideChain->SetBandValue(parameter, band, value))
    {
        SideChainBandFullDataInformObjects(band);
    }
}

// ---------------------------------------------------------------- informing

void cCompressor::PackageParameter(UWORD parameter, cJVNetMessage& message) const
{
    // Drops any payload already there, so the message holds this parameter alone.
    message.SetLength(0);
    if (parameter == kSideChainFullData)
    {
        mSideChain->PackageFullData(message);
        return;
    }
    const sParameter& spec = kParameters[parameter - PARAMETER_BASE];
    // The sizes mirror what HandleModelParameter expects: two bytes for gains and words, one for
    // the rest. The range is output only: two words and a zero byte.
    switch (spec.mEncoding)
    {
    case ENC_RANGE:
        message.AppendDataBufferUWORD(GainToUWORD(GetMinMakeupGain(GetCompressType())));
        message.AppendDataBufferUWORD(GainToUWORD(GetMaxMakeupGain(GetCompressType())));
        message.AppendDataBufferUBYTE(0);
        break;
    case ENC_GAIN:
        message.AppendDataBufferUWORD(GainToUWORD(Gain(spec.mItem)));
        break;
    case ENC_WORD:
        message.AppendDataBufferUWORD(UWORD(Get(spec.mItem)));
        break;
    case ENC_BOOL:
        message.AppendDataBufferUBYTE(BoolToUBYTE(Flag(spec.mItem)));
        break;
    default:
        message.AppendDataBufferUBYTE(UBYTE(Get(spec.mItem)));
        break;
    }
}

void cCompressor::InformParameter(UWORD parameter)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), parameter);
    PackageParameter(parameter, inform);
    InformOtherObjects(inform);
}

void cCompressor::InformObjectsOfNewSideChainSettings()
{
    InformParameter(kSideChainFullData);
}

void cCompressor::SideChainBandFullDataInformObjects(UBYTE band)
{
    // Uses the method on which a band record is also received, so a peer can take it as a setting
    // for the same band.
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), UWORD(kSideChainBandFullData + band));
    mSideChain->AppendBandRecord(inform, band);
    InformOtherObjects(inform);
}

void cCompressor::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Methods between COMP_ENABLE and COMP_TYPE are left to the base, as are side chain methods
    // other than the full record. Those accepted are the full record or a valid index into
    // kParameters, which PackageParameter relies on.
    const bool mirrored = (sourceMethod >= PARAMETER_BASE && sourceMethod <= COMP_ENABLE) ||
                          (sourceMethod >= COMP_TYPE && sourceMethod <= kLastModelParameter) ||
                          sourceMethod == kSideChainFullData;
    if (!mirrored)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    PackageParameter(sourceMethod, answer);
    SyscallSendMessage(answer);
}
