#include "StageBox/Core/ParametricEQIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

namespace
{
// The unit's methods lie one above the intermediate's from the full data on: the unit has the extra
// full-range parameter.
constexpr UWORD kUnitBandOffset = 1;
constexpr UWORD kBandBlockLength = 29;
} // namespace

cParametricEQIntermediate::cParametricEQIntermediate(const char* name, UBYTE bands, const char* object,
                                                     const char* secondObject)
    : cPairedIntermediate(name, NumberOfParameters(bands), object, secondObject), mBands(bands), mBandCopies(bands)
{
    CreateAssignments();
}

cParametricEQIntermediate::~cParametricEQIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cParametricEQIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const char* primary = GetObjectName().c_str();
    if (HasSecondObject())
    {
        const char* secondary = GetSecondObjectName().c_str();
        for (UBYTE band = 0; band < mBands; ++band)
        {
            const UWORD method = BandParameter(BAND_FULL_DATA, band);
            cAudioDriver::QueueLinkCommand(self, method, secondary, UWORD(method + kUnitBandOffset), false, false,
                                           false);
        }
        cAudioDriver::QueueLinkCommand(self, kFullDataParameter, secondary, kFullDataParameter, false, false, false);
    }
    cAudioDriver::QueueLinkCommand(self, kBypassParameter, primary, kBypassParameter, false, false, false);
    for (UBYTE band = 0; band < mBands; ++band)
    {
        for (UBYTE parameter = BAND_GAIN; parameter <= BAND_BYPASS; ++parameter)
        {
            const UWORD method = BandParameter(eBandParameter(parameter), band);
            cAudioDriver::QueueLinkCommand(self, method, primary, UWORD(method + kUnitBandOffset), false, false,
                                           false);
        }
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        const UWORD method = BandParameter(BAND_FULL_DATA, band);
        cAudioDriver::QueueLinkCommand(primary, UWORD(method + kUnitBandOffset), self, method, false, false, false);
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        const UWORD method = BandParameter(BAND_FREQUENCY_RANGE, band);
        cAudioDriver::QueueLinkCommand(primary, UWORD(method + kUnitBandOffset), self, method, false, true, false);
    }
    cAudioDriver::QueueLinkCommand(primary, kFullDataParameter, self, kFullDataParameter, false, true, false);
}

void cParametricEQIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == kBypassParameter)
    {
        SetBypassed(message);
        return;
    }
    if (method == kFullDataParameter)
    {
        SetParametric(message);
        return;
    }
    if (method >= kFirstBandParameter && method < PARAMETER_BASE + GetNumberOfParameters())
    {
        const UWORD offset = UWORD(method - kFirstBandParameter);
        const auto parameter = eBandParameter(offset / mBands);
        const auto band = UBYTE(offset % mBands);
        switch (parameter)
        {
        case BAND_FULL_DATA:
            SetBandData(message, band);
            return;
        case BAND_FREQUENCY_RANGE:
            SetBandFrequencyRange(message, band);
            return;
        default:
            SetBandValue(message, parameter, band);
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

void cParametricEQIntermediate::SetBypassed(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (bypassed != mBypass)
    {
        mBypass = bypassed;
        InformOtherObjects(message);
    }
}

void cParametricEQIntermediate::SetParametric(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, UWORD(1 + kBandBlockLength * mBands), GetName()))
    {
        return;
    }
    InformOtherObjects(message);
    const UBYTE bypass = message.GetDataBufferUBYTE(0);
    if (UBYTEToBool(bypass) != mBypass)
    {
        mBypass = UBYTEToBool(bypass);
        InformSplit(message, kBypassParameter, &bypass, 1);
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        SplitBandBlock(message, 1 + kBandBlockLength * band, band);
    }
}

void cParametricEQIntermediate::SetBandData(const cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, kBandBlockLength, GetName()))
    {
        return;
    }
    InformOtherObjects(message);
    SplitBandBlock(message, 0, band);
}

