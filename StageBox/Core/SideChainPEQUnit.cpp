/*
 * Holds the filter's settings and coefficient words in non-volatile storage, works out the words
 * and hands them to the driver. Values are read back from storage at each use, so a setter stores
 * first, and RefreshBand then derives the band's words from what is stored. Full data and statuses
 * bring their own words and skip that calculation. When the band-pass becomes audible, a
 * transition holds the bands at a fixed high frequency until TypeChangeTransition has counted its
 * ticks, and the final words follow. The mChanged mark gathers changes until the owner clears it.
 */
#include "StageBox/Core/SideChainPEQUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/PEQBandDesign.h"
#include "StageBox/Core/PEQWidthTable.h"
#include "StageBox/Core/StoredBytes.h"

#include <cstring>
#include <vector>

namespace
{
using nPEQBand::kDefaultWidth;
constexpr double kBandPassQ = 2.9;
constexpr UWORD kTwoBandLowFrequency = 16791;  // 50 Hz
constexpr UWORD kTwoBandHighFrequency = 56622; // 20 kHz

// The stored pieces after the band-pass frequency, in allocation order, with their bytes per band.
enum eStoredPiece : UBYTE
{
    // The first six must stay together and in this order: GetBand and StoreBand hand over the
    // address of the gains pointer, and the shared code finds the other pieces from there. Moving
    // or inserting a piece also shifts the allocations after it, so settings kept from before
    // would be read from the wrong places.
    STORED_GAINS = 0,
    STORED_FREQUENCIES,
    STORED_WIDTHS,
    STORED_TYPES,
    STORED_Q_TYPES,
    STORED_BAND_BYPASSES,
    STORED_WORDS,
    STORED_EXPLICIT_Q_FLAGS,
    STORED_EXPLICIT_Q,
    NUMBER_OF_STORED_PIECES,
};
// The 20 is five words of 4 bytes and the 8 is a double. The sum is 41 bytes per band, so 82 for
// two bands.
constexpr size_t kPieceBytesPerBand[NUMBER_OF_STORED_PIECES] = {2, 2, 2, 4, 1, 1, 20, 1, 8};
static_assert(STORED_BAND_BYPASSES - STORED_GAINS + 1 == nPEQBand::kStoredBlocks,
              "the settings lie in the shared layout");
// Sentinel, bypassed, band-pass mode, band-pass frequency; the end sentinel follows the pieces.
constexpr size_t kHeadBytes[] = {2, 1, 1, 2};

using nStoredBytes::ReadAt;
using nStoredBytes::WriteAt;
} // namespace

// Where the unit's values lie: in the storage image, or in ordinary memory when the storage gave none.
struct cSideChainPEQUnit::sStored
{
    // Indexed in the order of kHeadBytes: 0 sentinel, 1 bypassed, 2 band-pass mode, 3 band-pass
    // frequency.
    UBYTE* mHead[4] = {};
    UBYTE* mPieces[NUMBER_OF_STORED_PIECES] = {};
    UBYTE* mEndSentinel = nullptr;
    // Empty when the storage gave every piece. Otherwise the pointers above point into it, so it
    // must not be resized once TakeStorage has set them.
    std::vector<UBYTE> mUnkept;
};

cSideChainPEQUnit::cSideChainPEQUnit(UBYTE bands, cSideChainDriverInterface& driver,
                                     cNonVolatileStorageManager& storage, double divisor, double samplePeriod,
                                     double sampleRate, ULONG coefficientScale, bool forceDefaults)
    : mBands(bands), mDriver(driver), mDivisor(divisor), mSamplePeriod(samplePeriod), mSampleRate(sampleRate),
      mScale(coefficientScale), mStored(new sStored())
{
    // Must come first: the settings have no other home, and everything below reads or writes
    // through these pointers.
    TakeStorage(storage);
    const bool correct = storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStored->mHead[0]),
                                                     SENTINEL_BEGINNING,
                                                     reinterpret_cast<UWORD*>(mStored->mEndSentinel), SENTINEL_END,
                                                     "Side chain PEQ");
    // Kept words go out as stored, without a recalculation. The transition state is not stored, so
    // a start begins with none running.
    if (correct && !forceDefaults)
    {
        mTransitionActive = false;
        mTransitionTicks = 0;
        SendAllCoefsToDriver();
    }
    else
    {
        LoadDefaults();
        // Written after the defaults, so on fresh memory a start cut short in between fails the
        // check next time and loads the defaults again.
        WriteAt<UWORD>(mStored->mHead[0], 0, SENTINEL_BEGINNING);
        WriteAt<UWORD>(mStored->mEndSentinel, 0, SENTINEL_END);
    }
    // LoadDefaults sets the mark, but filling the unit at construction does not count as a change.
    mChanged = false;
}

