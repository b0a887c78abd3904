/*
 * Relays filter settings between linked objects and keeps a copy to tell which values changed.
 * Single-parameter messages pass through EntrypointMessage into Store and are relayed if they
 * differ. Full-data messages are relayed whole and then unpacked, and the differing values go out
 * as single-parameter messages. Objects that link later get single values from the copy through
 * UpdateNewObject.
 */
#include "StageBox/Core/SideChainPEQIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

using namespace nPEQBand;

namespace
{
// Bytes per band in a full-data message, after four bytes for the common values. Example: three
// bands make 4 + 29 * 3 = 91 bytes.
constexpr UWORD kBandRecordLength = 29;
} // namespace

cSideChainPEQIntermediate::cSideChainPEQIntermediate(const char* name, UBYTE bands, const char* object,
                                                     const char* secondObject)
    : cPairedIntermediate(name, NumberOfParameters(bands), object, secondObject), mBands(bands), mBandCopies(bands)
{
    CreateAssignments();
}

cSideChainPEQIntermediate::~cSideChainPEQIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Single parameters are linked from this object to the model, full data from the model to this
// object and from here to the partner. The two kinds travel in opposite directions between this
// object and the model.
void cSideChainPEQIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const char* model = GetObjectName().c_str();
    if (HasSecondObject())
    {
        const char* partner = GetSecondObjectName().c_str();
        for (UBYTE band = 0; band < mBands; ++band)
        {
            const UWORD method = BandParameter(BAND_FULL_DATA, band);
            cAudioDriver::QueueLinkCommand(self, method, partner, method, false, false, false);
        }
        cAudioDriver::QueueLinkCommand(self, kFullData, partner, kFullData, false, false, false);
    }
    for (UWORD method : {kBypassed, kBandPass, kBandPassFrequency})
    {
        cAudioDriver::QueueLinkCommand(self, method, model, method, false, false, false);
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        // Starts at the gain, leaving out the full-data group, so full data is not linked back to
        // the model it came from.
        for (UBYTE parameter = BAND_GAIN; parameter <= BAND_BYPASS; ++parameter)
        {
            const UWORD method = BandParameter(eBandParameter(parameter), band);
            cAudioDriver::QueueLinkCommand(self, method, model, method, false, false, false);
        }
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        const UWORD method = BandParameter(BAND_FULL_DATA, band);
        cAudioDriver::QueueLinkCommand(model, method, self, method, false, false, false);
    }
    cAudioDriver::QueueLinkCommand(model, kFullData, self, kFullData, false, true, false);
}

bool cSideChainPEQIntermediate::IsWordParameter(UWORD method) const
{
    if (method == kBandPassFrequency)
    {
        return true;
    }
    // Covers the two flags, kFullData and the bands' full-data group, which all lie below this
    // bound.
    if (method < kFirstBandParameter + mBands)
    {
        return false;
    }
    // The namespace must be spelled out, as the member of the same name hides the shared function.
    return nPEQBand::IsWordParameter(BandParameterOf(method));
}

ULONG cSideChainPEQIntermediate::CachedValue(UWORD method) const
{
    switch (method)
    {
    case kBypassed:
        return mBypassed ? 1 : 0;
    case kBandPass:
        return mBandPass ? 1 : 0;
    case kBandPassFrequency:
        return mBandPassFrequency;
    default:
        break;
    }
    // Methods are grouped by parameter, with one entry per band in each group. Example: three
    // bands, method 0x100B is offset 7, so band 7 % 3 = 1 and parameter 7 / 3 = 2. kFullData lies
    // below the first group and must not be passed in.
    return GetValue(mBandCopies[(method - kFirstBandParameter) % mBands], BandParameterOf(method));
}

bool cSideChainPEQIntermediate::Store(UWORD method, ULONG value)
{
    // Compares in message form, so callers must convert gains and flags first or equal settings
    // would look different.
    if (CachedValue(method) == value)
    {
        return false;
    }
    switch (method)
    {
    case kBypassed:
        mBypassed = value != 0;
        return true;
    case kBandPass:
        mBandPass = value != 0;
        return true;
    case kBandPassFrequency:
        mBandPassFrequency = UWORD(value);
        return true;
    default:
        break;
    }
    SetValue(mBandCopies[(method - kFirstBandParameter) % mBands], BandParameterOf(method), value);
    return true;
}

