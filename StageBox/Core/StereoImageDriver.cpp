/*
 * Turns a stereo width and mode into the two gain words that mix one input with its partner. Gains
 * in 1/256 dB are tabulated by width, and a mode table says which of them, with which sign, feeds
 * each side of the pair. SetStereoImage picks this side's half of the mode's row, has each gain
 * converted to a coefficient word and writes both words to the input processor. The remaining
 * methods pass resets, recall filtering and stereo changes on to the model object that the
 * constructor creates.
 */
#include "StageBox/Core/StereoImageDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/StereoImage.h"

#include <cmath>

namespace
{
// Widths run from 0 to the maximum inclusive, hence the extra entry.
constexpr size_t kNumberOfWidths = nStereoImage::kMaximumWidth + 1;
constexpr double kPi = 3.14159265358979323846;
constexpr SWORD kSideFloor = -18432; // -72 dB
constexpr SWORD kMonoGain = -1541;   // -6.02 dB, half of each input

struct sGainTables
{
    SWORD mDirect[kNumberOfWidths];
    SWORD mCross[kNumberOfWidths];
    SWORD mSide[kNumberOfWidths];
};

// Built once, on first use; constant afterwards.
const sGainTables& Tables()
{
    static const sGainTables tables = [] {
        sGainTables built{};
        for (size_t w = 0; w < kNumberOfWidths; ++w)
        {
            // s rises from 0 to 1 over the widths, and the linear gains (1+s)/2 and (1-s)/2 add up
            // to 1, so a signal common to both inputs keeps its level at any width. Width 0 gives
            // -1541 for both, an equal mix; width 50 gives -352 direct and -4271 cross; width 100
            // gives 0 direct. The divisor 200 assumes a maximum width of 100.
            const double s = std::sin(double(w) * kPi / 200.0);
            built.mDirect[w] = SWORD(std::trunc(256.0 * 20.0 * std::log10((1.0 + s) / 2.0)));
            // At full width 1 - s is 0 and its logarithm is minus infinity, which no SWORD can
            // hold, so the last entry is set to off instead.
            built.mCross[w] = w < nStereoImage::kMaximumWidth
                                  ? SWORD(std::trunc(256.0 * 20.0 * std::log10((1.0 - s) / 2.0)))
                                  : kGainOff;
            // Linear in dB from the floor at width 1 to 0 at width 100: width 50 gives -18432 x 50
            // / 99, cut to -9309. Width 0 is fully off and not part of the slope.
            built.mSide[w] = w == 0 ? kGainOff : SWORD(std::trunc(kSideFloor * double(100 - w) / 99.0));
        }
        return built;
    }();
    return tables;
}

// Where a gain of the mode table comes from.
enum eSource : UBYTE
{
    SOURCE_DIRECT,
    SOURCE_CROSS,
    SOURCE_SIDE,
    SOURCE_MONO,
    SOURCE_UNITY,
    SOURCE_OFF,
};

struct sGain
{
    eSource mSource;
    bool mInverted;
};

// One driver uses only its own side's half of a row. In mid-side the first output is mid + S x
// side and the second is mid - S x side, which is why the second's own gain is the inverted one.
// Rows are found by mode number, so they must stay in the order of the mode constants.
struct sModeRow
{
    sGain mFirstOwn;
    sGain mFirstPartner;
    sGain mSecondOwn;
    sGain mSecondPartner;
};

constexpr sGain D{SOURCE_DIRECT, false}, nD{SOURCE_DIRECT, true};
constexpr sGain C{SOURCE_CROSS, false}, nC{SOURCE_CROSS, true};
constexpr sGain S{SOURCE_SIDE, false}, nS{SOURCE_SIDE, true};
constexpr sGain M{SOURCE_MONO, false}, U{SOURCE_UNITY, false}, O{SOURCE_OFF, false};

// Each channel's output is own x its input + partner x the other channel's input.
constexpr sModeRow kModes[nStereoImage::NUMBER_OF_STEREO_IMAGE_MODES] = {
    {D, C, D, C},   // left-right
    {C, D, C, D},   // right-left
    {nD, C, D, nC}, // left-invert-right
    {C, nD, nC, D}, // right-invert-left
    {M, M, M, M},   // mono
    {U, O, O, U},   // left-left
    {O, U, U, O},   // right-right
    {U, S, nS, U},  // mid-side: the first input is the mid, the second the side
};

// Only the direct, cross and side sources depend on the width; unity is 0 because the gains are in
// dB.
SWORD GainOf(eSource source, UWORD width)
{
    switch (source)
    {
    case SOURCE_DIRECT:
        return cStereoImageDriver::DirectGain(width);
    case SOURCE_CROSS:
        return cStereoImageDriver::CrossGain(width);
    case SOURCE_SIDE:
        return cStereoImageDriver::SideGain(width);
    case SOURCE_MONO:
        return kMonoGain;
    case SOURCE_UNITY:
        return 0;
    case SOURCE_OFF:
        break;
    }
    return kGainOff;
}

// A dB gain cannot carry a sign, so the inversion goes to the lookup as an argument of its own.
ULONG WordOf(const sGain& gain, UWORD width)
{
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(GainOf(gain.mSource, width), gain.mInverted ? 1 : 0, 0));
}
} // namespace

