/*
 * Keeps an equaliser's settings in stored blocks and turns them into biquad words for the driver,
 * either as 28 graphic bells or, in type GEQ_EXT_PEQ, as parametric filters that share the same
 * slots. Messages change the stored values; a fader move only sets flags, and ActionTick later
 * reduces the gains, recomputes the marked bands, sends them and informs subscribers. The same
 * tick ends the short wet-path mute that follows a type change. The stored type decides which set
 * of words may reach the driver, so it has to be set before the words are sent.
 */
#include "StageBox/Core/GraphicEQUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/StoredBytes.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
using namespace nGEQ;

constexpr UWORD kZeroDBFader = 0x8000;
constexpr UBYTE kReservedBlocks = 6;

// The stored blocks in allocation order: the storage image's layout.
enum eStoredBlock : UBYTE
{
    STORED_BEGIN_SENTINEL = 0,
    STORED_GRAPHIC_WORDS,
    STORED_FADERS,
    STORED_BYPASS,
    STORED_TYPE,
    STORED_RESERVED_FIRST,
    // With six reserved blocks this is 10, so the unused word is block 11. Changing the count
    // moves every later block.
    STORED_RESERVED_LAST = STORED_RESERVED_FIRST + kReservedBlocks - 1,
    STORED_UNUSED_WORD,
    STORED_LOW_PASS_TYPE,
    STORED_HIGH_PASS_TYPE,
    STORED_PEQ_GAINS,
    STORED_PEQ_FREQUENCIES,
    STORED_PEQ_WIDTHS,
    STORED_PEQ_TYPES,
    STORED_PEQ_Q_TYPES,
    STORED_PEQ_BYPASSES,
    STORED_PEQ_WORDS,
    STORED_END_SENTINEL,
    NUMBER_OF_STORED_BLOCKS,
};
static_assert(STORED_PEQ_BYPASSES - STORED_PEQ_GAINS + 1 == nPEQBand::kStoredBlocks,
              "the parametric settings lie in the shared layout");
// Sizes in bytes, in step with eStoredBlock: the eight single bytes are bypass, type and the six
// reserved blocks. A missing entry would still compile, as a size of 0. The sum is 1142 bytes.
constexpr size_t kStoredBlockSizes[NUMBER_OF_STORED_BLOCKS] = {
    2, kNumberOfBands * 20, kNumberOfBands * 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 4, 12 * 2, 12 * 2, 12 * 2, 12 * 4,
    12,  12, 18 * 20, 2};

using nStoredBytes::ReadAt;
using nStoredBytes::WriteAt;

sBiquadWords ReadWords(const cJVNetMessage& message, int offset)
{
    sBiquadWords words{};
    for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
    {
        words.mWords[word] = message.GetDataBufferSLONG(offset + 4 * word);
    }
    return words;
}

void AppendWords(cJVNetMessage& message, const sBiquadWords& words)
{
    for (SLONG word : words.mWords)
    {
        message.AppendDataBufferSLONG(word);
    }
}
} // namespace

// Where the stored blocks lie: in the storage image, or in ordinary memory when the storage gave none.
struct cGraphicEQUnit::sStored
{
    UBYTE* mBlocks[NUMBER_OF_STORED_BLOCKS] = {};
    // Stays empty when the storage gave every block. Otherwise mBlocks points into it, so it must
    // not be resized after TakeStorage.
    std::vector<UBYTE> mUnkept;
};

