#pragma once

// One band of the dynamics unit's dynamic-EQ graph: its settings as the engine last gave them, its
// pixel bounds and drag point, and the per-column all-pass response and curves that the graph
// recomputes only when a flag says so. Made, owned and deleted by its graph (cDynamicsDynEQWidget,
// a friend that runs the calculations); GUI thread. The three locks each guard one group of stores
// and are never held together; readers do not take them.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <QColor>
#include <QMutex>

#include <complex>

class cDynamicsDynEQWidget;

class cDynamicsDynEQBand
{
public:
    enum eZezovuDynEQBandType : int
    {
        ZEZOVU_DYN_EQ_BELL = 0,
        ZEZOVU_DYN_EQ_LOW_SHELF = 1,
        ZEZOVU_DYN_EQ_HIGH_SHELF = 2,
    };

    static constexpr UWORD kDefaultFreq = 36707;
    static constexpr SBYTE kDefaultCutBoost = 54;

    cDynamicsDynEQBand(cDynamicsDynEQWidget* graph, eZezovuDynEQBandSubType band);
    virtual ~cDynamicsDynEQBand();
    cDynamicsDynEQBand(const cDynamicsDynEQBand&) = delete;
    cDynamicsDynEQBand& operator=(const cDynamicsDynEQBand&) = delete;

    // Gains in 1/256 dB.
    void SetRange(UWORD lowCode, UWORD highCode, SWORD lowGain, SWORD highGain);
    void SetRangeCoords();
    // Fresh arrays for the width, the drag point placed again and the response asked for.
    void SetPixelWidth(int width);
    void SanitiseCoords();
    double SanitiseYCoord(double y) const;
    void SetEQType(eZezovuDynEQBandType type);
    void SetColours(QColor dragPoint, QColor line, QColor fillTop, QColor fillBottom);
    // Held to the band's code range; moves and recalculates nothing.
    void SetFreq(UWORD code);
    void SetDragPointX(double x, bool sanitise);
    void SetDragPointY(double y);
    void SetStaticGainCalculationDirty();

    eZezovuDynEQBandSubType GetBand() const { return mBand; }
    bool IsPixelWidthSet() const { return mPixelWidthSet; }
    UWORD GetLowestFreq() const { return mLowestFreq; }
    UWORD GetHighestFreq() const { return mHighestFreq; }
    double GetLowestGain() const { return mLowestGain; }
    double GetHighestGain() const { return mHighestGain; }
    int GetLeftX() const { return mLeftX; }
    int GetRightX() const { return mRightX; }
    int GetTopY() const { return mTopY; }
    int GetBottomY() const { return mBottomY; }
    bool IsAbove() const { return mAbove; }
    SBYTE GetCutBoostIndex() const { return mCutBoostIndex; }
    double GetRatioG() const { return mRatioG; }
    double GetThreshdBFS() const { return mThreshdBFS; }
    double GetStaticGain() const { return mStaticGain; }
    SWORD GetLastMeterValue() const { return mLastMeterValue; }
    UWORD GetFreq() const { return mFreq; }
    // Q x 256.
    int GetWidth() const { return mWidth; }
    int GetQ() const { return mWidth; }
    eZezovuDynEQBandType GetEQType() const { return mType; }
    int GetColumnCount() const { return mColumnCount; }
    const std::complex<double>* GetAllPass() const { return mAllPass; }
    const double* GetDynamicCurve() const { return mDynamicCurve; }
    const double* GetStaticCurve() const { return mStaticCurve; }
    double GetDragPointX() const { return mDragPointX; }
    double GetDragPointY() const { return mDragPointY; }
    QColor GetDragPointColour() const { return mDragPointColour; }
    QColor GetLineColour() const { return mLineColour; }
    QColor GetFillTopColour() const { return mFillTopColour; }
    QColor GetFillBottomColour() const { return mFillBottomColour; }
    bool IsStaticGainDirty() const { return mStaticGainDirty; }
    bool IsResponseDirty() const { return mResponseDirty; }
    bool IsStaticCurveDirty() const { return mStaticCurveDirty; }
    bool IsIn() const { return mIn; }

private:
    friend class cDynamicsDynEQWidget;

    // Under the drag-point lock, held by the caller.
    void SanitiseLocked();

    cDynamicsDynEQWidget* const mGraph;
    const eZezovuDynEQBandSubType mBand;
    bool mPixelWidthSet = false;
    QMutex mStaticGainMutex;
    QMutex mFreqMutex;
    QMutex mDragPointMutex;
    UWORD mLowestFreq = 0;
    UWORD mHighestFreq = 0;
    double mLowestGain = 0.0;
    double mHighestGain = 0.0;
    int mLeftX = 0;
    int mRightX = 0;
    int mTopY = 0;
    int mBottomY = 0;
    bool mAbove = false;
    SBYTE mCutBoostIndex = kDefaultCutBoost;
    double mRatioG = 0.0;
    double mThreshdBFS = 0.0;
    double mStaticGain = 0.0;
    SWORD mLastMeterValue = 0;
    UWORD mFreq = kDefaultFreq;
    int mWidth = 1;
    eZezovuDynEQBandType mType = ZEZOVU_DYN_EQ_BELL;
    std::complex<double>* mAllPass = nullptr;
    int mColumnCount = 0;
    double* mDynamicCurve = nullptr;
    double* mStaticCurve = nullptr;
    double mDragPointX = 0.0;
    double mDragPointY = 0.0;
    QColor mDragPointColour{255, 0, 0, 255};
    QColor mLineColour{255, 0, 0, 255};
    QColor mFillTopColour{255, 0, 0, 255};
    QColor mFillBottomColour{255, 0, 0, 255};
    bool mStaticGainDirty = true;
    bool mResponseDirty = true;
    bool mStaticCurveDirty = true;
    bool mIn = false;
};