cStereoImageDriver::cStereoImageDriver(const char* name, bool firstOfPair, cNonVolatileStorageManager& storage,
                                       UBYTE input, cFPGAInputProc* processor, unsigned inputCoefficientAddress,
                                       unsigned stereoContributionAddress)
    : mFirstOfPair(firstOfPair)
    , mProcessor(processor)
    , mInputCoefficientAddress(inputCoefficientAddress)
    , mStereoContributionAddress(stereoContributionAddress)
{
    // The model object gets a pointer back to this driver, whose side, processor and addresses are
    // already set by the initialiser list.
    mAudioObject = new cStereoImage(name, this, input, storage);
}

cStereoImageDriver::~cStereoImageDriver()
{
    DestroyAudioObject();
}

void cStereoImageDriver::Reset()
{
    cProcessingCallRecorder::Record(GetStereoImage()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetStereoImage()->LoadDefaults();
}

void cStereoImageDriver::SetRecallFilter(bool filtered)
{
    GetStereoImage()->mRecallFilter = filtered;
}

void cStereoImageDriver::NewInputStereoConfiguration()
{
    cProcessingCallRecorder::Record(GetStereoImage()->GetName(), PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION);
    GetStereoImage()->NewInputStereoConfiguration();
}

void cStereoImageDriver::SetIsStereo(bool stereo)
{
    GetStereoImage()->SetIsStereo(stereo);
}

SWORD cStereoImageDriver::DirectGain(UWORD width)
{
    // Callers may come here without going through SetStereoImage, so a width above the maximum
    // reads the last entry instead of running past the table.
    return Tables().mDirect[width < kNumberOfWidths ? width : nStereoImage::kMaximumWidth];
}

SWORD cStereoImageDriver::CrossGain(UWORD width)
{
    return Tables().mCross[width < kNumberOfWidths ? width : nStereoImage::kMaximumWidth];
}

SWORD cStereoImageDriver::SideGain(UWORD width)
{
    return Tables().mSide[width < kNumberOfWidths ? width : nStereoImage::kMaximumWidth];
}

void cStereoImageDriver::SetStereoImage(UWORD width, UBYTE mode)
{
    if (width > nStereoImage::kMaximumWidth)
    {
        DEBUG_ERR_TRACE("Width is %d, max allowed is %d", int(width), int(nStereoImage::kMaximumWidth));
        width = nStereoImage::kMaximumWidth;
    }
    // Both words start at 0 and stay so for an unknown mode; they are still written, so the
    // previous mix does not go on sounding.
    ULONG own = 0;
    ULONG partner = 0;
    if (mode >= nStereoImage::NUMBER_OF_STEREO_IMAGE_MODES)
    {
        DEBUG_ERR_TRACE("Invalid stereo image mode %d", int(mode));
    }
    else
    {
        const sModeRow& row = kModes[mode];
        own = WordOf(mFirstOfPair ? row.mFirstOwn : row.mSecondOwn, width);
        partner = WordOf(mFirstOfPair ? row.mFirstPartner : row.mSecondPartner, width);
    }
    // Tested only after the checks above, so a bad width or mode is traced even without a
    // processor.
    if (mProcessor == nullptr)
    {
        return;
    }
    mProcessor->WriteCoefficientMemory(UWORD(mInputCoefficientAddress), own);
    mProcessor->WriteCoefficientMemory(UWORD(mStereoContributionAddress), partner);
}

cStereoImage* cStereoImageDriver::GetStereoImage() const
{
    // The cast holds because the constructor stores a cStereoImage in mAudioObject.
    return static_cast<cStereoImage*>(mAudioObject);
}
