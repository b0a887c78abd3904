#pragma once

// One crossover section of the dynamics unit's multiband graph: an analogue (s-plane) first- or
// second-order low-pass, high-pass or pass-through at one crossover frequency, with its response
// sampled at every pixel column. It pictures the crossover, not the DSP's coefficients. Owned by
// the graph (cDynamicsMultiBCompWidget), which sets the frequency and recomputes the coefficients
// under its section lock and samples the response without it; GUI thread.
#include "JVNet/Core/Types.h"

#include <QString>

#include <complex>
#include <memory>

using tDynComplex = std::complex<double>;

// The crossover slope: 6, 18 or 24 dB per octave.
enum eZezovuMBCompSlopeMode : UBYTE
{
    ZEZOVU_MBC_SLOPE_6 = 0,
    ZEZOVU_MBC_SLOPE_18 = 1,
    ZEZOVU_MBC_SLOPE_24 = 2,
};

// The shape of one section; any other value is flat.
enum eZezovuBiquadType : UBYTE
{
    ZEZOVU_BIQUAD_HIGH_PASS_2 = 1,
    ZEZOVU_BIQUAD_PASS = 2,
    ZEZOVU_BIQUAD_HIGH_PASS_1 = 3,
    ZEZOVU_BIQUAD_LOW_PASS_1 = 4,
    ZEZOVU_BIQUAD_LOW_PASS_2 = 5,
};

// A slope mode: its name and the type of the section at each of the 12 positions (per crossover a
// group of four: the low-pass pair of the band below, then the high-pass pair of the band above).
struct sDynamicsMBCompSlopeMode
{
    static constexpr int kNumberOfSections = 12;

    sDynamicsMBCompSlopeMode(eZezovuMBCompSlopeMode mode, QString name, const eZezovuBiquadType* types);
    sDynamicsMBCompSlopeMode(const sDynamicsMBCompSlopeMode& other) = default;

    // Modes 0 to 2; any other is traced and gets "Slope 6".
    static const sDynamicsMBCompSlopeMode& GetStruct(eZezovuMBCompSlopeMode mode);

    eZezovuMBCompSlopeMode mSlopeMode;
    QString mName;
    eZezovuBiquadType mBiquadTypes[kNumberOfSections];
};

class cDynamicsMultiBCompSPlanePEQBand;

// H(s) = (mA2 s^2 + mA1 s + mA0) / (mB2 s^2 + mB1 s + mB0); all 1 is flat.
struct sDynamicsMBCompSPlaneStruct
{
    static constexpr double kTwoPi = 6.283185308;
    static constexpr double kSqrt2 = 1.41421356237219;

    sDynamicsMBCompSPlaneStruct() = default;
    // The coefficients for the section's frequency and the type the mode gives its position.
    sDynamicsMBCompSPlaneStruct(const cDynamicsMultiBCompSPlanePEQBand* section,
                                const sDynamicsMBCompSlopeMode* mode);
    sDynamicsMBCompSPlaneStruct(const sDynamicsMBCompSPlaneStruct& other) = default;
    sDynamicsMBCompSPlaneStruct& operator=(const sDynamicsMBCompSPlaneStruct& other) = default;

    // H(jw), given w and w squared.
    tDynComplex SPlaneFunction(double w, double w2) const
    {
        return tDynComplex(mA0 - mA2 * w2, mA1 * w) / tDynComplex(mB0 - mB2 * w2, mB1 * w);
    }

    double mA2 = 1.0;
    double mA1 = 1.0;
    double mA0 = 1.0;
    double mB2 = 1.0;
    double mB1 = 1.0;
    double mB0 = 1.0;
};

class cDynamicsMultiBCompSPlanePEQBand
{
public:
    cDynamicsMultiBCompSPlanePEQBand(UBYTE sectionIndex, UBYTE band);
    virtual ~cDynamicsMultiBCompSPlanePEQBand();
    cDynamicsMultiBCompSPlanePEQBand(const cDynamicsMultiBCompSPlanePEQBand&) = delete;
    cDynamicsMultiBCompSPlanePEQBand& operator=(const cDynamicsMultiBCompSPlanePEQBand&) = delete;

    // A fresh, zeroed response of width samples; the dirty flags stay as they are.
    void SetPixelWidth(UWORD width);
    // A different code marks the coefficients dirty.
    void SetFreq(UWORD code);
    void SetSPlaneStructDirty() { mSPlaneStructDirty = true; }
    // Recomputes the coefficients when dirty, and then marks the response dirty.
    void UpdateSPlaneStruct(eZezovuMBCompSlopeMode mode);

    UBYTE GetSectionIndex() const { return mSectionIndex; }
    UBYTE GetMBCBand() const { return mMBCBand; }
    UWORD GetFreq() const { return mFreq; }
    UWORD GetPixelWidth() const { return mPixelWidth; }
    const sDynamicsMBCompSPlaneStruct& GetSPlaneStruct() const { return mSPlaneStruct; }
    tDynComplex* GetFunction() { return mFunction.get(); }
    const tDynComplex* GetFunction() const { return mFunction.get(); }
    bool IsSPlaneStructDirty() const { return mSPlaneStructDirty; }
    bool IsFunctionDirty() const { return mFunctionDirty; }
    void SetFunctionDirty(bool dirty) { mFunctionDirty = dirty; }

private:
    const UBYTE mSectionIndex;
    const UBYTE mMBCBand;
    UWORD mFreq = 0;
    UWORD mPixelWidth = 0;
    sDynamicsMBCompSPlaneStruct mSPlaneStruct;
    std::unique_ptr<tDynComplex[]> mFunction;
    bool mSPlaneStructDirty = true;
    bool mFunctionDirty = true;
};
