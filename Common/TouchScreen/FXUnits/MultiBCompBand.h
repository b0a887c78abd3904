#pragma once

// One band of the multiband graph: its settings, its per-pixel curves and the
// dirty flags that let the graph recompute only what changed. The setters run
// on the GUI thread from the panels' slots and store the value before taking
// a lock only to mark it dirty; the graph's paint-time updates take the same
// lock for their whole work. The two locks are never held together. Owned by
// the graph; owns its curves, not its section list (a constant table).
#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"

#include <QColor>
#include <QMutex>

class cMultiBCompBand
{
public:
    static constexpr int FILL_ALPHA = 120;

    cMultiBCompBand(const UBYTE* sections, UBYTE sectionCount, UBYTE bandNumber);
    virtual ~cMultiBCompBand();
    cMultiBCompBand(const cMultiBCompBand&) = delete;
    cMultiBCompBand& operator=(const cMultiBCompBand&) = delete;

    // Four fresh, zeroed curves of width samples; the dirty flags stay as they are.
    void SetPixelWidth(UWORD width);
    // The fill takes the line colour's red, green and blue with FILL_ALPHA.
    void SetLineColour(QColor colour);
    // Each is false, and changes nothing, for the stored value (exact comparison; NaN always changes).
    bool SetThreshold(double dB);
    bool SetRatioMultiplier(double multiplier);
    bool SetGain(double linearGain);

    const UBYTE* GetSections() const { return mSections; }
    UBYTE GetSectionCount() const { return mSectionCount; }
    UBYTE GetBandNumber() const { return mBandNumber; }
    UWORD GetPixelWidth() const { return mPixelWidth; }
    double GetGain() const { return mGain; }
    double GetThreshold() const { return mThreshold; }
    double GetRatioMultiplier() const { return mRatioMultiplier; }
    const QColor& GetLineColour() const { return mLineColour; }
    const QColor& GetFillColour() const { return mFillColour; }
    bool IsBandIn() const { return mBandIn; }

    QMutex mGainLock;
    QMutex mPotentialLock;
    tComplex mPotentialGain{0.0, 0.0};
    std::unique_ptr<tComplex[]> mCrossOverResponse;
    std::unique_ptr<double[]> mCrossOverCurve;
    std::unique_ptr<tComplex[]> mStaticGain;
    std::unique_ptr<tComplex[]> mPotentialGainCurve;
    // Written by the graph under the gain lock.
    bool mBandIn = false;
    bool mResponseStashDirty = true;
    bool mCurveDirty = true;
    bool mStaticDirty = true;
    bool mPotentialDirty = true;
    bool mPotentialStashDirty = true;

private:
    const UBYTE* const mSections;
    const UBYTE mSectionCount;
    const UBYTE mBandNumber;
    double mGain = 1.0;
    double mThreshold = 0.0;
    double mRatioMultiplier = 0.0;
    UWORD mPixelWidth = 0;
    QColor mLineColour;
    QColor mFillColour;
};
