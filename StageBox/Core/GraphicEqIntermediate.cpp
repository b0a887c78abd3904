/*
 * Keeps a plain copy of a graphic EQ's settings and passes messages between the controls linked to
 * it, a primary unit and, for a stereo mix, a second unit. The links queued by the constructor
 * decide where messages go; EntrypointMessage sorts an incoming one by method number, updates the
 * copy and informs the linked objects. The full settings and a parametric band's data are also
 * compared with the copy and split into single parameters. Changed graphic band words raise a
 * graph-invalidate signal as well. UpdateNewObject answers one object with a current value from
 * the copy.
 */
#include "StageBox/Core/GraphicEqIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

using namespace nPEQBand;

namespace
{
using namespace nGEQ;

// The unit's methods of the same meaning (Graphic EQ unit numbering).
constexpr UWORD kUnitBypass = 0x1000;
constexpr UWORD kUnitFullSettings = 0x1007;
constexpr UWORD kUnitType = 0x1008;
constexpr UWORD kUnitBandWords = 0x1009;
constexpr UWORD kUnitFirstBandFaderAndWords = 0x100A;
constexpr UWORD kUnitFirstFader = 0x1026;
constexpr UWORD kUnitLowPassType = 0x1043;
constexpr UWORD kUnitHighPassType = 0x1044;
// From the parametric band data on, the unit's methods lie 4 above the intermediate's.
constexpr UWORD kUnitParametricOffset = 4;
// The layout GraphicSet reads: bypass, reserved byte and type at 0 to 2, 28 graphic bands of 22
// bytes from 3, the two filter types at 619 and 620, and 12 parametric bands of 9 bytes from 621
// to 728. The remaining 360 bytes must be present but are not read here; they travel on with the
// relayed message.
constexpr UWORD kFullSettingsLength = 1089;
constexpr UWORD kGraphBandDataLength = 21;
constexpr UWORD kBandDataLength = 91;
} // namespace

cGraphicEqIntermediate::cGraphicEqIntermediate(const char* name, const char* object, const char* secondObject)
    : cPairedIntermediate(name, kNumberOfParameters, object, secondObject)
{
    // Neither array has an initialiser in the class, so they are filled here; the first incoming
    // data is compared with these values.
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        mFaders[band] = 0x8000;
        mWords[band] = FlatBandWords(band);
    }
    // A null secondary is how CreateAssignments recognises a mono mix.
    CreateAssignments(GetObjectName().c_str(), HasSecondObject() ? GetSecondObjectName().c_str() : nullptr);
}

cGraphicEqIntermediate::~cGraphicEqIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGraphicEqIntermediate::CreateAssignments(const char* primary, const char* secondary)
{
    const char* self = GetName();
    const auto link = [](const char* from, UWORD fromMethod, const char* to, UWORD toMethod, bool sync,
                         bool bothWays) {
        cAudioDriver::QueueLinkCommand(from, fromMethod, to, toMethod, false, sync, bothWays);
    };
    if (secondary != nullptr)
    {
        // The second unit gets whole parametric bands where the primary gets single values: the
        // band data the primary reports comes in here and is relayed through these links.
        for (UBYTE band = 0; band < kParametricBands; ++band)
        {
            const UWORD method = ParametricParameter(BAND_FULL_DATA, band);
            link(self, method, secondary, UWORD(method + kUnitParametricOffset), false, false);
        }
    }
    link(self, kLowPassTypeParameter, primary, kUnitLowPassType, false, true);
    link(self, kHighPassTypeParameter, primary, kUnitHighPassType, false, true);
    // Single parametric values go one way to the primary unit. The way back is the band's full
    // data, linked further down, which SetBandData splits into single parameters again. Group 2,
    // band 5 is 0x1041 + 24 + 5 = 0x105E here and 0x1062 in the unit.
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        for (UBYTE group = BAND_GAIN; group <= BAND_BYPASS; ++group)
        {
            const UWORD method = ParametricParameter(eParametricParameter(group), band);
            link(self, method, primary, UWORD(method + kUnitParametricOffset), false, false);
        }
    }
    // Faders, bypass and type are linked both ways, so one link serves a change from either end.
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        link(primary, UWORD(kUnitFirstFader + band), self, UWORD(kFirstFaderParameter + band), false, true);
    }
    link(primary, kUnitBypass, self, kBypassParameter, false, true);
    link(primary, kUnitType, self, kTypeParameter, false, true);
    link(primary, kUnitBandWords, self, kGraphBandDataParameter, false, false);
    if (secondary != nullptr)
    {
        // The right unit follows the left unit's computed bands rather than computing its own.
        for (UBYTE band = 0; band < kNumberOfBands; ++band)
        {
            link(primary, UWORD(kUnitFirstBandFaderAndWords + band), self,
                 UWORD(kFirstBandFaderAndWordsParameter + band), false, false);
        }
        link(self, kLowPassTypeParameter, secondary, kUnitLowPassType, false, false);
        link(self, kHighPassTypeParameter, secondary, kUnitHighPassType, false, false);
        for (UBYTE band = 0; band < kNumberOfBands; ++band)
        {
            link(self, UWORD(kFirstBandFaderAndWordsParameter + band), secondary,
                 UWORD(kUnitFirstBandFaderAndWords + band), false, false);
        }
        link(self, kBypassParameter, secondary, kUnitBypass, false, false);
        link(self, kTypeParameter, secondary, kUnitType, false, false);
        link(self, kFullSettingsParameter, secondary, kUnitFullSettings, false, false);
    }
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        const UWORD method = ParametricParameter(BAND_FULL_DATA, band);
        link(primary, UWORD(method + kUnitParametricOffset), self, method, false, false);
    }
    // The links with sync set, these and the full settings, are queued last, after those that
    // carry values on to the second unit.
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        const UWORD method = ParametricParameter(BAND_FREQUENCY_RANGE, band);
        link(primary, UWORD(method + kUnitParametricOffset), self, method, true, false);
    }
    link(primary, kUnitFullSettings, self, kFullSettingsParameter, true, false);
}