cGraphicEQUnit::cGraphicEQUnit(const char* name, cGraphicEQDriver* driver, cNonVolatileStorageManager& storage,
                               bool forceDefaults)
    : cNetObject(name, kNumberOfParameters, true), mDriver(driver), mForceDefaults(forceDefaults),
      mStored(new sStored())
{
    // Everything after this works through the block pointers, including the test of the stored
    // type just below.
    TakeStorage(storage);
    if (GetType() == GEQ_EXT_PEQ)
    {
        // The parametric filters fill only the first 18 of the 28 slots. Flattening all of them
        // first leaves slots 18 to 27 without effect; UpdateParametric further down then
        // overwrites the rest.
        FlattenGEQBands();
        WriteAllGraphicBands();
    }
    UBYTE** blocks = mStored->mBlocks;
    const bool sentinelsCorrect = storage.AreSentinelsCorrect(
        reinterpret_cast<UWORD*>(blocks[STORED_BEGIN_SENTINEL]), SENTINEL_BEGINNING,
        reinterpret_cast<UWORD*>(blocks[STORED_END_SENTINEL]), SENTINEL_END, GetName());
    if (!sentinelsCorrect || mForceDefaults)
    {
        LoadDefaults(true);
        // The sentinels are written only after the defaults are in place. If they were wrong and
        // the start is cut short before this point, the next start finds them wrong again and
        // repeats the defaults.
        WriteAt<UWORD>(blocks[STORED_BEGIN_SENTINEL], 0, SENTINEL_BEGINNING);
        WriteAt<UWORD>(blocks[STORED_END_SENTINEL], 0, SENTINEL_END);
    }
    else
    {
        UpdateGraphic();
        UpdateParametric();
        SendBypassedToDriver();
    }
    // The reserved bytes carry nothing; they hold 1 as they always have.
    for (UBYTE block = STORED_RESERVED_FIRST; block <= STORED_RESERVED_LAST; ++block)
    {
        *blocks[block] = 1;
    }
    // These come last because LoadDefaults sets mChanged: settings loaded at start do not count as
    // a change.
    mAllowFullRange = false;
    mTrackingChanges = false;
    mChanged = false;
    mRecallFilter = false;
}

cGraphicEQUnit::~cGraphicEQUnit()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGraphicEQUnit::TakeStorage(cNonVolatileStorageManager& storage)
{
    sStored& stored = *mStored;
    bool given = true;
    for (UBYTE block = 0; block < NUMBER_OF_STORED_BLOCKS; ++block)
    {
        // Allocation goes on after a failed block, so the storage sees the same sequence of sizes
        // on each start.
        stored.mBlocks[block] = storage.AllocateBBSRAM(kStoredBlockSizes[block]);
        given = given && stored.mBlocks[block] != nullptr;
    }
    // One refused block moves all of them to ordinary memory, so the settings are never split
    // between the two. The blocks lie there back to back: the graphic words begin at byte 2, the
    // faders at 562 and the bypass at 618.
    if (!given)
    {
        DEBUG_ERR_TRACE("No storage for %s: its settings are not kept", GetName());
        size_t total = 0;
        for (size_t size : kStoredBlockSizes)
        {
            total += size;
        }
        stored.mUnkept.assign(total, 0);
        UBYTE* next = stored.mUnkept.data();
        for (UBYTE block = 0; block < NUMBER_OF_STORED_BLOCKS; ++block)
        {
            stored.mBlocks[block] = next;
            next += kStoredBlockSizes[block];
        }
    }
}

// ---------------------------------------------------------------- stored values

