#pragma once

// The back end of every QML EQ and filter graph ("PEQQmlBackEnd"): the axes
// (20 Hz to 20 kHz in frequency words unless the page narrows them, the gain
// range in whole dB) and their
// pixel mappings, the bands QML lists (QML owns them), their recomputation on
// one zero-delay timer (coarse first, polished one pass later), the combined
// curve of the bands in series as two painter paths, and the ties between the
// bands and the graph driver that carries their values to and from the
// engine. GUI thread only: the driver's signals arrive queued. The band list
// has no lock: it is only touched on the GUI thread, every walk over it takes
// a copy first (a band may change the list from inside a call), and nothing
// is emitted while it changes. A band that leaves the list is disconnected
// and forgets this back end.
#include "QtGUIComponents/qml/PEQDriverInterface.h"
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"

#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

#include <vector>

class QPainterPathWrapper;
class QPainterPathWrapperBase;
class QQuickItem;
class QTimerEvent;

class cPEQQmlBackEnd2 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QQmlListProperty<cPEQQmlBandBase2> bandList READ bandList NOTIFY bandListChanged)
    Q_PROPERTY(bool calculateCombinedCurve READ GetCalculateCombinedCurve WRITE setCalculateCombinedCurve NOTIFY
                   calculateCombinedCurveChanged)
    Q_PROPERTY(int gainRangeMin READ gainRangeMin WRITE setGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ gainRangeMax WRITE setGainRangeMax)
    // The frequency axis's ends as frequency words.
    Q_PROPERTY(int frequencyRangeMin READ frequencyRangeMin WRITE setFrequencyRangeMin NOTIFY frequencyRangeChanged)
    Q_PROPERTY(int frequencyRangeMax READ frequencyRangeMax WRITE setFrequencyRangeMax NOTIFY frequencyRangeChanged)
    Q_PROPERTY(bool fillFromMin READ fillFromMin WRITE setFillFromMin NOTIFY fillFromMinChanged)
    Q_PROPERTY(bool allowSizeChanges READ allowSizeChanges WRITE setAllowSizeChanges NOTIFY allowSizeChangesChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QPainterPathWrapperBase* combinedPath READ combinedPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* combinedPathLine READ combinedPathLine CONSTANT)
    Q_PROPERTY(bool fullyBypassed READ fullyBypassed NOTIFY fullyBypassedChanged)
    Q_PROPERTY(bool allBandsBypassed READ allBandsBypassed NOTIFY allBandsBypassedChanged)

public:
    // The axis ends as frequency words: 20 Hz and 20 kHz.
    static constexpr UWORD kLowFrequencyWord = 10699;
    static constexpr UWORD kHighFrequencyWord = 56621;
    static constexpr UWORD kDefaultBandPassFreq = 26007;

    explicit cPEQQmlBackEnd2(QQuickItem* parent = nullptr);
    // The bands still listed go on as bands without a back end; the driver is not touched.
    ~cPEQQmlBackEnd2() override;

    cPEQDriverInterface* driver() const { return mDriver.data(); }
    // Disconnects the old driver, connects the new one and takes every band's values from it.
    void setDriver(cPEQDriverInterface* driver);
    QQmlListProperty<cPEQQmlBandBase2> bandList() { return mBandListProperty; }
    int GetBandCount() const { return int(mBands.size()); }
    // Null beyond the list.
    cPEQQmlBandBase2* GetBand(int index) const;

    bool GetCalculateCombinedCurve() const { return mCalculateCombinedCurve; }
    void setCalculateCombinedCurve(bool calculate);
    int gainRangeMin() const { return mGainRangeMin; }
    int gainRangeMax() const { return mGainRangeMax; }
    // Only the low byte is kept. While size changes are allowed a new range rescales the graph at
    // once; a range that spans no dB is traced and keeps the old scale.
    void setGainRangeMin(int dB);
    void setGainRangeMax(int dB);
    int frequencyRangeMin() const { return mLowFrequencyWord; }
    int frequencyRangeMax() const { return mHighFrequencyWord; }
    // A word beyond 16 bits, or an axis that would not rise from its low end to its high end, is
    // traced and keeps the old axis. A new axis rescales the graph as a new gain range does.
    void setFrequencyRangeMin(int word);
    void setFrequencyRangeMax(int word);
    bool fillFromMin() const { return mFillFromMin; }
    void setFillFromMin(bool fill) { mFillFromMin = fill; }
    bool allowSizeChanges() const { return mAllowSizeChanges; }
    void setAllowSizeChanges(bool allow);
    double height() const { return mQmlHeight; }
    double width() const { return mQmlWidth; }
    void setHeight(double height);
    void setWidth(double width);
    bool fullyBypassed() const { return mFullyBypassed; }
    // True for an empty list too.
    bool allBandsBypassed() const;
    bool GetBandPass() const { return mBandPass; }
    UWORD GetBandPassFreq() const { return mBandPassFreq; }

    int GetPixelWidth() const { return mPixelWidth; }
    int GetPixelHeight() const { return mPixelHeight; }
    double GetPixelsPerDB() const { return mPixelsPerDB; }
    // The QML width, Wd: the frequency axis spans it.
    double GetGraphWidth() const { return mQmlWidth; }
    SBYTE GetLowGain() const { return mGainRangeMin; }
    SBYTE GetHighGain() const { return mGainRangeMax; }
    UWORD GetLowFrequency() const { return mLowFrequencyWord; }
    UWORD GetHighFrequency() const { return mHighFrequencyWord; }

    // y of a gain in dB.
    double GetGraphPosFromGain(double dB) const;
    // The gain in 1/256 dB of row y; beyond the height gives the bottom of the range.
    double GetGainFromGraphPos(UWORD y) const;
    double GetNormalisedGraphPosFromGain(double dB) const;
    // The frequency word of column x; beyond the QML width gives the column truncate(Wd), a graph
    // without a positive QML width the low end.
    UWORD GetFreqFromGraphPos(UWORD x) const;
    double GetGraphPosFromFreq(UWORD word) const;
    double GetNormalisedGraphPosFromFreq(UWORD word) const;

    // The first band's (0 for an empty list) and the last band's filter types.
    UBYTE GetHPFType() const;
    UBYTE GetLPFType() const;
    // A band's values; 0 beyond the list.
    UWORD GetBandFreq(int index) const;
    SWORD GetBandGain(int index) const;
    UWORD GetBandWidth(int index) const;
    UWORD GetBandFreqRangeMin(int index) const;
    UWORD GetBandFreqRangeMax(int index) const;
    UBYTE GetBandType(int index) const;

    // Both ask for one timer pass, unless one is pending already.
    void SetCombinedPathDirty();
    void Update();
    bool IsUpdatePending() const { return mTimerId != 0; }
    // Sums the dB of the bands that add to the combined curve and are not bypassed, at every column
    // (full) or every tenth, into both combined paths.
    void UpdateCombinedCalculation(bool full);
    // Takes every band's values from the driver; nothing without one.
    void SyncBands();

    QPainterPathWrapperBase* combinedPath() const;
    QPainterPathWrapperBase* combinedPathLine() const;

    // The selected band's pinch, in millimetres; nothing for an index outside the list.
    Q_INVOKABLE void setPinchDelta(int SelectedBand, double PinchDelta);

