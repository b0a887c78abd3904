#pragma once

// One band of the dynamic-EQ graph: its parameters, its pixel range and drag point, and the cached
// response and curves the graph recomputes only when a dirty flag says so. Owned by the graph and
// used on the GUI thread; the three mutexes each guard a few stores (never two held at once), so a
// reader on another thread sees whole values. The graph runs the calculations (it is a friend).
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QMutex>
#include <QRect>

#include <complex>
#include <memory>

class cDynEQWidget;

class cDynEQBand
{
public:
    enum eDynEQBandType
    {
        DYNEQ_BELL = 0,
        DYNEQ_LOW_SHELF = 1,
        DYNEQ_HIGH_SHELF = 2,
    };

    static constexpr UWORD kInitialFreq = 36707;

    cDynEQBand(cDynEQWidget* widget, int bandIndex);
    virtual ~cDynEQBand();
    cDynEQBand(const cDynEQBand&) = delete;
    cDynEQBand& operator=(const cDynEQBand&) = delete;

    // Gains in 1/256 dB.
    void SetRange(UWORD minFreq, UWORD maxFreq, SWORD minGain, SWORD maxGain);
    void SetRangeCoords();
    void SanitiseCoords();
    // Fresh arrays for a new widget width, the drag point placed again, the response asked for.
    void SetPixelWidth(int width);
    void SetEQType(eDynEQBandType type);
    void SetColours(QColor dragPoint, QColor line, QColor alpha);
    // The drag point's hit rectangle, 12 s square.
    QRect GetRect() const;
    void SetFreq(UWORD freq);
    void SetDragPointX(double x, bool limit);
    void SetDragPointY(double y);
    void SetStaticGainCalculationDirty();

    int GetBandIndex() const { return mBandIndex; }
    UWORD GetFreq() const { return mFreq; }
    int GetQ() const { return mQ; }
    eDynEQBandType GetEQType() const { return mEQType; }
    bool IsAbove() const { return mAboveBelow; }
    double GetRatioG() const { return mRatioG; }
    double GetThreshdBFS() const { return mThreshdBFS; }
    double GetStaticGain() const { return mStaticGain; }
    SWORD GetMeterValue() const { return mMeterValue; }
    bool IsIn() const { return mEQBandIn; }
    double GetDragPointX() const { return mDragPointX; }
    double GetDragPointY() const { return mDragPointY; }
    int GetRangeLeft() const { return mRangeLeft; }
    int GetRangeRight() const { return mRangeRight; }
    UWORD GetRangeMinFreq() const { return mRangeMinFreq; }
    UWORD GetRangeMaxFreq() const { return mRangeMaxFreq; }
    int GetPixelWidth() const { return mPixelWidth; }
    const double* GetBandCurve() const { return mpBandCurve.get(); }
    const double* GetDynamicCurve() const { return mpDynamicCurve.get(); }
    QColor GetDragPointColour() const { return mDragPointColour; }
    QColor GetLineColour() const { return mLineColour; }
    QColor GetAlphaColour() const { return mAlphaColour; }
    bool IsStaticGainCalculationDirty() const { return mStaticGainCalculationDirty; }
    bool IsSPlaneCalculationDirty() const { return mSPlaneCalculationDirty; }
    bool IsBandCurveDirty() const { return mBandCurveDirty; }

private:
    friend class cDynEQWidget;

    cDynEQWidget* const mpWidget;
    const int mBandIndex;
    bool mInitialised = false;
    QMutex mStaticGainMutex;
    QMutex mFreqMutex;
    QMutex mDragPointMutex;
    UWORD mRangeMinFreq = 0;
    UWORD mRangeMaxFreq = 0;
    double mRangeMinGain = 0.0;
    double mRangeMaxGain = 0.0;
    int mRangeLeft = 0;
    int mRangeRight = 0;
    int mRangeTop = 0;
    int mRangeBottom = 0;
    bool mAboveBelow = false;
    double mRatioG = 0.0;
    double mThreshdBFS = 0.0;
    double mStaticGain = 0.0;
    SWORD mMeterValue = 0;
    UWORD mFreq = kInitialFreq;
    int mQ = 1;
    eDynEQBandType mEQType = DYNEQ_BELL;
    std::unique_ptr<std::complex<double>[]> mpSPlane;
    int mPixelWidth = 0;
    std::unique_ptr<double[]> mpDynamicCurve;
    std::unique_ptr<double[]> mpBandCurve;
    double mDragPointX = 0.0;
    double mDragPointY = 0.0;
    QColor mDragPointColour{255, 0, 0};
    QColor mLineColour{255, 0, 0};
    QColor mAlphaColour{255, 0, 0};
    bool mStaticGainCalculationDirty = true;
    bool mSPlaneCalculationDirty = true;
    bool mBandCurveDirty = true;
    bool mEQBandIn = false;
};
