#pragma once

// The back end of a QML EQ graph ("PEQQmlBackEnd"): the graph's pixel
// geometry and its pixel-to-value mappings, the bands it adopts (QML owns
// them; a band that goes is dropped from the list), their deferred
// recomputation on one zero-delay timer (coarse passes for dirty bands, then
// full ones for bands that need polish) and the combined curve, the sum of
// the bands' dB, as two painter paths. GUI thread only. Its one lock guards
// the band list; it is never held while a band computes or a signal goes out.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>
#include <QReadWriteLock>

#include <vector>

class QPainterPathWrapper;
class QPainterPathWrapperBase;
class QTimerEvent;
class cPEQQmlBandBase2;

class cPEQQmlBackEnd2 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPainterPathWrapperBase* combinedPath READ combinedPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* combinedPathLine READ combinedPathLine CONSTANT)
    Q_PROPERTY(bool calculateCombinedCurve READ GetCalculateCombinedCurve WRITE setCalculateCombinedCurve NOTIFY
                   calculateCombinedCurveChanged)

public:
    explicit cPEQQmlBackEnd2(QObject* parent = nullptr);
    // The bands it still holds go on as bands without a back end.
    ~cPEQQmlBackEnd2() override;

    // The graph's pixel size, the frequency codes of its left and right edges, its bottom and top
    // gain in whole dB and its pixels per dB; every band is laid out anew and recomputed in full.
    // A negative size, an empty or reversed frequency or gain span, or pixels per dB that are not a
    // positive number are refused with a trace and leave the geometry as it was.
    bool SetGeometry(int width, int height, UWORD lowFrequency, UWORD highFrequency, SBYTE lowGain, SBYTE highGain,
                     double pixelsPerDB);
    // Takes the band into the graph: lays it out and computes it coarsely; the full computation
    // follows on the timer. A null band, or one already held, is refused with a trace.
    bool AdoptBand(cPEQQmlBandBase2* band);
    int GetBandCount() const;
    // Null beyond the list.
    cPEQQmlBandBase2* GetBand(int index) const;

    double GetGraphWidth() const { return mGraphWidth; }
    int GetPixelHeight() const { return mPixelHeight; }
    UWORD GetLowFrequency() const { return mLowFrequency; }
    UWORD GetHighFrequency() const { return mHighFrequency; }
    SBYTE GetLowGain() const { return mLowGain; }
    SBYTE GetHighGain() const { return mHighGain; }
    double GetPixelsPerDB() const { return mPixelsPerDB; }
    bool GetCalculateCombinedCurve() const { return mCalculateCombinedCurve; }
    void setCalculateCombinedCurve(bool calculate);

    // The frequency code of column x (x beyond the width gives the right edge's; a graph without
    // columns gives the left edge's).
    UWORD GetFreqFromGraphPos(UWORD x) const;
    // The gain in 1/256 dB of row y (y beyond the height gives the bottom gain).
    double GetGainFromGraphPos(UWORD y) const;
    double GetGraphPosFromGain(double dB) const;
    double GetNormalisedGraphPosFromFreq(UWORD code) const;
    double GetNormalisedGraphPosFromGain(double dB) const;

    // Both ask for one timer pass, unless one is pending already.
    void SetCombinedPathDirty();
    void Update();
    bool IsUpdatePending() const { return mTimerId != 0; }
    // Sums the dB of the bands that add to the combined curve and are not bypassed, at every column
    // (full) or every tenth, into both combined paths.
    void UpdateCombinedCalculation(bool full);

    QPainterPathWrapperBase* combinedPath() const;
    QPainterPathWrapperBase* combinedPathLine() const;

    // The selected band's pinch; nothing for an index outside the list.
    Q_INVOKABLE void setPinchDelta(int SelectedBand, double PinchDelta);

signals:
    void calculateCombinedCurveChanged(bool calculate);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using tBands = std::vector<QPointer<cPEQQmlBandBase2>>;

    void StartTimer();
    tBands Snapshot() const;
    void ForgetBand(QObject* band);

    QPainterPathWrapper* const mCombinedPath;
    QPainterPathWrapper* const mCombinedPathLine;
    UWORD mLowFrequency;
    UWORD mHighFrequency;
    SBYTE mLowGain = -20;
    SBYTE mHighGain = 20;
    int mPixelWidth = 649;
    int mPixelHeight = 325;
    double mGraphWidth = 649.0;
    double mPixelsPerDB = 8.125;
    bool mCombinedDirty = false;
    bool mCalculateCombinedCurve = true;
    int mTimerId = 0;
    mutable QReadWriteLock mBandListLock;
    std::vector<cPEQQmlBandBase2*> mBands;
};