// Defined here because the unique_ptr needs the complete sStored to delete it, and the header only
// declares that type.
cSideChainPEQUnit::~cSideChainPEQUnit() = default;

void cSideChainPEQUnit::TakeStorage(cNonVolatileStorageManager& storage)
{
    sStored& stored = *mStored;
    bool given = true;
    // Starts at 2 for the end sentinel. Two bands come to 2 + 6 + 82 = 90 bytes.
    size_t total = 2;
    for (size_t i = 0; i < 4; ++i)
    {
        stored.mHead[i] = storage.AllocateBBSRAM(kHeadBytes[i]);
        given = given && stored.mHead[i] != nullptr;
        total += kHeadBytes[i];
    }
    for (UBYTE piece = 0; piece < NUMBER_OF_STORED_PIECES; ++piece)
    {
        // The loop goes on after a refusal, so the sequence of requests depends on the number of
        // bands alone.
        stored.mPieces[piece] = storage.AllocateBBSRAM(kPieceBytesPerBand[piece] * mBands);
        given = given && stored.mPieces[piece] != nullptr;
        total += kPieceBytesPerBand[piece] * mBands;
    }
    stored.mEndSentinel = storage.AllocateBBSRAM(2);
    // One refused piece sends the whole unit to ordinary memory, including the pieces that were
    // given, so the values are not split between kept and lost ones.
    if (given && stored.mEndSentinel != nullptr)
    {
        return;
    }
    DEBUG_ERR_TRACE("No storage for a side chain PEQ: its settings are not kept");
    stored.mUnkept.assign(total, 0);
    // Hands out the block in the order of the allocations, packed without padding. With one band
    // the explicit Q therefore starts at byte 39, an odd offset.
    UBYTE* next = stored.mUnkept.data();
    for (size_t i = 0; i < 4; ++i)
    {
        stored.mHead[i] = next;
        next += kHeadBytes[i];
    }
    for (UBYTE piece = 0; piece < NUMBER_OF_STORED_PIECES; ++piece)
    {
        stored.mPieces[piece] = next;
        next += kPieceBytesPerBand[piece] * mBands;
    }
    // Here next has passed the head and the pieces, 88 bytes for two bands, and the last 2 bytes
    // of the block remain.
    stored.mEndSentinel = next;
}

// ---------------------------------------------------------------- stored values

bool cSideChainPEQUnit::IsBypassed() const
{
    return *mStored->mHead[1] != 0;
}
bool cSideChainPEQUnit::IsBandPass() const
{
    return *mStored->mHead[2] != 0;
}
UWORD cSideChainPEQUnit::GetBandPassFreq() const
{
    return ReadAt<UWORD>(mStored->mHead[3], 0);
}

sSideChainBand cSideChainPEQUnit::GetBand(UBYTE band) const
{
    // Builds a copy: changing it has no effect until StoreBand writes it back. The words lie five
    // to a band, so word 2 of band 1 is at index 7. The band is not checked here, so it must be
    // below mBands.
    const sStored& s = *mStored;
    sSideChainBand data{};
    static_cast<nPEQBand::sSettings&>(data) = nPEQBand::ReadStored(&s.mPieces[STORED_GAINS], band);
    for (size_t word = 0; word < 5; ++word)
    {
        data.mWords[word] = ReadAt<ULONG>(s.mPieces[STORED_WORDS], size_t(band) * 5 + word);
    }
    return data;
}

