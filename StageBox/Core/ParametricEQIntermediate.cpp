#include "StageBox/Core/ParametricEQIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

using namespace nPEQBand;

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
    const UBYTE* bytes = message.GetDataBuffer() + offset;
    TakeChangedValues(mBandCopies[band], ReadSettings(message, offset), [&](eBandParameter parameter) {
        InformSplit(message, BandParameter(parameter, band), bytes + SettingOffset(parameter), SettingLength(parameter));
    });
}

void cParametricEQIntermediate::SetBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band)
{
    if (TakeValue(mBandCopies[band], message, parameter, GetName()))
    {
        InformOtherObjects(message);
    }
}

void cParametricEQIntermediate::SetBandFrequencyRange(const cJVNetMessage& message, UBYTE band)
{
    if (TakeFrequencyRange(mBandCopies[band], message, GetName()))
    {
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
    AppendCopyValue(answer, mBandCopies[offset % mBands], eBandParameter(offset / mBands));
    SyscallSendMessage(answer);
}