// ---------------------------------------------------------------- messages

void cGraphicEqIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case kBypassParameter:
        StoreByteAndRelay(message, mBypass);
        return;
    case kReservedParameter:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mReserved = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0)));
            InformOtherObjects(message);
        }
        return;
    case kFullSettingsParameter:
        GraphicSet(message);
        return;
    case kTypeParameter:
        StoreByteAndRelay(message, mType);
        return;
    case kGraphBandDataParameter:
        NewBandCoeffData(message);
        return;
    case kLowPassTypeParameter:
        SetFilterType(message, mLowPassType);
        return;
    case kHighPassTypeParameter:
        SetFilterType(message, mHighPassType);
        return;
    default:
        break;
    }
    // A graphic band's combined fader and words only pass through from the primary to the second
    // unit. The copy is left alone, because it takes its words from the graph band data and its
    // fader from the fader's own parameter.
    if (method >= kFirstBandFaderAndWordsParameter && method < kFirstFaderParameter)
    {
        InformOtherObjects(message);
        return;
    }
    if (method >= kFirstFaderParameter && method < kFirstFaderParameter + kNumberOfBands)
    {
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            mFaders[method - kFirstFaderParameter] = message.GetDataBufferUWORD(0);
            InformOtherObjects(message);
        }
        return;
    }
    // A false return means that the number belongs to no parametric group either, and the base
    // class gets the message.
    if (!HandleParametric(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

bool cGraphicEqIntermediate::HandleParametric(cJVNetMessage& message)
{
    const UWORD first = ParametricParameter(BAND_FULL_DATA, 0);
    const UWORD method = message.mMethod;
    if (method < first || method >= ParametricParameter(eParametricParameter(kGroupsWithRange), 0))
    {
        return false;
    }
    // The inverse of ParametricParameter: 0x105E - 0x1041 = 29, and 29 / 12 gives group 2, 29 % 12
    // band 5. This holds only while BAND_FULL_DATA is group 0 and each group has one method per
    // band.
    const auto group = eParametricParameter((method - first) / kParametricBands);
    const auto band = UBYTE((method - first) % kParametricBands);
    switch (group)
    {
    case BAND_FULL_DATA:
        if (cAudioDriver::HasPayload(message, kBandDataLength, GetName()))
        {
            // The block is first relayed whole, which is how the second unit receives it, and then
            // split up for objects linked to single values.
            InformOtherObjects(message);
            SetBandData(message, 0, band);
        }
        return true;
    case BAND_FREQUENCY_RANGE:
        SetBandFrequencyRange(message, band);
        return true;
    default:
        SetBandValue(message, group, band);
        return true;
    }
}

// Relays the byte even when it equals the stored one, unlike SetFilterType, which stops a repeated
// value.
void cGraphicEqIntermediate::StoreByteAndRelay(cJVNetMessage& message, UBYTE& stored)
{
    if (cAudioDriver::HasPayload(message, 1, GetName()))
    {
        stored = message.GetDataBufferUBYTE(0);
        InformOtherObjects(message);
    }
}

void cGraphicEqIntermediate::SetFilterType(cJVNetMessage& message, ULONG& stored)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const ULONG type = message.GetDataBufferUBYTE(0);
    if (type != stored)
    {
        stored = type;
        InformOtherObjects(message);
    }
}

void cGraphicEqIntermediate::NewBandCoeffData(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kGraphBandDataLength, GetName()))
    {
        return;
    }
    const UBYTE band = message.GetDataBufferUBYTE(0);
    // The band number comes from the message and indexes mWords, so 28 or more is traced and
    // dropped before that happens.
    if (band >= kNumberOfBands)
    {
        DEBUG_ERR_TRACE("%s: graph data for band %d ignored", GetName(), int(band));
        return;
    }
    sBiquadWords words{};
    for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
    {
        words.mWords[word] = message.GetDataBufferSLONG(1 + 4 * word);
    }
    // Equal words end here, so neither the data nor the invalidate signal goes out for a curve
    // that has not changed.
    if (words == mWords[band])
    {
        return;
    }
    mWords[band] = words;
    InformOtherObjects(message);
    SendGraphInvalidate();
}