void cSideChainPEQUnit::StoreBand(UBYTE band, const sSideChainBand& data)
{
    // Leaves mChanged and the explicit Q alone; callers deal with both.
    sStored& s = *mStored;
    nPEQBand::WriteStored(&s.mPieces[STORED_GAINS], band, data);
    SetWords(band, data.mWords);
}

void cSideChainPEQUnit::SetWords(UBYTE band, const ULONG (&words)[5])
{
    for (size_t word = 0; word < 5; ++word)
    {
        WriteAt<ULONG>(mStored->mPieces[STORED_WORDS], size_t(band) * 5 + word, words[word]);
    }
}

void cSideChainPEQUnit::ClearExplicitQ(UBYTE band)
{
    // With the flag down, the next RefreshBand takes the band's Q from its width index again.
    mStored->mPieces[STORED_EXPLICIT_Q_FLAGS][band] = 0;
    WriteAt<double>(mStored->mPieces[STORED_EXPLICIT_Q], band, 0.0);
}

bool cSideChainPEQUnit::StoreBypassed(bool bypassed)
{
    // Reports and marks real changes only. Recalculating is left to the caller, so that several
    // values can be stored before one refresh.
    if (bypassed == IsBypassed())
    {
        return false;
    }
    mChanged = true;
    *mStored->mHead[1] = BoolToUBYTE(bypassed);
    return true;
}

bool cSideChainPEQUnit::StoreBandPass(bool bandPass)
{
    if (bandPass == IsBandPass())
    {
        return false;
    }
    mChanged = true;
    *mStored->mHead[2] = BoolToUBYTE(bandPass);
    return true;
}

// ---------------------------------------------------------------- coefficients

