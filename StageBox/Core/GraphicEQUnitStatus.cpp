// The graphic EQ's status block (versions 1 and 2) for scenes and shows, and
// the tracking of changes since a scene was stored.
#include "StageBox/Core/GraphicEQUnit.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
using namespace nGEQ;

// One graphic band in the status is a 2-byte fader and five 4-byte words, 22 bytes, so 28 bands
// after the version byte fill 1 to 616 and the bypass lies at 617. The later offsets add up the
// same way: 12 parametric bands of 9 bytes run from 619 to 726, and 18 biquads of 20 bytes from
// 727 to 1086.
constexpr int kGraphicBandBytes = 22;
constexpr int kBypassAt = 617;
constexpr int kTypeAt = 618;
constexpr int kParametricAt = 619;
constexpr int kParametricBandBytes = 9;
constexpr int kParametricWordsAt = 727;
constexpr int kHighPassTypeAt = 1087;
constexpr int kLowPassTypeAt = 1088;

// The parametric band whose sections include biquad k.
UBYTE OwningBand(UBYTE biquad)
{
    // Band 0 owns biquads 0 to 3 and the last band those from 14 up; the bands between own one
    // each, so biquad 4 gives band 1 and biquad 13 gives band 10.
    if (biquad < 4)
    {
        return 0;
    }
    return biquad < 14 ? UBYTE(biquad - 3) : UBYTE(cGraphicEQUnit::kParametricBands - 1);
}

sBiquadWords ReadWords(const cJVNetMessage& message, int offset)
{
    sBiquadWords words{};
    for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
    {
        words.mWords[word] = message.GetDataBufferSLONG(offset + 4 * word);
    }
    return words;
}
} // namespace

// Writes the current version, whichever version was last taken in. The fields carry no tags, so
// the order of the appends alone sets the offsets that SetStatus and its helpers read; a field
// added or moved here needs the same change there.
void cGraphicEQUnit::SendStatus(UWORD connectionId, UWORD handle)
{
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(CURRENT_GEQ_VERSION);
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        reply.AppendDataBufferUWORD(GetFader(band));
        for (SLONG word : GetBandWords(band).mWords)
        {
            reply.AppendDataBufferSLONG(word);
        }
    }
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    reply.AppendDataBufferUBYTE(GetType());
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        nPEQBand::AppendStatusSettings(reply, GetParametricSettings(band));
    }
    for (UBYTE biquad = 0; biquad < kParametricBiquads; ++biquad)
    {
        for (SLONG word : GetParametricWords(biquad).mWords)
        {
            reply.AppendDataBufferSLONG(word);
        }
    }
    reply.AppendDataBufferUBYTE(UBYTE(GetHighPassType()));
    reply.AppendDataBufferUBYTE(UBYTE(GetLowPassType()));
    SyscallSendMessage(reply);
}

void cGraphicEQUnit::GetStatus(const cJVNetMessage& request)
{
    SendStatus(request.mConnectionId, request.mSource);
}

void cGraphicEQUnit::UpdateCurrentStore(const cJVNetMessage& request)
{
    // With tracking on and nothing changed, a failure reply takes the place of the status.
    // Answering does not clear mChanged, so a repeated request gets the same kind of answer.
    if (mTrackingChanges && !mChanged)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    SendStatus(request.mConnectionId, request.mSource);
}

void cGraphicEQUnit::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // A tracking request starts the record of changes afresh, whether it turns tracking on or off.
    mChanged = false;
}

void cGraphicEQUnit::SetStatus(const cJVNetMessage& message)
{
    // One byte is enough to read the version, and the version then decides how long the whole must
    // be. No setting is touched before both checks have passed.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != GEQ_VERSION1 && version != GEQ_VERSION2)
    {
        DEBUG_ERR_TRACE("Version number mismatch");
        return;
    }
    if (!cAudioDriver::HasPayload(message, version == GEQ_VERSION1 ? kVersion1StatusLength : kStatusLength,
                                  GetName()))
    {
        return;
    }
    bool changed = false;
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(kBypassAt));
    if (bypassed != IsBypassed())
    {
        SetBypass(bypassed);
        SendBypassedToDriver();
        changed = true;
    }
    const UBYTE type = message.GetDataBufferUBYTE(kTypeAt);
    if (type != GetType())
    {
        UpdateToTypeAndTempBypass(type);
        SendBypassedToDriver();
        changed = true;
    }
    // The call stands to the left of the || so that it runs even when changed is already true; the
    // other way round, a new bypass or type would keep the bands from being read.
    changed = SetStatusGraphicBands(message) || changed;
    if (version == GEQ_VERSION2)
    {
        changed = SetStatusParametric(message) || changed;
    }
    if (changed)
    {
        InformObjectsOfNewSettings();
    }
    // Set even when the status matched the current settings, so the next UpdateCurrentStore
    // answers with the full status.
    mChanged = true;
}

bool cGraphicEQUnit::SetStatusGraphicBands(const cJVNetMessage& message)
{
    bool changed = false;
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        const int at = 1 + kGraphicBandBytes * band;
        const UWORD fader = message.GetDataBufferUWORD(at);
        // Fader and words are compared separately: a new fader alone is stored and reported, while
        // the send below depends on the words. Band 2 starts at 1 + 22 * 2 = 45 and its words at
        // 47.
        if (fader != GetFader(band))
        {
            SetFader(band, fader);
            changed = true;
        }
        const sBiquadWords words = ReadWords(message, at + 2);
        if (words != GetBandWords(band))
        {
            SetBandWords(band, words);
            SendBandCoeffsToDriver(band);
            changed = true;
        }
    }
    return changed;
}

bool cGraphicEQUnit::SetStatusParametric(const cJVNetMessage& message)
{
    bool changed = false;
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        const nPEQBand::sSettings settings =
            nPEQBand::ReadStatusSettings(message, kParametricAt + kParametricBandBytes * band);
        if (settings != GetParametricSettings(band))
        {
            SetParametricSettings(band, settings);
            changed = true;
        }
    }
    // Changed biquads are gathered per owning band, because band 0 and the last band have several;
    // four changed biquads in band 0 leave a single mark.
    bool dirty[kParametricBands] = {};
    for (UBYTE biquad = 0; biquad < kParametricBiquads; ++biquad)
    {
        const sBiquadWords words = ReadWords(message, kParametricWordsAt + 20 * biquad);
        if (words != GetParametricWords(biquad))
        {
            SetParametricWords(biquad, words);
            dirty[OwningBand(biquad)] = true;
        }
    }
    SetHighPassType(message.GetDataBufferUBYTE(kHighPassTypeAt));
    SetLowPassType(message.GetDataBufferUBYTE(kLowPassTypeAt));
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        if (dirty[band])
        {
            SendBandCoeffsToDriver(band);
            changed = true;
        }
    }
    return changed;
}
