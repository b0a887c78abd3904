/*
 * Turns incoming messages for the side-chain filter into calls on its unit, and passes the result
 * on to the listening objects. EntrypointMessage sorts by method number: status methods first,
 * then the four filter-wide parameters, then the band groups, and the rest goes to the base class.
 * A single changed value is stored, recalculated and sent to the driver inside the unit before the
 * listeners hear of it. Full data and statuses carry ready coefficient words instead, which the
 * unit stores as they come. Handlers check the payload length before reading, since the unit's
 * readers do not.
 */
#include "StageBox/Core/SideChainPEQNetObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/SideChainPEQDriver.h"

cSideChainPEQNetObject::cSideChainPEQNetObject(const char* name, cSideChainPEQDriver* driver,
                                               cNonVolatileStorageManager& storage,
                                               const sSideChainPEQConstruction& construction)
    : cAudioObject(name, NumberOfParameters(construction.mBands), true), mDriver(driver),
      mConstruction(construction)
{
    // The unit's constructor already sends words through the driver, so the driver must not be
    // null and must be able to take UpdateCoefficients by now.
    mUnit.reset(new cSideChainPEQUnit(construction.mBands, *driver, storage, construction.mDivisor,
                                      construction.mSamplePeriod, construction.mSampleRate,
                                      construction.mCoefficientScale, construction.mForceDefaults));
}

cSideChainPEQNetObject::~cSideChainPEQNetObject()
{
    // Members are destroyed after this body, so the unit still exists while the object
    // unregisters.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSideChainPEQNetObject::ActionTick()
{
    mUnit->TypeChangeTransition();
}

void cSideChainPEQNetObject::LoadDefaults()
{
    mUnit->LoadDefaults();
    // Told without a comparison, even if the defaults were already in force.
    InformObjectsOfNewSettings();
}

void cSideChainPEQNetObject::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // True blocks the recall, and the message is dropped without a reply. The unconditional
        // method above does not look at this flag.
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message.mConnectionId, message.mSource);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // With tracking on, M_REPLY_FAIL tells the asker that nothing changed. Sending a status
        // does not clear the mark, so later requests get one too until tracking is set again.
        if (mTrackingChanges && !mUnit->HasChanged())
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
            // Cleared whether tracking goes on or off, so changes are counted from this message.
            mUnit->ClearChanged();
        }
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        return;
    case kBypassed:
        HandleFlag(message, false);
        return;
    case kBandPass:
        HandleFlag(message, true);
        return;
    case kBandPassFrequency:
        HandleBandPassFrequency(message);
        return;
    case kFullData:
        SetParametric(message);
        return;
    default:
        break;
    }
    const UWORD bands = mConstruction.mBands;
    // Undoes BandParameter. With two bands, method 0x1007 has offset 3, which gives group 3 / 2 =
    // 1 and band 3 % 2 = 1. With no bands the range is empty, so the divisions below are not
    // reached.
    if (method >= kFirstBandParameter && method < kFirstBandParameter + nPEQBand::kGroupsWithoutRange * bands)
    {
        const UWORD offset = UWORD(method - kFirstBandParameter);
        const auto parameter = eBandParameter(offset / bands);
        const auto band = UBYTE(offset % bands);
        if (parameter == nPEQBand::BAND_FULL_DATA)
        {
            HandleBandFullData(message, band);
        }
        else
        {
            HandleBandValue(message, parameter, band);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSideChainPEQNetObject::HandleFlag(const cJVNetMessage& message, bool bandPass)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Both setters return false for a value already set, so repeating a flag informs nobody.
    const bool changed = bandPass ? mUnit->SetBandPass(value) : mUnit->SetBypassed(value);
    if (changed)
    {
        InformObjectsOfNewSettings();
    }
}

void cSideChainPEQNetObject::HandleBandPassFrequency(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // False has two meanings: the frequency was the same, or it was stored while the band-pass is
    // off. No inform goes out in either case.
    if (mUnit->SetBandPassFreq(message.GetDataBufferUWORD(0)))
    {
        InformObjectsOfNewSettings();
    }
}

void cSideChainPEQNetObject::SetParametric(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, FullDataLength(), GetName()))
    {
        return;
    }
    // The length check above covers every offset ReadFullData uses: 4 + 29 * 2 = 62 bytes for two
    // bands. The received message itself is then relayed, whether or not a value differed.
    mUnit->ReadFullData(message, false);
    InformOtherObjects(message);
}

