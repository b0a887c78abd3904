/*
 * Turns a meter's level into one lamp colour and glow. Six bands, ordered from the highest
 * threshold down, each hold a threshold, a colour and a profile as properties; ValueChanged finds
 * the band of the current level and shades or blends its colour. A new meter value and, with a
 * manager, a changed property both lead there, so the lamp follows settings even while the level
 * stands still.
 */
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"

#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Common/TouchScreen/UIManagers/ColorInterpolator.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "Surface/Core/ChromaticMeterSettings.h"
#include "TouchScreen/Core/ColourProperty.h"
#include "TouchScreen/Core/IntProperty.h"

#include <cmath>

namespace
{
// The labels of a lamp that has no manager.
constexpr const char* kOwnLabels[cChromaticMeterDriver::kBands] = {
    "Upper Nominal Level", "Nominal Level", "Lower Nominal Level", "Signal Present", "Active 'Open Mic'", "Inactive"};
constexpr int kTopDb = 18;
// The profile that blends a band's colour into the one above instead of shading it.
constexpr UBYTE kInterpolate = 3;
} // namespace

cChromaticMeterDriver::cChromaticMeterDriver(QObject* parent, cQtSignalSlotMeterDriver* meterDriver,
                                             cChromaticMeterManagerBackend* manager)
    : QObject(parent), mMeterDriver(meterDriver), mManager(manager)
{
    if (manager != nullptr)
    {
        // The lambdas pass the manager's band enum on as the slots' UBYTE. With this object as
        // context, Qt drops the connections when the lamp is deleted.
        connect(manager, &cChromaticMeterManagerBackend::meterColorChanged, this,
                [this](eChromaticMeterBands band, QColor colour) { SetColorForMeterBand(band, colour); });
        connect(manager, &cChromaticMeterManagerBackend::meterThresholdChanged, this,
                [this](eChromaticMeterBands band, int threshold) { SetThresholdForMeterBand(band, threshold); });
        connect(manager, &cChromaticMeterManagerBackend::meterIntensityChanged, this,
                [this](eChromaticMeterBands band, int profile) { SetIntensityForMeterBand(band, profile); });
        const QStringList labels = manager->GetMeterLabels();
        const QVariantList thresholds = manager->GetMeterThresholds();
        const QStringList colours = manager->GetMeterColors();
        const QVariantList profiles = manager->GetMeterIntensitys();
        // Both branches must fill all three vectors with kBands entries, as the getters check only
        // the band number before indexing. value() gives a default for a list that is too short,
        // rather than reading past its end.
        for (UBYTE band = 0; band < kBands; ++band)
        {
            mThresholds.push_back(new cIntProperty(labels.value(band), thresholds.value(band).toInt(), this, -72, 18));
            mColours.push_back(new cColourProperty(QStringLiteral("Colour"), QColor(colours.value(band)), this, true));
            mProfiles.push_back(new cIntProperty(labels.value(band), profiles.value(band).toInt(), this, 0, 4));
            connect(mThresholds.back(), &cProperty::valueChanged, this, &cChromaticMeterDriver::ThresholdPropertyChanged);
            connect(mColours.back(), &cProperty::valueChanged, this, &cChromaticMeterDriver::ColourPropertyChanged);
            connect(mProfiles.back(), &cProperty::valueChanged, this, &cChromaticMeterDriver::IntensityProfileChanged);
        }
    }
    else
    {
        for (UBYTE band = 0; band < kBands; ++band)
        {
            // These properties are not connected to ValueChanged: a setting changed through the
            // slots shows at the next meter value.
            const auto& defaults = cChromaticMeterSettings::kDefaults[band];
            const QString label = QString::fromLatin1(kOwnLabels[band]);
            mThresholds.push_back(new cIntProperty(label, defaults.mThreshold, this, -78, 18));
            mColours.push_back(new cColourProperty(QStringLiteral("Colour"), QColor(QRgb(defaults.mColour)), this, true));
            mProfiles.push_back(new cIntProperty(label, defaults.mProfile, this, 0, 4));
        }
    }
    if (meterDriver != nullptr)
    {
        connect(meterDriver, &cQtSignalSlotMeterDriver::GainValueChanged, this, &cChromaticMeterDriver::ValueChanged);
    }
    else
    {
        DEBUG_ERR_TRACE("A chromatic meter given no meter driver stays dark");
    }
}

