#pragma once

// One filter band drawn on a QML EQ graph: the band's values in the engine's
// units, its response in dB per pixel column, and the two painter paths QML
// draws from it (the response line and the area between it and 0 dB). QML
// creates and owns the band; the EQ graph back end lists it, lends it the
// graph's geometry and runs its deferred full recomputation. GUI thread only,
// no lock of its own. A derived band computes its curve in
// UpdateSPlaneCalculation and hands it to PublishCurve (or, when it draws
// every column in both modes, to PublishPaths).
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <tuple>
#include <vector>

class QPainterPath;
class QPainterPathWrapper;
class QPainterPathWrapperBase;
class cPEQQmlBackEnd2;

class cPEQQmlBandBase2 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF graphDragPoint READ graphDragPoint NOTIFY graphDragPointChanged)
    Q_PROPERTY(bool bypassed READ IsBypassed NOTIFY bypassedChanged)
    Q_PROPERTY(double frequencyRangeMin READ frequencyRangeMin WRITE setFrequencyRangeMin NOTIFY
                   frequencyRangeMinChanged)
    Q_PROPERTY(double frequencyRangeMax READ frequencyRangeMax WRITE setFrequencyRangeMax NOTIFY
                   frequencyRangeMaxChanged)
    Q_PROPERTY(double gainRangeMin READ gainRangeMin WRITE setGainRangeMin NOTIFY gainRangeMinChanged)
    Q_PROPERTY(double gainRangeMax READ gainRangeMax WRITE setGainRangeMax NOTIFY gainRangeMaxChanged)
    Q_PROPERTY(bool addToCombined READ GetAddToCombined WRITE setAddToCombined NOTIFY addToCombinedChanged)
    Q_PROPERTY(QColor bandColour READ bandColour WRITE setBandColour NOTIFY bandColourChanged)
    Q_PROPERTY(QPainterPathWrapperBase* path READ path CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* linePath READ linePath CONSTANT)

public:
    using tPoint = std::tuple<double, double>;
    using tPoints = std::vector<tPoint>;

    // The Q of each width code's high byte, 0 to 24.
    static constexpr int kNumberOfWidths = 25;
    // A width code at or above this has a high byte beyond the table.
    static constexpr UWORD kFirstWidthBeyondTable = 6400;
    // The dB drawn for a response of exactly no magnitude.
    static constexpr double kSilenceDB = -80.0;
    // The drawing's own constants, to ten significant digits as the engine's graphs take them.
    static constexpr double kPi = 3.141592654;
    static constexpr double kTwoPi = 6.283185308;

    explicit cPEQQmlBandBase2(QObject* parent = nullptr);
    ~cPEQQmlBandBase2() override;

    virtual QPointF graphDragPoint() const;
    // Moves the frequency alone to the column x, held in the band's frequency range.
    Q_INVOKABLE virtual void setDragPos(int XPos, int YPos);
    // The change of the distance between two fingers in millimetres; nothing in the base.
    Q_INVOKABLE virtual void setPinchDelta(double PinchDelta);
    // Every pixel column when full, else columns 0, 10, 20, ...; nothing without a back end.
    virtual void UpdateSPlaneCalculation(bool full) = 0;
    virtual void SetType(UBYTE type) = 0;
    virtual UBYTE GetType() = 0;
    virtual bool TypeHasGainControl() const = 0;
    virtual bool TypeHasWidthControl() const = 0;
    virtual void SetHPFType(UBYTE type) = 0;
    virtual UBYTE GetHPFType() = 0;
    virtual void SetLPFType(UBYTE type) = 0;
    virtual UBYTE GetLPFType() = 0;

    bool IsBypassed() const { return mBypassed; }
    double frequencyRangeMin() const;
    double frequencyRangeMax() const;
    double gainRangeMin() const { return double(mGainRangeMin) / 256.0; }
    double gainRangeMax() const { return double(mGainRangeMax) / 256.0; }
    bool GetAddToCombined() const { return mAddToCombined; }
    QColor bandColour() const { return mBandColour; }
    QPainterPathWrapperBase* path() const;
    QPainterPathWrapperBase* linePath() const;

    // A frequency that is not a positive number, or a gain beyond the 16-bit range, is refused with
    // a trace and keeps the stored limit.
    void setFrequencyRangeMin(double Hz);
    void setFrequencyRangeMax(double Hz);
    void setGainRangeMin(double dB);
    void setGainRangeMax(double dB);
    void setAddToCombined(bool AddToCombined);
    void SetBypassed(bool bypassed);

    // Set by the back end when it lists the band, and cleared when the band leaves the list or the
    // back end goes first.
    void SetBackEnd(cPEQQmlBackEnd2* backEnd);
    cPEQQmlBackEnd2* GetBackEnd() const;
    // The graph's width W: columns 0 to W and their angular frequencies; nothing without a back end.
    void SetPixelWidth(int width);
    int GetPixelWidth() const { return mPixelWidth; }
    // True asks the back end for a timer pass; false only stores.
    void SetDirty(bool dirty);
    void SetNeedsPolish(bool needsPolish);
    bool IsDirty() const { return mDirty; }
    bool NeedsPolish() const { return mNeedsPolish; }
    void UpdateQML() { emit graphDragPointChanged(); }

    UWORD GetFrequency() const { return mFrequency; }
    UWORD GetWidth() const { return mWidth; }
    SWORD GetGain() const { return mGain; }
    UWORD GetFrequencyRangeMinCode() const { return mFrequencyRangeMin; }
    UWORD GetFrequencyRangeMaxCode() const { return mFrequencyRangeMax; }
    SWORD GetGainRangeMinCode() const { return mGainRangeMin; }
    SWORD GetGainRangeMaxCode() const { return mGainRangeMax; }
    UWORD GetWidthRangeMin() const { return mWidthRangeMin; }
    UWORD GetWidthRangeMax() const { return mWidthRangeMax; }
    bool GetBandPass() const { return mBandPass; }
    UWORD GetBandPassFreq() const { return mBandPassFreq; }
    // The dB of each computed column in column order: every column after a full computation, every
    // tenth after a coarse one.
    const std::vector<double>& GetResponse() const { return mResponse; }
    const std::vector<double>& GetAngularFrequencies() const { return mOmega; }
    const std::vector<double>& GetSquaredAngularFrequencies() const { return mOmegaSquared; }

    // Drops the points within 0.1 pixel of the line through their neighbours, again while a pass
    // drops more than a third of them.
    static tPoints SimplifyCurve(const tPoints& points);
    // The open line through the points, and the closed area from (0, zeroY) through them to
    // (rightX, endY).
    static void MakePaths(const tPoints& points, double zeroY, double rightX, double endY, QPainterPath& fill,
                          QPainterPath& line);
    // The squared distance of p from the line through a and b.
    static double PerpendicularDistanceSquared(const tPoint& a, const tPoint& p, const tPoint& b);