bool cSideChainPEQUnit::CalculateFlatResponseCoeffs(UBYTE band, double frequency, double (&c)[5]) const
{
    const ULONG type = GetBand(band).mType;
    switch (type)
    {
    case nPEQ::LPASS:
    case nPEQ::HPASS:
    case nPEQ::LOW_CONTOUR:
    case nPEQ::HIGH_CONTOUR:
        // A bell of 0 dB passes the signal unaltered, so a bypassed band still runs its biquad,
        // only with a flat response.
        cBiquadFunctions::Bell(0.0, frequency, kDefaultWidth, mDivisor, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
        return true;
    default:
        DEBUG_ERR_TRACE("Unknown filter type: %d", int(type));
        return false;
    }
}

bool cSideChainPEQUnit::CalculateCoeffs(UBYTE band, double gain, double frequency, double q, double (&c)[5]) const
{
    const sSideChainBand data = GetBand(band);
    // A detector's filter has no high shelf and no notch.
    if (data.mType == nPEQ::HFSHELF || data.mType == nPEQ::NOTCH)
    {
        DEBUG_ERR_TRACE("Unknown filter type: %d", int(data.mType));
        return false;
    }
    // The type and Q type come from storage, while gain, frequency and Q are the caller's.
    const nPEQBand::sDesign design{mDivisor, mSamplePeriod, mSampleRate};
    return nPEQBand::DesignCoefficients(design, data.mType, data.mQType, gain, frequency, q, c);
}

void cSideChainPEQUnit::RefreshBand(UBYTE band, bool useDefaultWidth)
{
    // Picks the band's filter in a fixed order: band-pass mode, then either bypass, then the
    // band's own design. In band-pass mode the band's own settings do not enter, so the bands all
    // get the same words. The result is only stored; sending is a separate step.
    const sSideChainBand data = GetBand(band);
    // A fixed filter's explicit Q of 0 (its shelves and passes take none) would make a bell of no
    // width, all zero words, once the band becomes a bell: such a band takes its width index.
    const double explicitQ = ReadAt<double>(mStored->mPieces[STORED_EXPLICIT_Q], band);
    const bool useExplicitQ = mStored->mPieces[STORED_EXPLICIT_Q_FLAGS][band] != 0 && explicitQ > 0.0;
    // LoadDefaults asks for kDefaultWidth directly; other refreshes look the stored index up in
    // the width table.
    const double q = useExplicitQ ? explicitQ
                                  : (useDefaultWidth ? kDefaultWidth : PEQWidthOfIndex(data.mWidthIndex));
    double c[5] = {};
    bool computed = true;
    if (IsBandPass())
    {
        // Tested before the bypass, so while a transition runs the bands hold the band-pass at 12
        // kHz whatever the bypass says.
        if (mTransitionActive)
        {
            cBiquadFunctions::BandPass1_3_Octave(kBandPassQ, UWORDToFreq(kTransitionFrequency), mSamplePeriod, c[0],
                                                 c[1], c[2], c[3], c[4]);
        }
        else if (IsBypassed())
        {
            cBiquadFunctions::Bell(0.0, UWORDToFreq(GetBandPassFreq()), kDefaultWidth, mDivisor, mSamplePeriod, c[0],
                                   c[1], c[2], c[3], c[4]);
        }
        else
        {
            cBiquadFunctions::BandPass1_3_Octave(kBandPassQ, UWORDToFreq(GetBandPassFreq()), mSamplePeriod, c[0],
                                                 c[1], c[2], c[3], c[4]);
        }
    }
    else if (IsBypassed() || data.mBypass)
    {
        computed = CalculateFlatResponseCoeffs(band, UWORDToFreq(data.mFrequency), c);
    }
    else
    {
        // The gain is stored in 1/256 steps: 1536 gives 6.0 and -128 gives -0.5.
        computed = CalculateCoeffs(band, data.mGain / 256.0, UWORDToFreq(data.mFrequency), q, c);
    }
    // A type without a design keeps the words it had rather than sending a made-up filter.
    if (!computed)
    {
        return;
    }
    ULONG words[5];
    for (size_t i = 0; i < 5; ++i)
    {
        words[i] = ULONG(CoefficientToWord(c[i], mScale));
    }
    // Kept in storage along with the settings, which lets a restart send them without designing
    // the filter again.
    SetWords(band, words);
}

void cSideChainPEQUnit::SendBandCoeffsToDriver(UBYTE band)
{
    // Sends what is stored, so after a changed setting RefreshBand has to run first.
    const sSideChainBand data = GetBand(band);
    mDriver.UpdateCoefficients(band, data.mWords[0], data.mWords[1], data.mWords[2], data.mWords[3],
                               data.mWords[4]);
}

void cSideChainPEQUnit::SendAllCoefsToDriver()
{
    // The driver already holds the transition's words, and sending the stored ones now could cut
    // the move short. The last tick sends the final words. RefreshAndSend does not pass through
    // this check, which is how the transition's own words get out.
    if (mTransitionActive)
    {
        return;
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        SendBandCoeffsToDriver(band);
    }
}

void cSideChainPEQUnit::RefreshAndSend(UBYTE band)
{
    RefreshBand(band, false);
    SendBandCoeffsToDriver(band);
}

void cSideChainPEQUnit::RefreshAndSendAll()
{
    for (UBYTE band = 0; band < mBands; ++band)
    {
        RefreshAndSend(band);
    }
}

// ---------------------------------------------------------------- operations

void cSideChainPEQUnit::LoadDefaults()
{
    // Set without a comparison, so loading defaults over defaults also counts as a change. A
    // filter of fewer than three bands starts out bypassed, with the band-pass off.
    mChanged = true;
    *mStored->mHead[1] = BoolToUBYTE(mBands < 3);
    *mStored->mHead[2] = 0;
    WriteAt<UWORD>(mStored->mHead[3], 0, kDefaultBandPassFrequency);
    // A running transition must end before the send at the bottom, which would otherwise send
    // nothing.
    mTransitionActive = false;
    mTransitionTicks = 0;
    for (UBYTE band = 0; band < mBands; ++band)
    {
        // Starts from the stored band, because with a number of bands other than two the type and
        // frequency are not set below and stay as they were.
        sSideChainBand data = GetBand(band);
        data.mGain = 0;
        data.mWidthIndex = kDefaultWidthIndex;
        data.mQType = 0;
        data.mBypass = false;
        if (mBands == 2)
        {
            // Together the two bands let through 50 Hz to 20 kHz once the bypass is taken off.
            data.mType = band == 0 ? nPEQ::HPASS : nPEQ::LPASS;
            data.mFrequency = band == 0 ? kTwoBandLowFrequency : kTwoBandHighFrequency;
        }
        else
        {
            DEBUG_ERR_TRACE("Unknown number of bands");
        }
        StoreBand(band, data);
        ClearExplicitQ(band);
        // Comes after both stores because it reads the band and the explicit Q flag back from
        // storage.
        RefreshBand(band, true);
    }
    SendAllCoefsToDriver();
}

bool cSideChainPEQUnit::SetBypassed(bool bypassed)
{
    if (!StoreBypassed(bypassed))
    {
        return false;
    }
    // Taking the bypass off makes a band-pass audible, so it starts with the transition. The flag
    // has to be set before the refresh, which chooses the words by it.
    if (!bypassed && IsBandPass())
    {
        mTransitionActive = true;
    }
    RefreshAndSendAll();
    return true;
}

bool cSideChainPEQUnit::SetBandPass(bool bandPass)
{
    if (!StoreBandPass(bandPass))
    {
        return false;
    }
    // The same rule seen from the other side: under bypass the band-pass is not heard, so it needs
    // no transition.
    if (bandPass && !IsBypassed())
    {
        mTransitionActive = true;
    }
    RefreshAndSendAll();
    return true;
}

bool cSideChainPEQUnit::SetBandPassFreq(UWORD frequency)
{
    if (frequency == GetBandPassFreq())
    {
        return false;
    }
    mChanged = true;
    WriteAt<UWORD>(mStored->mHead[3], 0, frequency);
    // With the band-pass off the frequency enters no coefficient, so it is kept for later and
    // nothing is recalculated. The false here means no words changed, although mChanged is set.
    if (!IsBandPass())
    {
        return false;
    }
    // During a transition this sends the 12 kHz words again; the new frequency is heard after the
    // last tick.
    RefreshAndSendAll();
    return true;
}

bool cSideChainPEQUnit::SetBandValue(nPEQBand::eBandParameter parameter, UBYTE band, ULONG value)
{
    if (band >= mBands)
    {
        return false;
    }
    sSideChainBand data = GetBand(band);
    // An equal value stops here, so it causes neither a recalculation nor an inform by the owner.
    if (nPEQBand::GetValue(data, parameter) == value)
    {
        return false;
    }
    nPEQBand::SetValue(data, parameter, value);
    StoreBand(band, data);
    // A width given by index replaces a Q set directly.
    if (parameter == nPEQBand::BAND_WIDTH)
    {
        // Must precede the refresh below, which would otherwise still use the old Q.
        ClearExplicitQ(band);
    }
    mChanged = true;
    RefreshAndSend(band);
    return true;
}

bool cSideChainPEQUnit::SetBandGain(UBYTE band, SWORD gain)
{
    // The step through UWORD keeps the sign from spreading into the upper half: -256 becomes 65280
    // and not 4294967040.
    return SetBandValue(nPEQBand::BAND_GAIN, band, ULONG(UWORD(gain)));
}

bool cSideChainPEQUnit::SetBandFrequency(UBYTE band, UWORD frequency)
{
    return SetBandValue(nPEQBand::BAND_FREQUENCY, band, frequency);
}

bool cSideChainPEQUnit::SetBandWidthIndex(UBYTE band, UWORD width)
{
    return SetBandValue(nPEQBand::BAND_WIDTH, band, width);
}

bool cSideChainPEQUnit::SetBandType(UBYTE band, ULONG type)
{
    return SetBandValue(nPEQBand::BAND_TYPE, band, type);
}

bool cSideChainPEQUnit::SetBandQType(UBYTE band, UBYTE qType)
{
    return SetBandValue(nPEQBand::BAND_Q_TYPE, band, qType);
}

bool cSideChainPEQUnit::SetBandBypass(UBYTE band, bool bypass)
{
    return SetBandValue(nPEQBand::BAND_BYPASS, band, bypass ? 1 : 0);
}

void cSideChainPEQUnit::SetBandFullData(UBYTE band, const sSideChainBand& data, bool send)
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("Band out of range: %d", int(band));
        return;
    }
    // The words are stored as given and not checked against the settings, so the caller must
    // supply a matching set.
    StoreBand(band, data);
    ClearExplicitQ(band);
    mChanged = true;
    // During a transition the words are only stored, since the driver must keep the transition's
    // words until the last tick.
    if (send && !mTransitionActive)
    {
        SendBandCoeffsToDriver(band);
    }
}