cChromaticMeterDriver::~cChromaticMeterDriver() = default;

void cChromaticMeterDriver::DestroyDriver()
{
    if (mMeterDriver != nullptr)
    {
        mMeterDriver->DestroyDriver();
    }
}

int cChromaticMeterDriver::GetThreshold(UBYTE band) const
{
    return band < kBands ? mThresholds[band]->value().toInt() : 0;
}

QColor cChromaticMeterDriver::GetColour(UBYTE band) const
{
    return band < kBands ? mColours[band]->value().value<QColor>() : QColor();
}

int cChromaticMeterDriver::GetProfile(UBYTE band) const
{
    return band < kBands ? mProfiles[band]->value().toInt() : 0;
}

void cChromaticMeterDriver::SetColorForMeterBand(UBYTE MeterBand, QColor Color)
{
    // An equal colour is dropped so that it causes no further change signal; an invalid one never
    // reaches the lamp.
    if (MeterBand >= kBands || !Color.isValid() || Color == GetColour(MeterBand))
    {
        return;
    }
    mColours[MeterBand]->setColourValue(Color);
}

void cChromaticMeterDriver::SetThresholdForMeterBand(UBYTE MeterBand, int Threshold)
{
    if (MeterBand < kBands)
    {
        mThresholds[MeterBand]->SetIntValue(Threshold);
    }
}

void cChromaticMeterDriver::SetIntensityForMeterBand(UBYTE MeterBand, int Intensity)
{
    if (MeterBand < kBands && Intensity >= 0 && Intensity <= kInterpolate)
    {
        mProfiles[MeterBand]->SetIntValue(Intensity);
    }
}

// Judges the present level again under the new threshold, without waiting for the meter to move.
void cChromaticMeterDriver::ThresholdPropertyChanged()
{
    ValueChanged();
}

void cChromaticMeterDriver::ColourPropertyChanged()
{
    ValueChanged();
}

void cChromaticMeterDriver::IntensityProfileChanged()
{
    ValueChanged();
}

float cChromaticMeterDriver::ThresholdDb(UBYTE band) const
{
    // Thresholds are stored in 1/256 dB with 32768 standing for 0 dB: 27648 gives (27648 - 32768)
    // / 256 = -20 dB.
    return float(GetThreshold(band) - 32768) / 256.0f;
}

void cChromaticMeterDriver::SetColour(const QColor& colour)
{
    mMeterColor = colour;
    emit meterColorChanged();
}

void cChromaticMeterDriver::SetIntensity(float intensity)
{
    mMeterIntensity = intensity;
    emit meterIntensityChanged();
}

