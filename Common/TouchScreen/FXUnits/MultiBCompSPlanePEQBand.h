#pragma once

// One crossover filter section of the multiband graph: an analogue prototype
// (s-plane) low-, high-pass or flat section at a crossover frequency, sampled
// at every pixel column. Pictures the crossover, not the DSP's coefficients.
// Owned by the graph, which updates the coefficients under its graph lock and
// resamples the response without it, on the GUI thread.
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <complex>
#include <memory>

using tComplex = std::complex<double>;
using eFXBiquadType = cFXManager::eFXBiquadType;

// The crossover slope, 6, 18 or 24 dB per octave.
enum eMBCompSlopeMode : UBYTE
{
    MBCOMP_SLOPE_6 = 0,
    MBCOMP_SLOPE_18 = 1,
    MBCOMP_SLOPE_24 = 2,
};

// The shapes the graph alone draws; the FX engine computes none of them.
constexpr eFXBiquadType kSPlaneHighPass2 = eFXBiquadType(8);
constexpr eFXBiquadType kSPlaneFlat = eFXBiquadType(9);
constexpr eFXBiquadType kSPlaneHighPass1 = eFXBiquadType(10);
constexpr eFXBiquadType kSPlaneLowPass1 = eFXBiquadType(11);
constexpr eFXBiquadType kSPlaneLowPass2 = eFXBiquadType(12);

// One slope mode: its name and the shape of the section at each of the 12 positions (a group of
// four per crossover: the low-pass pair of the band below, then the high-pass pair of the band above).
struct sMBCompSlopeMode
{
    static constexpr int kNumberOfPositions = 12;

    sMBCompSlopeMode(eMBCompSlopeMode mode, QString name, const eFXBiquadType* shapes)
        : mMode(mode), mName(std::move(name)), mShapes(shapes)
    {
    }
    sMBCompSlopeMode(const sMBCompSlopeMode& other) = default;

    // The constant description of a mode; a mode above 2 is traced and gets "Slope 6".
    static const sMBCompSlopeMode* GetStruct(eMBCompSlopeMode mode);

    eMBCompSlopeMode mMode;
    QString mName;
    const eFXBiquadType* mShapes;
};

class cMultiBCompSPlanePEQBand;

// H(s) = (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0); all 1.0 is flat.
struct sMBCompSPlaneStruct
{
    static constexpr double kTwoPi = 6.283185308;
    static constexpr double kSqrt2 = 1.41421356237219;

    sMBCompSPlaneStruct() = default;
    // The coefficients for the section's frequency and the shape the mode gives its position.
    sMBCompSPlaneStruct(const cMultiBCompSPlanePEQBand* section, const sMBCompSlopeMode* mode);
    sMBCompSPlaneStruct(const sMBCompSPlaneStruct& other) = default;
    sMBCompSPlaneStruct& operator=(const sMBCompSPlaneStruct& other) = default;

    // H(jw), given w and w squared.
    tComplex SPlaneFunction(double w, double w2) const
    {
        return tComplex(mB0 - mB2 * w2, mB1 * w) / tComplex(mA0 - mA2 * w2, mA1 * w);
    }

    double mB2 = 1.0;
    double mB1 = 1.0;
    double mB0 = 1.0;
    double mA2 = 1.0;
    double mA1 = 1.0;
    double mA0 = 1.0;
};

class cMultiBCompSPlanePEQBand
{
public:
    cMultiBCompSPlanePEQBand(UBYTE position, UBYTE band);
    virtual ~cMultiBCompSPlanePEQBand();
    cMultiBCompSPlanePEQBand(const cMultiBCompSPlanePEQBand&) = delete;
    cMultiBCompSPlanePEQBand& operator=(const cMultiBCompSPlanePEQBand&) = delete;

    // A fresh, zeroed response of width samples; the dirty flags stay as they are.
    void SetPixelWidth(UWORD width);
    // A different word marks the coefficients dirty, even if it gives the same frequency.
    void SetFreq(UWORD frequency);
    void SetSPlaneStructDirty() { mCoefficientsDirty = true; }
    // Recomputes the coefficients when dirty, and marks the response dirty.
    void UpdateSPlaneStruct(eMBCompSlopeMode mode);

    UBYTE GetPosition() const { return mPosition; }
    UBYTE GetBand() const { return mBand; }
    UWORD GetFreq() const { return mFrequency; }
    UWORD GetPixelWidth() const { return mPixelWidth; }
    const sMBCompSPlaneStruct& GetSPlaneStruct() const { return mCoefficients; }
    tComplex* GetResponse() { return mResponse.get(); }
    const tComplex* GetResponse() const { return mResponse.get(); }
    bool IsSPlaneStructDirty() const { return mCoefficientsDirty; }
    bool IsResponseDirty() const { return mResponseDirty; }
    void SetResponseDirty(bool dirty) { mResponseDirty = dirty; }

private:
    const UBYTE mPosition;
    const UBYTE mBand;
    UWORD mFrequency = 0;
    UWORD mPixelWidth = 0;
    sMBCompSPlaneStruct mCoefficients;
    std::unique_ptr<tComplex[]> mResponse;
    bool mCoefficientsDirty = true;
    bool mResponseDirty = true;
};