bool cGraphicEQUnit::IsBypassed() const
{
    return *mStored->mBlocks[STORED_BYPASS] != 0;
}
// Where the unit chooses between graphic and parametric handling, every value other than
// GEQ_EXT_PEQ counts as graphic.
UBYTE cGraphicEQUnit::GetType() const
{
    return *mStored->mBlocks[STORED_TYPE];
}
UWORD cGraphicEQUnit::GetFader(UBYTE band) const
{
    return ReadAt<UWORD>(mStored->mBlocks[STORED_FADERS], band);
}
sBiquadWords cGraphicEQUnit::GetBandWords(UBYTE band) const
{
    return ReadAt<sBiquadWords>(mStored->mBlocks[STORED_GRAPHIC_WORDS], band);
}
ULONG cGraphicEQUnit::GetLowPassType() const
{
    return ReadAt<ULONG>(mStored->mBlocks[STORED_LOW_PASS_TYPE], 0);
}
ULONG cGraphicEQUnit::GetHighPassType() const
{
    return ReadAt<ULONG>(mStored->mBlocks[STORED_HIGH_PASS_TYPE], 0);
}
SWORD cGraphicEQUnit::GetParametricGain(UBYTE band) const
{
    return ReadAt<SWORD>(mStored->mBlocks[STORED_PEQ_GAINS], band);
}
UWORD cGraphicEQUnit::GetParametricFrequency(UBYTE band) const
{
    return ReadAt<UWORD>(mStored->mBlocks[STORED_PEQ_FREQUENCIES], band);
}
UWORD cGraphicEQUnit::GetParametricWidthIndex(UBYTE band) const
{
    return ReadAt<UWORD>(mStored->mBlocks[STORED_PEQ_WIDTHS], band);
}
ULONG cGraphicEQUnit::GetParametricType(UBYTE band) const
{
    return ReadAt<ULONG>(mStored->mBlocks[STORED_PEQ_TYPES], band);
}
UBYTE cGraphicEQUnit::GetParametricQType(UBYTE band) const
{
    return mStored->mBlocks[STORED_PEQ_Q_TYPES][band];
}
bool cGraphicEQUnit::IsParametricBandBypassed(UBYTE band) const
{
    return mStored->mBlocks[STORED_PEQ_BYPASSES][band] != 0;
}
sBiquadWords cGraphicEQUnit::GetParametricWords(UBYTE biquad) const
{
    return ReadAt<sBiquadWords>(mStored->mBlocks[STORED_PEQ_WORDS], biquad);
}

// Like the other setters here, this changes only the stored value. The processor follows when the
// matching send method is called.
void cGraphicEQUnit::SetBypass(bool bypassed)
{
    *mStored->mBlocks[STORED_BYPASS] = BoolToUBYTE(bypassed);
}
void cGraphicEQUnit::SetType(UBYTE type)
{
    *mStored->mBlocks[STORED_TYPE] = type;
}
void cGraphicEQUnit::SetFader(UBYTE band, UWORD fader)
{
    WriteAt<UWORD>(mStored->mBlocks[STORED_FADERS], band, fader);
}
void cGraphicEQUnit::SetBandWords(UBYTE band, const sBiquadWords& words)
{
    WriteAt<sBiquadWords>(mStored->mBlocks[STORED_GRAPHIC_WORDS], band, words);
}
void cGraphicEQUnit::SetLowPassType(ULONG type)
{
    WriteAt<ULONG>(mStored->mBlocks[STORED_LOW_PASS_TYPE], 0, type);
}
void cGraphicEQUnit::SetHighPassType(ULONG type)
{
    WriteAt<ULONG>(mStored->mBlocks[STORED_HIGH_PASS_TYPE], 0, type);
}
void cGraphicEQUnit::SetParametricGain(UBYTE band, SWORD gain)
{
    WriteAt<SWORD>(mStored->mBlocks[STORED_PEQ_GAINS], band, gain);
}
void cGraphicEQUnit::SetParametricFrequency(UBYTE band, UWORD frequency)
{
    WriteAt<UWORD>(mStored->mBlocks[STORED_PEQ_FREQUENCIES], band, frequency);
}
void cGraphicEQUnit::SetParametricWidthIndex(UBYTE band, UWORD width)
{
    WriteAt<UWORD>(mStored->mBlocks[STORED_PEQ_WIDTHS], band, width);
}
void cGraphicEQUnit::SetParametricType(UBYTE band, ULONG type)
{
    WriteAt<ULONG>(mStored->mBlocks[STORED_PEQ_TYPES], band, type);
}
void cGraphicEQUnit::SetParametricQType(UBYTE band, UBYTE qType)
{
    mStored->mBlocks[STORED_PEQ_Q_TYPES][band] = qType;
}
void cGraphicEQUnit::SetParametricBandBypass(UBYTE band, bool bypassed)
{
    mStored->mBlocks[STORED_PEQ_BYPASSES][band] = BoolToUBYTE(bypassed);
}
void cGraphicEQUnit::SetParametricWords(UBYTE biquad, const sBiquadWords& words)
{
    WriteAt<sBiquadWords>(mStored->mBlocks[STORED_PEQ_WORDS], biquad, words);
}