// Compares each part of the full settings with the copy and tells what differs on its own
// parameter. The invalidate signal waits until all parts are in, so many changed bands cause a
// single one; changed graphic words or a changed bypass raise it, but a new fader, type or filter
// type alone does not.
void cGraphicEqIntermediate::GraphicSet(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kFullSettingsLength, GetName()))
    {
        return;
    }
    const UBYTE* bytes = message.GetDataBuffer();
    bool invalidate = GraphicSetBands(message);
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        SetBandData(message, 621 + 9 * band, band);
    }
    if (bytes[0] != mBypass)
    {
        mBypass = bytes[0];
        InformSplit(message, kBypassParameter, bytes, 1);
        invalidate = true;
    }
    const UBYTE reserved = BoolToUBYTE(UBYTEToBool(bytes[1]));
    if (reserved != mReserved)
    {
        mReserved = reserved;
        InformSplit(message, kReservedParameter, &reserved, 1);
    }
    if (bytes[2] != mType)
    {
        mType = bytes[2];
        InformSplit(message, kTypeParameter, bytes + 2, 1);
    }
    // The high-pass type comes before the low-pass type in this block, the reverse of their
    // parameter numbers (low-pass 0x103F, high-pass 0x1040).
    if (bytes[619] != mHighPassType)
    {
        mHighPassType = bytes[619];
        InformSplit(message, kHighPassTypeParameter, bytes + 619, 1);
    }
    if (bytes[620] != mLowPassType)
    {
        mLowPassType = bytes[620];
        InformSplit(message, kLowPassTypeParameter, bytes + 620, 1);
    }
    if (invalidate)
    {
        SendGraphInvalidate();
    }
    // The block goes on whole even when nothing differed; through its link the second unit gets
    // the complete settings, including the bytes not read here.
    InformOtherObjects(message);
}

// The 28 bands of the full settings; true when any band's words changed.
bool cGraphicEqIntermediate::GraphicSetBands(const cJVNetMessage& message)
{
    const UBYTE* bytes = message.GetDataBuffer();
    bool wordsChanged = false;
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        const int at = 3 + 22 * band;
        const UWORD fader = message.GetDataBufferUWORD(at);
        if (fader != mFaders[band])
        {
            mFaders[band] = fader;
            InformSplit(message, UWORD(kFirstFaderParameter + band), bytes + at, 2);
        }
        sBiquadWords words{};
        for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
        {
            words.mWords[word] = message.GetDataBufferSLONG(at + 2 + 4 * word);
        }
        if (words != mWords[band])
        {
            mWords[band] = words;
            // The words lie in the block without a band number, so they cannot be passed on as a
            // slice of it as the fader is. A new message is built from the copy, which must
            // therefore hold the new words already.
            cJVNetMessage inform;
            inform.mConnectionId = kNoConnection;
            inform.mDestination = kNoHandle;
            inform.mSource = GetHandle();
            inform.mMethod = kGraphBandDataParameter;
            SendGraphData(inform, band);
            InformOtherObjects(inform);
            wordsChanged = true;
        }
    }
    return wordsChanged;
}

