#pragma once

// One band of the dynamics unit's multiband graph: its make-up gain, threshold, ratio and in
// switch, its per-pixel responses and the dirty flags that let the graph recompute only what
// changed, and its make-up-gain drag point. The setters and the paints run on the GUI thread;
// the three locks guard what the paint-time updates share with the setters and are never held
// together. Owned by the graph; it owns its arrays, not its section lists (constant tables).
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompSPlanePEQBand.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <QColor>
#include <QMutex>

#include <memory>

class cDynamicsMultiBCompWidget;

class cDynamicsMultiBCompBand
{
public:
    cDynamicsMultiBCompBand(cDynamicsMultiBCompWidget* graph, const UBYTE* mbc4SubBands, UBYTE mbc4Length,
                            const UBYTE* mbc3SubBands, UBYTE mbc3Length, eZezovuMBCBandSubType bandSubType);
    virtual ~cDynamicsMultiBCompBand();
    cDynamicsMultiBCompBand(const cDynamicsMultiBCompBand&) = delete;
    cDynamicsMultiBCompBand& operator=(const cDynamicsMultiBCompBand&) = delete;

    // Fresh, zeroed arrays of n samples, then the drag point's limits and y for the new size.
    void SetPixelWidth(UWORD n);
    // The draggable make-up gain range, in 1/256 dB.
    void SetRange(SWORD minimum, SWORD maximum);
    void SetRangeCoords();
    void SanitiseCoords();
    void CalculateDragPointY();
    void SetColours(QColor dragPoint, QColor line, QColor polyTop, QColor polyBottom);
    void SetDragPointX(double x);
    // Held between mRangeMaxY and mRangeMinY.
    void SetDragPointY(double y);
    // Each is true when the value changed.
    bool SetGain(UWORD code);
    bool SetThreshold(double value);
    bool SetRatioMultiplier(double value);

    double GetDragPointX() const;
    double GetDragPointY() const;

    cDynamicsMultiBCompWidget* const mGraph;
    QMutex mStaticGainMutex;
    QMutex mPotentialGainMutex;
    mutable QMutex mDragPointMutex;
    const UBYTE* const mMBC4SubBands;
    const UBYTE mMBC4SubBandsLength;
    const UBYTE* const mMBC3SubBands;
    const UBYTE mMBC3SubBandsLength;
    const eZezovuMBCBandSubType mBandSubType;
    UWORD mGain = 0;
    double mGainDB = 0.0;
    double mGainLinear = 1.0;
    // Threshold in dB minus 18.
    double mThreshold = 0.0;
    double mRatioMultiplier = 0.0;
    tDynComplex mPotentialGain{0.0, 0.0};
    UWORD mPixelWidth = 0;
    std::unique_ptr<tDynComplex[]> mFunctionStash;
    std::unique_ptr<double[]> mCrossOverPixelY;
    std::unique_ptr<tDynComplex[]> mStaticGainFunctionStash;
    std::unique_ptr<tDynComplex[]> mPotentialGainFunctionStash;
    bool mBandIn = false;
    double mRangeMin = 0.0;
    double mRangeMax = 0.0;
    int mRangeMaxY = 0;
    int mRangeMinY = 0;
    QColor mDragPointColour;
    QColor mLineColour;
    QColor mPolyColourTop;
    QColor mPolyColourBottom;
    bool mFunctionStashDirty = true;
    bool mCrossOverPixelYDirty = true;
    bool mStaticGainFunctionStashDirty = true;
    bool mPotentialGainDirty = true;
    bool mPotentialGainFunctionStashDirty = true;

private:
    // Under mDragPointMutex.
    void ClampDragPointY();

    double mDragPointX = 0.0;
    double mDragPointY = 0.0;
};