nPEQBand::sSettings cGraphicEQUnit::GetParametricSettings(UBYTE band) const
{
    // Passes the address of the first of six neighbouring block pointers, gains to bypasses, which
    // the shared code indexes itself. Reordering those blocks in eStoredBlock would mix up the
    // settings, and the static_assert checks only their number.
    return nPEQBand::ReadStored(&mStored->mBlocks[STORED_PEQ_GAINS], band);
}

void cGraphicEQUnit::SetParametricSettings(UBYTE band, const nPEQBand::sSettings& settings)
{
    nPEQBand::WriteStored(&mStored->mBlocks[STORED_PEQ_GAINS], band, settings);
}

// ---------------------------------------------------------------- processor writes

void cGraphicEQUnit::SendGraphicBandToDriver(UBYTE band)
{
    // The type is not checked here, so the flat bells can be written to all 28 slots even while
    // the stored type is parametric.
    if (mDriver != nullptr)
    {
        mDriver->UpdateCoeff(band, GetBandWords(band));
    }
}

void cGraphicEQUnit::SendIndividualBiquadCoeffsToDriver(UBYTE biquad)
{
    // In a graphic type these slots carry the graphic bells: parametric words must not reach them.
    if (mDriver != nullptr && GetType() == GEQ_EXT_PEQ)
    {
        mDriver->UpdateCoeff(biquad, GetParametricWords(biquad));
    }
}

void cGraphicEQUnit::SendBandCoeffsToDriver(UBYTE band)
{
    // In the parametric type, bands from kParametricBands up have no parametric filter, so their
    // slots get the stored graphic words.
    if (GetType() != GEQ_EXT_PEQ || band >= kParametricBands)
    {
        SendGraphicBandToDriver(band);
        return;
    }
    if (band == 0 || band == kParametricBands - 1)
    {
        // The two outer bands own four biquads each and the inner bands one. With 12 bands and 18
        // biquads, band 0 uses 0 to 3, band 1 uses 4, band 10 uses 13 and band 11 uses 14 to 17.
        const UBYTE first = band == 0 ? 0 : kParametricBiquads - 4;
        for (UBYTE biquad = first; biquad < first + 4; ++biquad)
        {
            SendIndividualBiquadCoeffsToDriver(biquad);
        }
        return;
    }
    SendIndividualBiquadCoeffsToDriver(UBYTE(band + 3));
}

void cGraphicEQUnit::SendBypassedToDriver()
{
    if (mDriver != nullptr)
    {
        mDriver->SetBypass(IsBypassed());
    }
}

void cGraphicEQUnit::SendTempBypassedToDriver()
{
    if (mDriver != nullptr)
    {
        mDriver->SetTempBypass(mTempBypass);
    }
}

void cGraphicEQUnit::SetTempBypass(bool on)
{
    // While bypassed the wet gain is already off. Ending a temporary bypass then would set it to
    // unity next to the dry signal, so the request is ignored.
    if (IsBypassed())
    {
        return;
    }
    mTempBypass = on;
    mTempBypassTicks = 0;
    SendTempBypassedToDriver();
}

void cGraphicEQUnit::UpdateGraphic()
{
    // This test and its opposite in UpdateParametric let callers call both in a row: only the set
    // that belongs to the current type is sent.
    if (GetType() == GEQ_EXT_PEQ)
    {
        return;
    }
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        SendBandCoeffsToDriver(band);
    }
}

void cGraphicEQUnit::UpdateParametric()
{
    if (GetType() != GEQ_EXT_PEQ)
    {
        return;
    }
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        SendBandCoeffsToDriver(band);
    }
}

void cGraphicEQUnit::WriteAllGraphicBands()
{
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        SendGraphicBandToDriver(band);
    }
}