// A parametric band's fields at offset (band data or full settings), each told on its own parameter.
void cGraphicEqIntermediate::SetBandData(const cJVNetMessage& message, int offset, UBYTE band)
{
    const UBYTE* bytes = message.GetDataBuffer() + offset;
    // SettingOffset counts from the band's first byte, so the same code serves a band message at
    // offset 0 and the full settings at 621 + 9 * band, which is 720 for band 11.
    TakeChangedValues(mBands[band], ReadSettings(message, offset), [&](eParametricParameter parameter) {
        // A bypass is told as the flag the copy now holds, not as the byte that came.
        const UBYTE bypass = BoolToUBYTE(mBands[band].mBypass);
        const UBYTE* told = parameter == BAND_BYPASS ? &bypass : bytes + SettingOffset(parameter);
        InformSplit(message, ParametricParameter(parameter, band), told, SettingLength(parameter));
    });
}

void cGraphicEqIntermediate::SetBandValue(cJVNetMessage& message, eParametricParameter group, UBYTE band)
{
    if (TakeValue(mBands[band], message, group, GetName()))
    {
        InformOtherObjects(message);
    }
}

void cGraphicEqIntermediate::SetBandFrequencyRange(cJVNetMessage& message, UBYTE band)
{
    if (TakeFrequencyRange(mBands[band], message, GetName()))
    {
        InformOtherObjects(message);
    }
}

void cGraphicEqIntermediate::SendGraphData(cJVNetMessage& message, UBYTE band) const
{
    // Emptied first so that the payload is exactly 1 + 5 * 4 = 21 bytes, the length
    // NewBandCoeffData asks for.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(band);
    for (SLONG word : mWords[band].mWords)
    {
        message.AppendDataBufferSLONG(word);
    }
}

void cGraphicEqIntermediate::SendGraphInvalidate()
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = kGraphInvalidateParameter;
    inform.AppendDataBufferUBYTE(0);
    InformOtherObjects(inform);
}

// One parameter stands for all 28 bands, so a new listener needs a message for each; the band
// number in front tells them apart.
void cGraphicEqIntermediate::FlushAllGraphData(UWORD connectionId, UWORD handle, UWORD destinationMethod)
{
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        cJVNetMessage answer;
        answer.mConnectionId = connectionId;
        answer.mDestination = handle;
        answer.mSource = GetHandle();
        answer.mMethod = destinationMethod;
        SendGraphData(answer, band);
        SyscallSendMessage(answer);
    }
}

void cGraphicEqIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    const UWORD firstValue = ParametricParameter(BAND_GAIN, 0);
    switch (sourceMethod)
    {
    case kBypassParameter:
        answer.AppendDataBufferUBYTE(mBypass);
        break;
    case kReservedParameter:
        answer.AppendDataBufferUBYTE(mReserved);
        break;
    case kTypeParameter:
        answer.AppendDataBufferUBYTE(mType);
        break;
    case kGraphInvalidateParameter:
        answer.AppendDataBufferUBYTE(0);
        break;
    case kLowPassTypeParameter:
        answer.AppendDataBufferUBYTE(UBYTE(mLowPassType));
        break;
    case kHighPassTypeParameter:
        answer.AppendDataBufferUBYTE(UBYTE(mHighPassType));
        break;
    case kGraphBandDataParameter:
        FlushAllGraphData(connectionId, handle, destinationMethod);
        // The flush has sent its own messages, so the answer prepared above must not go out as
        // well.
        return;
    default:
        // The full settings, a graphic band's combined fader and words, and a parametric band's
        // full data match neither range and are left to the base class. For a parametric value,
        // offset 51 means band 51 % 12 = 3 of group 51 / 12 = 4.
        if (sourceMethod >= kFirstFaderParameter && sourceMethod < kFirstFaderParameter + kNumberOfBands)
        {
            answer.AppendDataBufferUWORD(mFaders[sourceMethod - kFirstFaderParameter]);
        }
        else if (sourceMethod >= firstValue && sourceMethod < ParametricParameter(eParametricParameter(kGroupsWithRange), 0))
        {
            const UWORD offset = UWORD(sourceMethod - ParametricParameter(BAND_FULL_DATA, 0));
            AppendCopyValue(answer, mBands[offset % kParametricBands], eParametricParameter(offset / kParametricBands));
        }
        else
        {
            cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
            return;
        }
        break;
    }
    SyscallSendMessage(answer);
}