bool cSideChainPEQUnit::UpdateBandFullData(UBYTE band, const sSideChainBand& data)
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("Band out of range: %d", int(band));
        return false;
    }
    const sSideChainBand old = GetBand(band);
    // The settings' comparison comes from the base struct and does not see the words, so these are
    // compared separately.
    const bool differs = old != data || memcmp(old.mWords, data.mWords, sizeof(old.mWords)) != 0;
    // A status brings a width index and no Q, so an explicit Q goes even if nothing else differs.
    // That alone does not set mChanged. Nothing is sent here either; the caller does it after the
    // last band.
    ClearExplicitQ(band);
    if (differs)
    {
        StoreBand(band, data);
        mChanged = true;
    }
    return differs;
}

bool cSideChainPEQUnit::ApplyParametricData(bool bypassed, bool bandPass, UWORD frequency, bool& refreshed)
{
    refreshed = false;
    const bool bypassChanged = StoreBypassed(bypassed);
    const bool bandPassChanged = StoreBandPass(bandPass);
    // The band-pass becomes audible only if it is still on once both are stored: turning the bypass
    // off and the band-pass off in one call starts no transition.
    const bool audible = (bypassChanged && !bypassed && bandPass) || (bandPassChanged && bandPass && !bypassed);
    if (audible)
    {
        mTransitionActive = true;
        RefreshAndSendAll();
        refreshed = true;
    }
    bool changed = bypassChanged || bandPassChanged;
    // Storing the frequency after the refresh above does no harm: the transition's words do not
    // use it, and the last tick reads the new value. Without a transition nothing has been
    // recalculated, which the caller learns from refreshed.
    if (frequency != GetBandPassFreq())
    {
        changed = true;
        mChanged = true;
        WriteAt<UWORD>(mStored->mHead[3], 0, frequency);
    }
    return changed;
}

