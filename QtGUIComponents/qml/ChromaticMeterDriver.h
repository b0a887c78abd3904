#pragma once

// One chromatic lamp: watches a meter driver and offers the lamp's colour and
// glow to QML from the level's band, the band's colour and its shading profile.
// The bands follow the chromatic meter manager's signals when there is one,
// else stay at their defaults. Made, used and deleted on the GUI thread by a
// page back end, which calls DestroyDriver first; owns its properties, not the
// meter driver or the manager (both outlive it). No lock.
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QObject>

#include <vector>

class cChromaticMeterManagerBackend;
class cColourProperty;
class cIntProperty;
class cQtSignalSlotMeterDriver;

class cChromaticMeterDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor meterColor READ GetMeterColor NOTIFY meterColorChanged)
    Q_PROPERTY(float meterIntensity READ GetMeterIntensity NOTIFY meterIntensityChanged)
public:
    static constexpr UBYTE kBands = 6;
    static constexpr float kInterpolatedIntensity = 0.75f;

    cChromaticMeterDriver(QObject* parent, cQtSignalSlotMeterDriver* meterDriver,
                          cChromaticMeterManagerBackend* manager);
    ~cChromaticMeterDriver() override;

    QColor GetMeterColor() const { return mMeterColor; }
    float GetMeterIntensity() const { return mMeterIntensity; }

    // The lightness factor (percent) of a band's colour for a raw meter value.
    UBYTE GetColorIntensity(UBYTE band, float raw) const;
    // The dB range shown in a band's colour, neighbour bands of the same colour joined.
    void GetMinMaxLevelRange(UBYTE band, float* low, float* high) const;
    void DestroyDriver();

    // The band's current settings, as the lamp uses them.
    int GetThreshold(UBYTE band) const;
    QColor GetColour(UBYTE band) const;
    int GetProfile(UBYTE band) const;

public slots:
    void SetColorForMeterBand(UBYTE MeterBand, QColor Color);
    void SetThresholdForMeterBand(UBYTE MeterBand, int Threshold);
    void SetIntensityForMeterBand(UBYTE MeterBand, int Intensity);
    void ValueChanged();
    void ThresholdPropertyChanged();
    void ColourPropertyChanged();
    void IntensityProfileChanged();

signals:
    void meterColorChanged();
    void meterIntensityChanged();

private:
    // t(i) in dB.
    float ThresholdDb(UBYTE band) const;
    void SetColour(const QColor& colour);
    void SetIntensity(float intensity);

    std::vector<cIntProperty*> mThresholds;
    std::vector<cColourProperty*> mColours;
    std::vector<cIntProperty*> mProfiles;
    QColor mMeterColor{Qt::black};
    float mMeterIntensity = 0.5f;
    cQtSignalSlotMeterDriver* mMeterDriver;
    cChromaticMeterManagerBackend* mManager;
};