void cSideChainPEQNetObject::HandleBandFullData(const cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, cSideChainPEQUnit::kBandRecordLength, GetName()))
    {
        return;
    }
    InformOtherObjects(message);
    // The record's words go to the driver as sent, with no recalculation from its settings.
    mUnit->SetBandFullData(band, cSideChainPEQUnit::ReadBandRecord(message, 0), true);
}

void cSideChainPEQNetObject::HandleBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band)
{
    ULONG value = 0;
    // An unreadable value stops before the unit is touched. One changed value also changes the
    // band's words, so the listeners get the whole band record.
    if (nPEQBand::ReadValue(message, parameter, GetName(), value) && mUnit->SetBandValue(parameter, band, value))
    {
        BandFullDataInformObjects(band);
    }
}

void cSideChainPEQNetObject::InformObjectsOfNewSettings()
{
    // Carries the words as well as the settings, so it must follow the unit's recalculation.
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kFullData);
    mUnit->PackageFullData(inform);
    InformOtherObjects(inform);
}

void cSideChainPEQNetObject::BandFullDataInformObjects(UBYTE band)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), BandParameter(nPEQBand::BAND_FULL_DATA, band));
    mUnit->AppendBandRecord(inform, band);
    InformOtherObjects(inform);
}

void cSideChainPEQNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    // A newcomer to the full data gets the whole block, addressed to it alone; other parameters
    // are left to the base class.
    if (sourceMethod != kFullData)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    mUnit->PackageFullData(answer);
    SyscallSendMessage(answer);
}

void cSideChainPEQNetObject::SendStatus(UWORD connectionId, UWORD handle)
{
    // Unlike full data, a status starts with a version and puts the filter-wide values last. Two
    // bands take 1 + 58 + 4 = 63 bytes.
    cJVNetMessage reply = nBlockMessage::Addressed(connectionId, handle, GetHandle(), M_REPLY_OK);
    reply.AppendDataBufferUBYTE(CURRENT_VERSION);
    for (UBYTE band = 0; band < mConstruction.mBands; ++band)
    {
        mUnit->AppendStatusBand(reply, band);
    }
    reply.AppendDataBufferUBYTE(BoolToUBYTE(mUnit->IsBypassed()));
    reply.AppendDataBufferUBYTE(BoolToUBYTE(mUnit->IsBandPass()));
    reply.AppendDataBufferUWORD(mUnit->GetBandPassFreq());
    SyscallSendMessage(reply);
}

void cSideChainPEQNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version < 1 || version > CURRENT_VERSION)
    {
        DEBUG_ERR_TRACE("SideChainPEQ - Mismatch version numbers: %d", int(version));
        return;
    }
    const UBYTE bands = mConstruction.mBands;
    const int bypassAt = 1 + cSideChainPEQUnit::kBandRecordLength * bands;
    // The version byte had to be read first, as it decides the length. With two bands bypassAt is
    // 59, so version 3 needs 63 bytes and versions 1 and 2 need 60.
    if (!cAudioDriver::HasPayload(message, UWORD(bypassAt + (version == CURRENT_VERSION ? 4 : 1)), GetName()))
    {
        return;
    }
    bool changed = false;
    for (UBYTE band = 0; band < bands; ++band)
    {
        const sSideChainBand data =
            cSideChainPEQUnit::ReadStatusBand(message, 1 + cSideChainPEQUnit::kBandRecordLength * band);
        // The call stands left of the || so that an earlier change cannot short-circuit it and
        // leave a band out.
        changed = mUnit->UpdateBandFullData(band, data) || changed;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(bypassAt));
    // Versions 1 and 2 end with the bypass: they load with the band-pass off and its frequency at
    // the default.
    const bool bandPass = version == CURRENT_VERSION && UBYTEToBool(message.GetDataBufferUBYTE(bypassAt + 1));
    const UWORD frequency = version == CURRENT_VERSION ? message.GetDataBufferUWORD(bypassAt + 2)
                                                       : cSideChainPEQUnit::kDefaultBandPassFrequency;
    changed = mUnit->PartialSetParametricData(bypassed, bandPass, frequency) || changed;
    if (changed)
    {
        // The calls above stored the received words without sending them. If they started a
        // transition this sends nothing, and its last tick delivers the final words.
        mUnit->SendAllCoefsToDriver();
        InformObjectsOfNewSettings();
    }
}