// ---------------------------------------------------------------- graphic mode

void cGraphicEQUnit::FlattenGEQBands()
{
    // Changes the stored faders and words only. Writing the slots and telling subscribers is left
    // to the caller.
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        SetFader(band, kZeroDBFader);
        SetBandWords(band, FlatBandWords(band));
    }
}

void cGraphicEQUnit::LoadDefaults(bool resetType)
{
    mChanged = true;
    FlattenGEQBands();
    LoadPEQDefaults();
    // Bypass is cleared and sent before the type change. UpdateToTypeAndTempBypass mutes the wet
    // path only when not bypassed, and sending the bypass state afterwards would set the wet gain
    // back to unity and end the mute early.
    SetBypass(false);
    SendBypassedToDriver();
    if (resetType && GetType() != GEQ_CONST_Q)
    {
        UpdateToTypeAndTempBypass(GEQ_CONST_Q);
    }
    UpdateGraphic();
    UpdateParametric();
    InformObjectsOfNewSettings();
}

void cGraphicEQUnit::UpdateToTypeAndTempBypass(UBYTE type)
{
    // Entering or leaving the parametric type drops the graphic curve: the slots change owner, so
    // all 28 are made flat first and fader subscribers are told 0 dB. Between two graphic types
    // the faders and words are kept.
    if (GetType() == GEQ_EXT_PEQ || type == GEQ_EXT_PEQ)
    {
        FlattenGEQBands();
        WriteAllGraphicBands();
        for (UBYTE band = 0; band < kNumberOfBands; ++band)
        {
            InformWord(UWORD(kFirstFaderParameter + band), kZeroDBFader);
        }
    }
    // The type must be stored before the update calls, because they and
    // SendIndividualBiquadCoeffsToDriver test the stored type and would otherwise send nothing for
    // the new one.
    SetType(type);
    if (type == GEQ_EXT_PEQ)
    {
        UpdateParametric();
    }
    else
    {
        UpdateGraphic();
    }
    if (!IsBypassed())
    {
        // Starts the mute with a fresh count, so a second type change during a running mute
        // extends it. ActionTick turns the wet gain on again.
        mTempBypass = true;
        mTempBypassTicks = 0;
        SendTempBypassedToDriver();
    }
}

void cGraphicEQUnit::ModifyGainsForCombinationalGainReduction()
{
    float faderGains[kNumberOfBands];
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        // UWORDToGain counts in 1/256 dB, so a result of 1536 becomes 6.0 dB.
        faderGains[band] = float(UWORDToGain(GetFader(band)) * 0.00390625);
    }
    CombinationalGainReduction(GetType(), faderGains, mReducedGains, mBellTypes);
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        const float gain = mReducedGains[band];
        const float last = mLastAppliedGains[band];
        // Exact comparison works because the reduced gains are whole multiples of 1/256 dB, which
        // a float holds exactly. All bands are compared, since moving one fader can also change
        // the reduced gain of its neighbours. A NaN on either side counts as a change. Flags set
        // earlier are left alone, so a band marked by a message is recomputed even if its gain is
        // the same.
        if (gain != last || std::isnan(gain) || std::isnan(last))
        {
            mLastAppliedGains[band] = gain;
            mBandChanged[band] = true;
        }
    }
}

void cGraphicEQUnit::CalculateNewGEQCoeffs()
{
    // Needs the gains and bell types that ModifyGainsForCombinationalGainReduction has just filled
    // in. Only marked bands pay for a new bell, a processor write and the informs.
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        if (!mBandChanged[band])
        {
            continue;
        }
        mBandChanged[band] = false;
        mChanged = true;
        SetBandWords(band, BellWords(mReducedGains[band], band, mBellTypes[band]));
        SendBandCoeffsToDriver(band);
        InformBandComputed(band);
    }
}

