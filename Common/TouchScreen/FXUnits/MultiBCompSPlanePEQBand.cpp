/*
 * Turns a crossover frequency and a slope mode into the coefficients of one analogue filter
 * section. The mode picks a table, the section's position picks a shape from it, and the shape
 * decides how the frequency enters the six coefficients. A new frequency only marks the
 * coefficients dirty; UpdateSPlaneStruct rebuilds them later and hands the dirty state on to the
 * response, which the caller samples.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"

#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Positions 0 to 3 of each mode; 4 to 7 and 8 to 11 repeat them.
constexpr eFXBiquadType kSlope6Shapes[sMBCompSlopeMode::kNumberOfPositions] = {
    kSPlaneLowPass1, kSPlaneFlat, kSPlaneHighPass1, kSPlaneFlat, kSPlaneLowPass1, kSPlaneFlat,
    kSPlaneHighPass1, kSPlaneFlat, kSPlaneLowPass1, kSPlaneFlat, kSPlaneHighPass1, kSPlaneFlat};
// A first- and a second-order section in series make the third order: the denominator (s + w0)(s^2
// + w0 s + w0^2) is the Butterworth one, 3 dB down at the crossover.
constexpr eFXBiquadType kSlope18Shapes[sMBCompSlopeMode::kNumberOfPositions] = {
    kSPlaneLowPass1, kSPlaneLowPass2, kSPlaneHighPass1, kSPlaneHighPass2, kSPlaneLowPass1, kSPlaneLowPass2,
    kSPlaneHighPass1, kSPlaneHighPass2, kSPlaneLowPass1, kSPlaneLowPass2, kSPlaneHighPass1, kSPlaneHighPass2};
// Two equal second-order sections in series, each 3 dB down at the crossover, so the pair is 6 dB
// down there.
constexpr eFXBiquadType kSlope24Shapes[sMBCompSlopeMode::kNumberOfPositions] = {
    kSPlaneLowPass2, kSPlaneLowPass2, kSPlaneHighPass2, kSPlaneHighPass2, kSPlaneLowPass2, kSPlaneLowPass2,
    kSPlaneHighPass2, kSPlaneHighPass2, kSPlaneLowPass2, kSPlaneLowPass2, kSPlaneHighPass2, kSPlaneHighPass2};

const sMBCompSlopeMode kSlope6(MBCOMP_SLOPE_6, cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_6), kSlope6Shapes);
const sMBCompSlopeMode kSlope18(MBCOMP_SLOPE_18, cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_18), kSlope18Shapes);
const sMBCompSlopeMode kSlope24(MBCOMP_SLOPE_24, cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_24), kSlope24Shapes);
} // namespace

const sMBCompSlopeMode* sMBCompSlopeMode::GetStruct(eMBCompSlopeMode mode)
{
    switch (mode)
    {
    case MBCOMP_SLOPE_6:
        return &kSlope6;
    case MBCOMP_SLOPE_18:
        return &kSlope18;
    case MBCOMP_SLOPE_24:
        return &kSlope24;
    }
    DEBUG_ERR_TRACE("Unhandled eMBCompSlopeMode: %d", int(mode));
    return &kSlope6;
}

sMBCompSPlaneStruct::sMBCompSPlaneStruct(const cMultiBCompSPlanePEQBand* section, const sMBCompSlopeMode* mode)
{
    const double w0 = UWORDToFreq(section->GetFreq()) * kTwoPi;
    // The s coefficient of the second-order shapes. sqrt(2) * w0 makes each a Butterworth section;
    // plain w0 gives the sharper section that the 18 dB slope pairs with a first-order one.
    const double q = mode->mMode == MBCOMP_SLOPE_24 ? kSqrt2 * w0 : w0;
    const UBYTE position = section->GetPosition();
    // A position of 12 or more would read past the table. It gets shape 0, which matches no case
    // below, so the section ends up flat.
    const eFXBiquadType shape =
        position < sMBCompSlopeMode::kNumberOfPositions ? mode->mShapes[position] : eFXBiquadType(0);
    const auto set = [this](double b2, double b1, double b0, double a2, double a1, double a0) {
        mB2 = b2;
        mB1 = b1;
        mB0 = b0;
        mA2 = a2;
        mA1 = a1;
        mA0 = a0;
    };
    switch (int(shape))
    {
    case kSPlaneHighPass2:
        set(1, 0, 0, 1, q, w0 * w0);
        break;
    // Numerator and denominator are equal, so H is 1 whatever w0 is.
    case kSPlaneFlat:
        set(1, w0, 1, 1, w0, 1);
        break;
    case kSPlaneHighPass1:
        set(0, 1, 0, 0, 1, w0);
        break;
    case kSPlaneLowPass1:
        set(0, 0, w0, 0, 1, w0);
        break;
    case kSPlaneLowPass2:
        set(0, 0, w0 * w0, 1, q, w0 * w0);
        break;
    default:
        set(1, 1, 1, 1, 1, 1);
        break;
    }
}

cMultiBCompSPlanePEQBand::cMultiBCompSPlanePEQBand(UBYTE position, UBYTE band) : mPosition(position), mBand(band)
{
}

cMultiBCompSPlanePEQBand::~cMultiBCompSPlanePEQBand() = default;

void cMultiBCompSPlanePEQBand::SetPixelWidth(UWORD width)
{
    // Pointers obtained earlier from GetResponse are dead after this.
    mResponse.reset();
    mPixelWidth = width;
    mResponse.reset(new tComplex[width]());
}

void cMultiBCompSPlanePEQBand::SetFreq(UWORD frequency)
{
    if (frequency != mFrequency)
    {
        mFrequency = frequency;
        mCoefficientsDirty = true;
    }
}

void cMultiBCompSPlanePEQBand::UpdateSPlaneStruct(eMBCompSlopeMode mode)
{
    // The mode is looked at only when the flag is set, so a slope change has no effect here until
    // SetSPlaneStructDirty has been called.
    if (!mCoefficientsDirty)
    {
        return;
    }
    mCoefficientsDirty = false;
    mCoefficients = sMBCompSPlaneStruct(this, sMBCompSlopeMode::GetStruct(mode));
    mResponseDirty = true;
}