void cParametricEQIntermediate::SplitBandBlock(const cJVNetMessage& message, int offset, UBYTE band)
{
    sBand& copy = mBandCopies[band];
    const UBYTE* bytes = message.GetDataBuffer() + offset;
    const SWORD gain = UWORDToGain(message.GetDataBufferUWORD(offset));
    if (gain != copy.mGain)
    {
        copy.mGain = gain;
        InformSplit(message, BandParameter(BAND_GAIN, band), bytes, 2);
    }
    const UWORD frequency = message.GetDataBufferUWORD(offset + 2);
    if (frequency != copy.mFrequency)
    {
        copy.mFrequency = frequency;
        InformSplit(message, BandParameter(BAND_FREQUENCY, band), bytes + 2, 2);
    }
    const UWORD width = message.GetDataBufferUWORD(offset + 4);
    if (width != copy.mWidthIndex)
    {
        copy.mWidthIndex = width;
        InformSplit(message, BandParameter(BAND_WIDTH, band), bytes + 4, 2);
    }
    const ULONG type = message.GetDataBufferUBYTE(offset + 6);
    if (type != copy.mType)
    {
        copy.mType = type;
        InformSplit(message, BandParameter(BAND_TYPE, band), bytes + 6, 1);
    }
    const UBYTE qType = message.GetDataBufferUBYTE(offset + 7);
    if (qType != copy.mQType)
    {
        copy.mQType = qType;
        InformSplit(message, BandParameter(BAND_Q_TYPE, band), bytes + 7, 1);
    }
    const bool bypass = UBYTEToBool(message.GetDataBufferUBYTE(offset + 8));
    if (bypass != copy.mBypass)
    {
        copy.mBypass = bypass;
        InformSplit(message, BandParameter(BAND_BYPASS, band), bytes + 8, 1);
    }
}

void cParametricEQIntermediate::SetBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band)
{
    const bool isWord = parameter == BAND_GAIN || parameter == BAND_FREQUENCY || parameter == BAND_WIDTH;
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, GetName()))
    {
        return;
    }
    sBand& copy = mBandCopies[band];
    bool differs = false;
    switch (parameter)
    {
    case BAND_GAIN:
    {
        const SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
        differs = gain != copy.mGain;
        copy.mGain = gain;
        break;
    }
    case BAND_FREQUENCY:
        differs = message.GetDataBufferUWORD(0) != copy.mFrequency;
        copy.mFrequency = message.GetDataBufferUWORD(0);
        break;
    case BAND_WIDTH:
        differs = message.GetDataBufferUWORD(0) != copy.mWidthIndex;
        copy.mWidthIndex = message.GetDataBufferUWORD(0);
        break;
    case BAND_TYPE:
        differs = message.GetDataBufferUBYTE(0) != copy.mType;
        copy.mType = message.GetDataBufferUBYTE(0);
        break;
    case BAND_Q_TYPE:
        differs = message.GetDataBufferUBYTE(0) != copy.mQType;
        copy.mQType = message.GetDataBufferUBYTE(0);
        break;
    case BAND_BYPASS:
        differs = UBYTEToBool(message.GetDataBufferUBYTE(0)) != copy.mBypass;
        copy.mBypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
        break;
    default:
        return;
    }
    if (differs)
    {
        InformOtherObjects(message);
    }
}

void cParametricEQIntermediate::SetBandFrequencyRange(const cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, 4, GetName()))
    {
        return;
    }
    sBand& copy = mBandCopies[band];
    const UWORD lower = message.GetDataBufferUWORD(0);
    const UWORD upper = message.GetDataBufferUWORD(2);
    if (lower != copy.mRangeLower || upper != copy.mRangeUpper)
    {
        copy.mRangeLower = lower;
        copy.mRangeUpper = upper;
        InformOtherObjects(message);
    }
}

void cParametricEQIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    if (sourceMethod == kBypassParameter)
    {
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mBypass));
        SyscallSendMessage(answer);
        return;
    }
    if (sourceMethod < BandParameter(BAND_GAIN, 0) || sourceMethod >= PARAMETER_BASE + GetNumberOfParameters())
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD offset = UWORD(sourceMethod - kFirstBandParameter);
    const sBand& copy = mBandCopies[offset % mBands];
    switch (eBandParameter(offset / mBands))
    {
    case BAND_GAIN:
        answer.AppendDataBufferUWORD(GainToUWORD(copy.mGain));
        break;
    case BAND_FREQUENCY:
        answer.AppendDataBufferUWORD(copy.mFrequency);
        break;
    case BAND_WIDTH:
        answer.AppendDataBufferUWORD(copy.mWidthIndex);
        break;
    case BAND_TYPE:
        answer.AppendDataBufferUBYTE(UBYTE(copy.mType));
        break;
    case BAND_Q_TYPE:
        answer.AppendDataBufferUBYTE(copy.mQType);
        break;
    case BAND_BYPASS:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(copy.mBypass));
        break;
    default:
        answer.AppendDataBufferUWORD(copy.mRangeLower);
        answer.AppendDataBufferUWORD(copy.mRangeUpper);
        answer.AppendDataBufferUBYTE(0);
        break;
    }
    SyscallSendMessage(answer);
}