void cGraphicEQUnit::MarkBoostedOrCutBands()
{
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        // After a type change a band can keep its gain and still need a new bell, which the gain
        // comparison would miss, so it is marked here. The gains tested are those of the last
        // calculation. A band at 0 is picked up by the comparison if the new type gives it another
        // gain.
        if (mReducedGains[band] != 0.0f)
        {
            mBandChanged[band] = true;
        }
    }
    mRecalculationPending = true;
}

void cGraphicEQUnit::ActionTick()
{
    const bool parametric = GetType() == GEQ_EXT_PEQ;
    // Any number of fader moves between two ticks costs one calculation. In the parametric type
    // the pending flag is kept, and the work is done on the first tick after a return to a graphic
    // type.
    if (!parametric && mRecalculationPending)
    {
        mRecalculationPending = false;
        ModifyGainsForCombinationalGainReduction();
        CalculateNewGEQCoeffs();
    }
    if (parametric && mSafeSwitching)
    {
        SafeSwitchTick();
    }
    if (!mTempBypass)
    {
        return;
    }
    // The count runs from 0 up to NUMBER_OF_FRAMES_FOR_TEMP_BYPASS, and the wet path comes back on
    // the tick after it is reached: with a limit of 3, on the fourth tick.
    if (mTempBypassTicks != NUMBER_OF_FRAMES_FOR_TEMP_BYPASS)
    {
        ++mTempBypassTicks;
        return;
    }
    // While bypassed the wet path stays off; the end is looked at again next tick.
    if (!IsBypassed())
    {
        mTempBypass = false;
        mTempBypassTicks = 0;
        SendTempBypassedToDriver();
    }
}

// ---------------------------------------------------------------- messages

void cGraphicEQUnit::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        // Keeps the current type, whereas the driver's Reset passes true and returns to constant
        // Q.
        LoadDefaults(false);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // With the recall filter on, the recalled settings are ignored. The plain set method above
        // applies them regardless.
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        break;
    }
    if (!HandleParameter(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

// False for a method the unit leaves to the frame.
bool cGraphicEQUnit::HandleParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case kBypassParameter:
        HandleBypass(message);
        return true;
    case kFullSettingsParameter:
        SetGraphic(message);
        return true;
    case kTypeParameter:
        HandleType(message);
        return true;
    case kAllowFullRangeParameter:
        SetAllowFullFreqRange(message);
        return true;
    case kLowPassTypeParameter:
    case kHighPassTypeParameter:
        SetLowOrHighPassType(message, method == kLowPassTypeParameter);
        return true;
    default:
        break;
    }
    // The upper limit is the start of the fader group, so the band index stays within 0 to 27 only
    // while the two groups start no more than kNumberOfBands apart.
    if (method >= kFirstBandFaderAndWordsParameter && method < kFirstFaderParameter)
    {
        HandleBandFaderAndWords(message, UBYTE(method - kFirstBandFaderAndWordsParameter));
        return true;
    }
    if (method >= kFirstFaderParameter && method < kFirstFaderParameter + kNumberOfBands)
    {
        HandleFader(message, UBYTE(method - kFirstFaderParameter));
        return true;
    }
    const UWORD first = ParametricParameter(nPEQBand::BAND_FULL_DATA, 0);
    // The parametric methods lie in groups of one method per band. With 12 bands, first + 29 is
    // group 2, band 5. The frequency range group is left out, so a message for it goes on to
    // cNetObject.
    if (method >= first && method < ParametricParameter(nPEQBand::BAND_FREQUENCY_RANGE, 0))
    {
        const auto group = eParametricParameter((method - first) / kParametricBands);
        const auto band = UBYTE((method - first) % kParametricBands);
        if (group == nPEQBand::BAND_FULL_DATA)
        {
            if (cAudioDriver::HasPayload(message, kBandDataLength, GetName()))
            {
                InformOtherObjects(message);
                SetBandFullData(message, band);
            }
        }
        else
        {
            HandleParametricValue(message, group, band);
        }
        return true;
    }
    return false;
}