bool cSideChainPEQUnit::PartialSetParametricData(bool bypassed, bool bandPass, UWORD frequency)
{
    // For callers that bring the bands' words themselves and send them afterwards with
    // SendAllCoefsToDriver.
    bool refreshed = false;
    return ApplyParametricData(bypassed, bandPass, frequency, refreshed);
}

void cSideChainPEQUnit::CompleteParametricData(bool bypassed, bool bandPass, UWORD frequency)
{
    bool refreshed = false;
    ApplyParametricData(bypassed, bandPass, frequency, refreshed);
    // For callers that bring no words: the bands are recalculated and sent even if none of the
    // three values changed. A transition start has already done so and is not repeated.
    if (!refreshed)
    {
        RefreshAndSendAll();
    }
}

void cSideChainPEQUnit::SetBandDataWithQ(UBYTE band, SWORD gain, UWORD frequency, double q, ULONG type,
                                         UBYTE qType, bool bypass)
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("Band out of range: %d", int(band));
        return;
    }
    sSideChainBand data = GetBand(band);
    const bool explicitQ = mStored->mPieces[STORED_EXPLICIT_Q_FLAGS][band] != 0;
    const double oldQ = ReadAt<double>(mStored->mPieces[STORED_EXPLICIT_Q], band);
    // A band that took its Q from the width index counts as different even if the other values
    // agree.
    const bool differs = data.mGain != gain || data.mFrequency != frequency || !explicitQ || oldQ != q ||
                         data.mType != type || data.mQType != qType || data.mBypass != bypass;
    data.mGain = gain;
    data.mFrequency = frequency;
    data.mType = type;
    data.mQType = qType;
    data.mBypass = bypass;
    // The explicit Q takes the place of the index. A q of 0 is stored too, but RefreshBand accepts
    // only a Q above 0 and then falls back on this index.
    data.mWidthIndex = 0;
    StoreBand(band, data);
    mStored->mPieces[STORED_EXPLICIT_Q_FLAGS][band] = 1;
    // Nothing is recalculated or sent here, so a refresh such as CompleteParametricData has to
    // follow before the new values are heard.
    WriteAt<double>(mStored->mPieces[STORED_EXPLICIT_Q], band, q);
    if (differs)
    {
        mChanged = true;
    }
}