// Writes the value in the form of the parameter's own message. InformValue and UpdateNewObject
// share it, so later links and existing ones get the same layout.
void cSideChainPEQIntermediate::AppendValue(cJVNetMessage& message, UWORD method) const
{
    const ULONG value = CachedValue(method);
    if (method >= BandParameter(BAND_GAIN, 0))
    {
        nPEQBand::AppendValue(message, BandParameterOf(method), value);
    }
    else if (IsWordParameter(method))
    {
        message.AppendDataBufferUWORD(UWORD(value));
    }
    else
    {
        message.AppendDataBufferUBYTE(UBYTE(value));
    }
}

// Reads the value from the copy, so it must be stored before this is called.
void cSideChainPEQIntermediate::InformValue(const cJVNetMessage& from, UWORD method)
{
    cJVNetMessage inform = RelayedInform(from, method);
    AppendValue(inform, method);
    InformOtherObjects(inform);
}

void cSideChainPEQIntermediate::SetBandData(const cJVNetMessage& message, UBYTE band, int offset)
{
    // Parameters handed to the callback go out under their own method for this band.
    TakeChangedValues(mBandCopies[band], ReadSettings(message, offset), [&](eBandParameter parameter) {
        InformValue(message, BandParameter(parameter, band));
    });
}

// Expects a payload whose length the caller has checked: a byte each for bypass and band pass, two
// for the frequency, then the band records.
void cSideChainPEQIntermediate::SetParametric(const cJVNetMessage& message)
{
    const ULONG values[] = {UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1u : 0u,
                            UBYTEToBool(message.GetDataBufferUBYTE(1)) ? 1u : 0u, message.GetDataBufferUWORD(2)};
    const UWORD methods[] = {kBypassed, kBandPass, kBandPassFrequency};
    for (size_t i = 0; i < 3; ++i)
    {
        if (Store(methods[i], values[i]))
        {
            InformValue(message, methods[i]);
        }
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        // Records follow one another from byte 4: band 0 at 4, band 1 at 33, band 2 at 62.
        SetBandData(message, band, 4 + kBandRecordLength * band);
    }
}

void cSideChainPEQIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Methods outside the band groups held in the copy are sorted out here: full data is handled,
    // unknown ones go to the base class, and the three common parameters continue below.
    if (method < kFirstBandParameter || method >= kFirstBandParameter + kGroupsWithoutRange * mBands)
    {
        if (method == kFullData)
        {
            if (cAudioDriver::HasPayload(message, UWORD(4 + kBandRecordLength * mBands), GetName()))
            {
                // Relayed whole even if no copied value differs, because the coefficient words are
                // not in the copy and a change in them would otherwise go unnoticed.
                InformOtherObjects(message);
                SetParametric(message);
            }
            return;
        }
        if (method != kBypassed && method != kBandPass && method != kBandPassFrequency)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
    }
    const bool fullData = method >= kFirstBandParameter && method < kFirstBandParameter + mBands;
    if (fullData)
    {
        if (cAudioDriver::HasPayload(message, kBandRecordLength, GetName()))
        {
            InformOtherObjects(message);
            SetBandData(message, UBYTE(method - kFirstBandParameter), 0);
        }
        return;
    }
    const bool isWord = IsWordParameter(method);
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, GetName()))
    {
        return;
    }
    ULONG value = isWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    if (method >= BandParameter(BAND_GAIN, 0) && method < BandParameter(BAND_FREQUENCY, 0))
    {
        // Stored in converted form so that it compares with the copy; the message relayed below is
        // still the one received.
        value = UWORD(UWORDToGain(UWORD(value)));
    }
    else if (method == kBypassed || method == kBandPass ||
             (method >= BandParameter(BAND_BYPASS, 0) && method < BandParameter(BAND_BYPASS, mBands)))
    {
        value = UBYTEToBool(UBYTE(value)) ? 1 : 0;
    }
    // An unchanged value is not relayed, so a setting that comes round again stops here.
    if (Store(method, value))
    {
        InformOtherObjects(message);
    }
}

void cSideChainPEQIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    // Full data is excluded because the copy lacks the coefficient words; the base class handles
    // those requests.
    const bool cached = sourceMethod == kBypassed || sourceMethod == kBandPass || sourceMethod == kBandPassFrequency ||
                        (sourceMethod >= BandParameter(BAND_GAIN, 0) &&
                         sourceMethod < kFirstBandParameter + kGroupsWithoutRange * mBands);
    if (!cached)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // The answer is addressed to the new object alone, so existing subscribers are not told again.
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    AppendValue(answer, sourceMethod);
    SyscallSendMessage(answer);
}