void cGraphicEQUnit::HandleBypass(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // A repeated value causes no processor write and does not count as a change, but the message
    // is still passed on below.
    if (bypassed != IsBypassed())
    {
        mChanged = true;
        SetBypass(bypassed);
        SendBypassedToDriver();
    }
    InformOtherObjects(message);
}

void cGraphicEQUnit::SetGraphic(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kFullSettingsLength, GetName()))
    {
        return;
    }
    mChanged = true;
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        // Each band takes 22 bytes, a two-byte fader and five four-byte words, after three leading
        // bytes. Band 1 starts at 25 with its words at 27, and band 27 ends at 618.
        // PackageSettings writes the same layout, so the two must change together.
        const int at = 3 + 22 * band;
        SetFader(band, message.GetDataBufferUWORD(at));
        SetBandWords(band, ReadWords(message, at + 2));
    }
    ReadFullSettingsParametric(message);
    // Bypass is applied before the type, so that the mute in UpdateToTypeAndTempBypass goes by the
    // new bypass state.
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (bypassed != IsBypassed())
    {
        SetBypass(bypassed);
        SendBypassedToDriver();
    }
    const UBYTE type = message.GetDataBufferUBYTE(2);
    if (type != GetType())
    {
        UpdateToTypeAndTempBypass(type);
    }
    SetHighPassType(message.GetDataBufferUBYTE(619));
    SetLowPassType(message.GetDataBufferUBYTE(620));
    // When the type has not changed, nothing above has sent the new words to the processor, so
    // they go out here.
    UpdateGraphic();
    UpdateParametric();
    InformOtherObjects(message);
}

void cGraphicEQUnit::ReadFullSettingsParametric(const cJVNetMessage& message)
{
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        // The space between 621 and 729 is 108 bytes, nine for each of 12 bands. The 18 biquads of
        // 20 bytes that follow end at 1088.
        SetParametricSettings(band, nPEQBand::ReadSettings(message, 621 + nPEQBand::kSettingsLength * band));
    }
    for (UBYTE biquad = 0; biquad < kParametricBiquads; ++biquad)
    {
        SetParametricWords(biquad, ReadWords(message, 729 + 20 * biquad));
    }
}

void cGraphicEQUnit::HandleType(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    // A repeat of the current type must not start another mute, so it is only passed on.
    if (type != GetType())
    {
        mChanged = true;
        UpdateToTypeAndTempBypass(type);
        // The bells' shape depends on the type.
        MarkBoostedOrCutBands();
    }
    InformOtherObjects(message);
}

void cGraphicEQUnit::HandleBandFaderAndWords(cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, 22, GetName()))
    {
        return;
    }
    mChanged = true;
    SetFader(band, message.GetDataBufferUWORD(0));
    // The sender's words are stored and sent as they are, and no recalculation is requested. In
    // the parametric type, SendBandCoeffsToDriver sends the parametric words for the lower bands
    // instead of these.
    SetBandWords(band, ReadWords(message, 2));
    SendBandCoeffsToDriver(band);
    InformWord(UWORD(kFirstFaderParameter + band), GetFader(band));
    InformWords(band);
    InformOtherObjects(message);
}

void cGraphicEQUnit::HandleFader(const cJVNetMessage& message, UBYTE band)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    mChanged = true;
    SetFader(band, message.GetDataBufferUWORD(0));
    // The explicit mark gets this band's words recomputed and its subscribers informed even when
    // the reduced gain comes out unchanged.
    mBandChanged[band] = true;
    mRecalculationPending = true;
}

// ---------------------------------------------------------------- informs

// One message for every inform, kept with room for the largest, so that a tick's informs do not allocate.
cJVNetMessage& cGraphicEQUnit::StartInform(UWORD method)
{
    mInform.SetMinCapacity(kFullSettingsLength);
    // Appending would otherwise continue after the previous inform's data. Each call hands out the
    // same object, so one inform must be filled and passed on before the next is started.
    mInform.SetLength(0);
    mInform.mConnectionId = kNoConnection;
    mInform.mDestination = kNoHandle;
    mInform.mSource = GetHandle();
    mInform.mMethod = method;
    return mInform;
}