public slots:
    void SetFrequency(UWORD Frequency);
    // The 16 bits are the signed gain in 1/256 dB.
    void SetGain(UWORD Gain);
    void SetWidth(UWORD Width);
    virtual void SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax);
    void setBandColour(QColor BandColour);
    void SetBandPass(bool BandPass);
    void SetBandPassFreq(UWORD BandPassFreq);

signals:
    void graphDragPointChanged();
    void bypassedChanged();
    void addToCombinedChanged(bool AddToCombined);
    void frequencyRangeMinChanged();
    void frequencyRangeMaxChanged();
    void gainRangeMinChanged();
    void gainRangeMaxChanged();
    void FreqChanged();
    void GainChanged();
    void WidthChanged();
    void BandPassChanged();
    void BandPassFreqChanged();
    void bandColourChanged(QColor bandColour);

protected:
    // The frequency code of column x held in the band's frequency range (above the maximum gives
    // the maximum, below the minimum the minimum).
    UWORD ClampedFreqFromGraphPos(int x) const;
    // Turns the computed dB (one per computed column, in steps of `step` columns) into the response
    // list and both paths, then asks for the polish pass (coarse) or the combined curve (full).
    void PublishCurve(bool full);
    // The response list, filled by the derived band's computation before PublishCurve.
    std::vector<double>& Response() { return mResponse; }
    // The response's points (one per step columns) simplified into both paths: the line first, then
    // the area from the 0 dB line at x 0 to (rightX, endY).
    void PublishPaths(int step, double rightX, double endY);
    bool HasBackEnd() const { return !mBackEnd.isNull(); }
    void StoreFrequency(UWORD frequency) { mFrequency = frequency; }
    void StoreGain(SWORD gain) { mGain = gain; }
    void StoreWidth(UWORD width) { mWidth = width; }
    void StoreBandPassFreq(UWORD frequency) { mBandPassFreq = frequency; }

private:
    bool RefusedFrequency(double Hz, const char* which) const;
    bool RefusedGain(double dB, const char* which) const;

    QColor mBandColour;
    UWORD mFrequency = 10699;
    UWORD mWidth = 0;
    SWORD mGain = 0;
    bool mDirty = false;
    bool mNeedsPolish = false;
    UWORD mFrequencyRangeMin = 10699;
    UWORD mFrequencyRangeMax = 56622;
    SWORD mGainRangeMin = -3840;
    SWORD mGainRangeMax = 3840;
    UWORD mWidthRangeMin = 0;
    UWORD mWidthRangeMax = 6272;
    bool mBypassed = false;
    bool mBandPass = false;
    UWORD mBandPassFreq = 26007;
    std::vector<double> mResponse;
    // Not owned; a guarded pointer, so a band outliving its back end behaves as one never adopted.
    QPointer<cPEQQmlBackEnd2> mBackEnd;
    int mPixelWidth = 0;
    std::vector<double> mOmega;
    std::vector<double> mOmegaSquared;
    bool mAddToCombined = true;
    QPainterPathWrapper* const mPath;
    QPainterPathWrapper* const mLinePath;
};
