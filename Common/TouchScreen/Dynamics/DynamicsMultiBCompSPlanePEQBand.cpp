/*
 * Turns a slope mode and a crossover frequency code into the coefficients of one analogue filter
 * section. Each mode has one shared table entry that gives the filter type for a section's
 * position, and the coefficient constructor picks its formula by that type. SetFreq only raises a
 * flag; UpdateSPlaneStruct does the work later and passes the need on through the response flag.
 * The response array is allocated here but filled by the graph.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompSPlanePEQBand.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr eZezovuBiquadType L1 = ZEZOVU_BIQUAD_LOW_PASS_1;
constexpr eZezovuBiquadType L2 = ZEZOVU_BIQUAD_LOW_PASS_2;
constexpr eZezovuBiquadType H1 = ZEZOVU_BIQUAD_HIGH_PASS_1;
constexpr eZezovuBiquadType H2 = ZEZOVU_BIQUAD_HIGH_PASS_2;
constexpr eZezovuBiquadType P = ZEZOVU_BIQUAD_PASS;

// The two filters of a pair are multiplied. At 6 dB per octave one first-order filter does the
// work and P fills the other place with a gain of 1; 18 is made of 6 + 12 and 24 of 12 + 12.
constexpr eZezovuBiquadType kSlope6Types[sDynamicsMBCompSlopeMode::kNumberOfSections] = {L1, P, H1, P, L1, P,
                                                                                         H1, P, L1, P, H1, P};
constexpr eZezovuBiquadType kSlope18Types[sDynamicsMBCompSlopeMode::kNumberOfSections] = {L1, L2, H1, H2, L1, L2,
                                                                                          H1, H2, L1, L2, H1, H2};
constexpr eZezovuBiquadType kSlope24Types[sDynamicsMBCompSlopeMode::kNumberOfSections] = {L2, L2, H2, H2, L2, L2,
                                                                                          H2, H2, L2, L2, H2, H2};

// Built on the first call and kept until the program ends, so the references that GetStruct
// returns stay valid.
const sDynamicsMBCompSlopeMode& Slope6()
{
    static const sDynamicsMBCompSlopeMode mode(ZEZOVU_MBC_SLOPE_6, QStringLiteral("Slope 6"), kSlope6Types);
    return mode;
}
const sDynamicsMBCompSlopeMode& Slope18()
{
    static const sDynamicsMBCompSlopeMode mode(ZEZOVU_MBC_SLOPE_18, QStringLiteral("Slope 18"), kSlope18Types);
    return mode;
}
const sDynamicsMBCompSlopeMode& Slope24()
{
    static const sDynamicsMBCompSlopeMode mode(ZEZOVU_MBC_SLOPE_24, QStringLiteral("Slope 24"), kSlope24Types);
    return mode;
}
} // namespace

sDynamicsMBCompSlopeMode::sDynamicsMBCompSlopeMode(eZezovuMBCompSlopeMode mode, QString name,
                                                   const eZezovuBiquadType* types)
    : mSlopeMode(mode), mName(std::move(name))
{
    std::copy(types, types + kNumberOfSections, mBiquadTypes);
}

const sDynamicsMBCompSlopeMode& sDynamicsMBCompSlopeMode::GetStruct(eZezovuMBCompSlopeMode mode)
{
    switch (mode)
    {
    case ZEZOVU_MBC_SLOPE_6:
        return Slope6();
    case ZEZOVU_MBC_SLOPE_18:
        return Slope18();
    case ZEZOVU_MBC_SLOPE_24:
        return Slope24();
    }
    DEBUG_ERR_TRACE("Unhandled eZezovuMBCompSlopeMode: %d", int(mode));
    return Slope6();
}

sDynamicsMBCompSPlaneStruct::sDynamicsMBCompSPlaneStruct(const cDynamicsMultiBCompSPlanePEQBand* section,
                                                         const sDynamicsMBCompSlopeMode* mode)
{
    const double w0 = kTwoPi * UWORDToFreq(section->GetFreq());
    // The factor of s, equal to w0 / Q. Two equal sections with Q = 0.707 give the 24 dB slope a
    // gain of 0.5, or -6 dB, at the crossover. With Q = 1 the second-order section and its
    // first-order partner form a third-order Butterworth filter, -3 dB there.
    const double e = mode->mSlopeMode == ZEZOVU_MBC_SLOPE_24 ? kSqrt2 * w0 : w0;
    const UBYTE index = section->GetSectionIndex();
    // A position past the table becomes type 0, which has no case below and so ends up flat.
    const int type = index < sDynamicsMBCompSlopeMode::kNumberOfSections ? int(mode->mBiquadTypes[index]) : 0;
    const auto set = [this](double a2, double a1, double a0, double b2, double b1, double b0)
    {
        mA2 = a2;
        mA1 = a1;
        mA0 = a0;
        mB2 = b2;
        mB1 = b1;
        mB0 = b0;
    };
    switch (type)
    {
    case ZEZOVU_BIQUAD_HIGH_PASS_2:
        set(1, 0, 0, 1, e, w0 * w0);
        break;
    case ZEZOVU_BIQUAD_PASS:
        set(1, w0, 1, 1, w0, 1);
        break;
    case ZEZOVU_BIQUAD_HIGH_PASS_1:
        set(0, 1, 0, 0, 1, w0);
        break;
    case ZEZOVU_BIQUAD_LOW_PASS_1:
        set(0, 0, w0, 0, 1, w0);
        break;
    case ZEZOVU_BIQUAD_LOW_PASS_2:
        set(0, 0, w0 * w0, 1, e, w0 * w0);
        break;
    default:
        set(1, 1, 1, 1, 1, 1);
        break;
    }
}

cDynamicsMultiBCompSPlanePEQBand::cDynamicsMultiBCompSPlanePEQBand(UBYTE sectionIndex, UBYTE band)
    : mSectionIndex(sectionIndex), mMBCBand(band)
{
}

cDynamicsMultiBCompSPlanePEQBand::~cDynamicsMultiBCompSPlanePEQBand() = default;

void cDynamicsMultiBCompSPlanePEQBand::SetPixelWidth(UWORD width)
{
    mFunction.reset();
    mPixelWidth = width;
    mFunction.reset(new tDynComplex[width]());
}

void cDynamicsMultiBCompSPlanePEQBand::SetFreq(UWORD code)
{
    if (code != mFreq)
    {
        mFreq = code;
        mSPlaneStructDirty = true;
    }
}

void cDynamicsMultiBCompSPlanePEQBand::UpdateSPlaneStruct(eZezovuMBCompSlopeMode mode)
{
    // The mode is looked at only while the flag is set, so whoever changes the slope must call
    // SetSPlaneStructDirty first.
    if (!mSPlaneStructDirty)
    {
        return;
    }
    mSPlaneStructDirty = false;
    const sDynamicsMBCompSlopeMode& entry = sDynamicsMBCompSlopeMode::GetStruct(mode);
    mSPlaneStruct = sDynamicsMBCompSPlaneStruct(this, &entry);
    mFunctionDirty = true;
}