void cGraphicEQUnit::InformBandComputed(UBYTE band)
{
    InformFaderAndWords(band);
    InformWords(band);
}

void cGraphicEQUnit::InformFaderAndWords(UBYTE band)
{
    // Skips building the message when nobody listens. The 22 bytes have the layout that
    // HandleBandFaderAndWords reads.
    if (!HasSubscribers(UWORD(kFirstBandFaderAndWordsParameter + band)))
    {
        return;
    }
    cJVNetMessage& inform = StartInform(UWORD(kFirstBandFaderAndWordsParameter + band));
    inform.AppendDataBufferUWORD(GetFader(band));
    AppendWords(inform, GetBandWords(band));
    InformOtherObjects(inform);
}

void cGraphicEQUnit::InformWords(UBYTE band)
{
    if (!HasSubscribers(kBandCoefficientsParameter))
    {
        return;
    }
    cJVNetMessage& inform = StartInform(kBandCoefficientsParameter);
    // All bands share this one method, so the band number leads the words.
    inform.AppendDataBufferUBYTE(band);
    AppendWords(inform, GetBandWords(band));
    InformOtherObjects(inform);
}

void cGraphicEQUnit::InformWord(UWORD method, UWORD value)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage& inform = StartInform(method);
    inform.AppendDataBufferUWORD(value);
    InformOtherObjects(inform);
}

void cGraphicEQUnit::InformFrequencyRange(UBYTE band, UWORD lower, UWORD upper)
{
    cJVNetMessage& inform = StartInform(ParametricParameter(nPEQBand::BAND_FREQUENCY_RANGE, band));
    nPEQBand::AppendFrequencyRange(inform, lower, upper);
    InformOtherObjects(inform);
}

void cGraphicEQUnit::PackageSettings(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    // SetGraphic does not read this byte, but it keeps the type at offset 2 and the bands at 3.
    message.AppendDataBufferUBYTE(1);
    message.AppendDataBufferUBYTE(GetType());
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        message.AppendDataBufferUWORD(GetFader(band));
        AppendWords(message, GetBandWords(band));
    }
    // High-pass comes before low-pass, as SetGraphic reads them at 619 and 620. Both are stored as
    // 32 bits but travel as one byte.
    message.AppendDataBufferUBYTE(UBYTE(GetHighPassType()));
    message.AppendDataBufferUBYTE(UBYTE(GetLowPassType()));
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        nPEQBand::AppendSettings(message, GetParametricSettings(band));
    }
    for (UBYTE biquad = 0; biquad < kParametricBiquads; ++biquad)
    {
        AppendWords(message, GetParametricWords(biquad));
    }
}

void cGraphicEQUnit::InformObjectsOfNewSettings()
{
    cJVNetMessage& inform = StartInform(kFullSettingsParameter);
    PackageSettings(inform);
    InformOtherObjects(inform);
}

void cGraphicEQUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // The answer has its own message, so it cannot overwrite an inform being built in mInform.
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    const UWORD firstRange = ParametricParameter(nPEQBand::BAND_FREQUENCY_RANGE, 0);
    if (sourceMethod == kFullSettingsParameter)
    {
        PackageSettings(answer);
    }
    else if (sourceMethod >= firstRange && sourceMethod < firstRange + kParametricBands)
    {
        const auto band = UBYTE(sourceMethod - firstRange);
        // While the full range is allowed, the shared limits replace the band's own, so a new
        // subscriber learns the range now in force.
        nPEQBand::AppendFrequencyRange(answer, mAllowFullRange ? nPEQBand::kFullRangeLower : GetFrequencyRangesLower(band),
                                       mAllowFullRange ? nPEQBand::kFullRangeUpper : GetFrequencyRangesUpper(band));
    }
    else
    {
        // The base class answers for every other parameter, so the message prepared above is
        // dropped unsent.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