public slots:
    // From the driver; each acts only on a band that exists.
    void SetBandGain(uint BandIndex, GAIN Gain);
    void SetBandFreq(uint BandIndex, UWORD Freq);
    void SetBandWidth(uint BandIndex, UWORD Width);
    void SetBandType(uint BandIndex, UBYTE Type);
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void SetBypass(uint BandIndex, bool Bypass);
    void SetFullyBypassed(bool Bypass);
    void SetBandPass(bool BandPass);
    void SetBandPassFreq(UWORD BandPassFreq);
    void SetHPFType(UBYTE HPFType);
    void SetLPFType(UBYTE LPFType);

    // From the bands, to the driver; nothing without one, nor for an index beyond the list.
    void BandFreqChanged(int BandIndex);
    void BandGainChanged(int BandIndex);
    void BandWidthChanged(int BandIndex);
    void BandFreqRangeChanged(int BandIndex);
    void BandTypeChanged(int BandIndex);
    void BandPassChanged();
    void BandPassFreqChanged();
    void HPFTypeChanged();
    void LPFTypeChanged();

signals:
    void driverChanged();
    void bandListChanged();
    void calculateCombinedCurveChanged(bool calculate);
    void fillFromMinChanged();
    void allowSizeChangesChanged();
    void heightChanged(double height);
    void widthChanged(double width);
    void fullyBypassedChanged(bool bypassed);
    void allBandsBypassedChanged();
    void frequencyRangeChanged();
    void bandPassChanged(bool bandPass);
    void bandPassFreqChanged(UWORD bandPassFreq);
    // Declared for the pages; nothing emits them.
    void fillCurvesChanged();
    void overviewModeChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using tBands = std::vector<QPointer<cPEQQmlBandBase2>>;

    static void BandListAppend(QQmlListProperty<cPEQQmlBandBase2>* list, cPEQQmlBandBase2* band);
    static int BandListCount(QQmlListProperty<cPEQQmlBandBase2>* list);
    static cPEQQmlBandBase2* BandListAt(QQmlListProperty<cPEQQmlBandBase2>* list, int index);
    static void BandListClear(QQmlListProperty<cPEQQmlBandBase2>* list);

    void AppendBand(cPEQQmlBandBase2* band);
    void ClearBands();
    void ConnectBand(cPEQQmlBandBase2* band, int index);
    void ForgetBand(QObject* band);
    void setQMLPEQObjectAndStart();
    void qmlSizeChanged();
    void InitBasedOnSize();
    void Rescale();
    void SetFrequencyRange(int low, int high);
    void StartTimer();
    tBands Snapshot() const;
    // The band at an index the driver sent; null (and nothing done) beyond the list.
    cPEQQmlBandBase2* DriverBand(uint index) const;

    QPointer<cPEQDriverInterface> mDriver;
    bool mAllowSizeChanges = false;
    QPainterPathWrapper* const mCombinedPath;
    QPainterPathWrapper* const mCombinedPathLine;
    bool mFillFromMin = false;
    const double mLowFrequencyHz = 20.0;
    const double mHighFrequencyHz = 20000.0;
    UWORD mLowFrequencyWord;
    UWORD mHighFrequencyWord;
    SBYTE mGainRangeMin = -20;
    SBYTE mGainRangeMax = 20;
    int mPixelWidth = 649;
    int mPixelHeight = 325;
    double mPixelsPerDB = 8.125;
    bool mCombinedDirty = false;
    // In QML order; QML owns the bands. Removed from when a band is destroyed.
    std::vector<cPEQQmlBandBase2*> mBands;
    QQmlListProperty<cPEQQmlBandBase2> mBandListProperty;
    bool mFullyBypassed = false;
    bool mBandPass = false;
    UWORD mBandPassFreq = kDefaultBandPassFreq;
    double mQmlHeight = 325.0;
    double mQmlWidth = 649.0;
    bool mCalculateCombinedCurve = true;
    int mTimerId = 0;
};