void cSideChainPEQUnit::SetTransitionChange(bool start)
{
    mTransitionActive = start;
    if (!start)
    {
        // Cleared on stopping so that the next transition counts from 0 again.
        mTransitionTicks = 0;
    }
    RefreshAndSendAll();
}

void cSideChainPEQUnit::TypeChangeTransition()
{
    if (!mTransitionActive)
    {
        return;
    }
    // With a last tick of 2, the first call after a start counts to 1, the second to 2, and the
    // third ends the transition.
    if (mTransitionTicks == kTransitionLastTick)
    {
        // Must be cleared before the refresh, or RefreshBand would work out the 12 kHz words once
        // more.
        mTransitionActive = false;
        mTransitionTicks = 0;
        RefreshAndSendAll();
        return;
    }
    ++mTransitionTicks;
}

// ---------------------------------------------------------------- records

void cSideChainPEQUnit::AppendBandRecord(cJVNetMessage& message, UBYTE band) const
{
    const sSideChainBand data = GetBand(band);
    nPEQBand::AppendSettings(message, data);
    for (ULONG word : data.mWords)
    {
        message.AppendDataBufferULONG(word);
    }
}

sSideChainBand cSideChainPEQUnit::ReadBandRecord(const cJVNetMessage& message, int offset)
{
    sSideChainBand data{};
    static_cast<nPEQBand::sSettings&>(data) = nPEQBand::ReadSettings(message, offset);
    for (int word = 0; word < 5; ++word)
    {
        // The words follow the settings, 4 bytes apart. The length is not checked here; the caller
        // must have made sure of 29 bytes from offset.
        data.mWords[word] = message.GetDataBufferULONG(offset + nPEQBand::kSettingsLength + 4 * word);
    }
    return data;
}

void cSideChainPEQUnit::AppendStatusBand(cJVNetMessage& message, UBYTE band) const
{
    // The order is the reverse of AppendBandRecord, so the two 29-byte forms cannot be swapped
    // although their lengths agree.
    const sSideChainBand data = GetBand(band);
    for (ULONG word : data.mWords)
    {
        message.AppendDataBufferULONG(word);
    }
    nPEQBand::AppendStatusSettings(message, data);
}

sSideChainBand cSideChainPEQUnit::ReadStatusBand(const cJVNetMessage& message, int offset)
{
    sSideChainBand data{};
    for (int word = 0; word < 5; ++word)
    {
        data.mWords[word] = message.GetDataBufferULONG(offset + 4 * word);
    }
    // The settings come after the five words. In a status, band 1 starts at 1 + 29 = 30, so its
    // settings start at 50.
    static_cast<nPEQBand::sSettings&>(data) = nPEQBand::ReadStatusSettings(message, offset + 20);
    return data;
}

void cSideChainPEQUnit::PackageFullData(cJVNetMessage& message) const
{
    // Readers count their offsets from 0, so data already in the message must go first. Two bands
    // give 62 bytes.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsBandPass()));
    message.AppendDataBufferUWORD(GetBandPassFreq());
    for (UBYTE band = 0; band < mBands; ++band)
    {
        AppendBandRecord(message, band);
    }
}

void cSideChainPEQUnit::ReadFullData(const cJVNetMessage& message, bool forceBypass)
{
    const bool bypassed = forceBypass || UBYTEToBool(message.GetDataBufferUBYTE(0));
    // May start a transition and send its words. The bands' own words then replace the stored ones
    // below without disturbing what the driver holds.
    PartialSetParametricData(bypassed, UBYTEToBool(message.GetDataBufferUBYTE(1)), message.GetDataBufferUWORD(2));
    for (UBYTE band = 0; band < mBands; ++band)
    {
        // Band 0 is read at byte 4 and band 1 at byte 33. Sending is held back so that the bands
        // go out together afterwards.
        SetBandFullData(band, ReadBandRecord(message, 4 + kBandRecordLength * band), false);
    }
    // Sends nothing if a transition is running; its last tick then recalculates the words from the
    // settings just stored.
    SendAllCoefsToDriver();
}