// Takes the first band, from the top, whose threshold the level reaches. This relies on thresholds
// that fall from band 0 to the last.
void cChromaticMeterDriver::ValueChanged()
{
    if (mMeterDriver == nullptr)
    {
        return;
    }
    // The reading is signed, in 1/256 dB below the top of the scale: 0 is +18 dB and -4608 is 0
    // dB.
    const SWORD v = SWORD(mMeterDriver->GetGainValue());
    const float level = float(v) / 256.0f + float(kTopDb);
    UBYTE band = 0;
    if (level >= ThresholdDb(0))
    {
        // The top band has no colour above it to blend with, so it shows its own.
        if (GetProfile(0) == kInterpolate)
        {
            SetColour(GetColour(0));
            SetIntensity(kInterpolatedIntensity);
            return;
        }
    }
    else
    {
        band = 1;
        while (band < kBands - 1 && level < ThresholdDb(band))
        {
            ++band;
        }
        // Under the lowest threshold the lamp takes the last band's colour unshaded and leaves the
        // glow as it was.
        if (band == kBands - 1 && level < ThresholdDb(band))
        {
            SetColour(GetColour(band));
            return;
        }
        if (GetProfile(band) == kInterpolate)
        {
            // The search leaves the level at or above this band's threshold and below the one
            // above, so the divisor is positive and f runs from 0 up to, but not including, 1.
            // With thresholds of -20 and -10 dB, a level of -15 dB gives 0.5, an even blend.
            const double f = double(level - ThresholdDb(band)) / double(ThresholdDb(UBYTE(band - 1)) - ThresholdDb(band));
            SetColour(cColorInterpolator::InterpolateColour(GetColour(band), GetColour(UBYTE(band - 1)), f));
            // The glow is the same throughout a blend, so it is announced only on entering one.
            if (mMeterIntensity != kInterpolatedIntensity)
            {
                SetIntensity(kInterpolatedIntensity);
            }
            return;
        }
    }
    const QColor colour = GetColour(band);
    if (mMeterColor == colour)
    {
        return;
    }
    const UBYTE k = GetColorIntensity(band, float(v));
    // QColor::lighter takes percent: 100 keeps the colour, 150 brightens it and 50 halves its
    // brightness.
    SetColour(colour.lighter(k));
    // The glow is k / 200 cut to hundredths: 150 gives 0.75 and 125 gives 0.62.
    SetIntensity(float(int(float(k) / 200.0f * 100.0f)) / 100.0f);
}

// Takes the raw reading, not dB. ValueChanged deals with the blending profile before calling this,
// so only the shading ones matter here. The result passes through SLONG because converting a
// negative float straight to an unsigned byte is undefined in C++.
UBYTE cChromaticMeterDriver::GetColorIntensity(UBYTE band, float raw) const
{
    float factor = 0;
    switch (GetProfile(band))
    {
    case 0: factor = (raw - 14336.0f) * 150.0f / 23040.0f; break;
    case 1:
    {
        float low = 0;
        float high = 0;
        // Shades from 50 at the bottom of the colour's range to 150 at its top: in a range of -29
        // to -11 dB, a level of -20 dB gives 100, the plain colour.
        GetMinMaxLevelRange(band, &low, &high);
        const float level = raw / 256.0f + float(kTopDb);
        // Thresholds 2 dB apart leave a band's range no width: its bottom, not a division by zero.
        factor = high != low ? (level - low) / (high - low) * 100.0f + 50.0f : 50.0f;
        break;
    }
    case 2: factor = 100; break;
    default: return 0;
    }
    // Truncated towards zero, then taken modulo 256 as the byte it is.
    return UBYTE(SLONG(std::trunc(factor)));
}

// Walks outwards from the band over neighbours of equal colour, so that shading runs on across
// them without a jump. With bands 2 and 3 alike and thresholds of -10, -20, -30 and -40 dB for
// bands 1 to 4, either band gets -39 to -11 dB. Bad arguments leave the outputs untouched, so
// callers set them beforehand.
void cChromaticMeterDriver::GetMinMaxLevelRange(UBYTE band, float* low, float* high) const
{
    if (band >= kBands || low == nullptr || high == nullptr)
    {
        return;
    }
    const QColor colour = GetColour(band);
    UBYTE last = band;
    while (last + 1 < kBands && GetColour(UBYTE(last + 1)) == colour)
    {
        ++last;
    }
    UBYTE first = band;
    while (first > 0 && GetColour(UBYTE(first - 1)) == colour)
    {
        --first;
    }
    *low = last == kBands - 1 ? ThresholdDb(kBands - 1) : ThresholdDb(UBYTE(last + 1)) + 1.0f;
    *high = first == 0 ? float(kTopDb) : ThresholdDb(UBYTE(first - 1)) - 1.0f;
}
