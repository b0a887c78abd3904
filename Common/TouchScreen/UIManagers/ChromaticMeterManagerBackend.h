#pragma once

// "Chromatic Meter Manager": the touch screen's copy of the six chromatic meter
// bands (threshold word, colour, shading profile) and the back end of their
// configuration panel. Linked both ways to the surface's "Chromatic Meter
// Settings", whose whole tables arrive on the syscall thread; they are taken
// only from that linked object, only at their full size, and handed to the GUI
// thread in arrival order, where the lists, the controls and the band signals
// live. Made and released by cUIManagerHolder on the GUI thread (DestroyDrivers
// first). mPendingLock guards only the tables waiting for the GUI thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Highest level first.
enum eChromaticMeterBands : UBYTE
{
    CHROMATIC_UPPER_NOMINAL = 0,
    CHROMATIC_NOMINAL = 1,
    CHROMATIC_LOWER_NOMINAL = 2,
    CHROMATIC_SIGNAL_PRESENT = 3,
    CHROMATIC_OPEN_MIC = 4,
    CHROMATIC_INACTIVE = 5,
    NUMBER_OF_CHROMATIC_METER_BANDS = 6,
};

enum eChromaticMeterItensityProfile : UBYTE
{
    CHROMATIC_VARIABLE_1 = 0,
    CHROMATIC_VARIABLE_2 = 1,
    CHROMATIC_INSTANT = 2,
    CHROMATIC_INTERPOLATE = 3,
    NUMBER_OF_CHROMATIC_PROFILES = 4,
};

Q_DECLARE_METATYPE(eChromaticMeterBands)
Q_DECLARE_METATYPE(eChromaticMeterItensityProfile)

class cChromaticMeterManagerBackend : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList meterLabels READ GetMeterLabels CONSTANT)
    Q_PROPERTY(QVariantList meterThresholds READ GetMeterThresholds NOTIFY meterThresholdChanged)
    Q_PROPERTY(QStringList meterColors READ GetMeterColors NOTIFY meterColorChanged)
    Q_PROPERTY(QVariantList meterIntensitys READ GetMeterIntensitys NOTIFY meterIntensityChanged)
    Q_PROPERTY(QStringList colorList READ GetColorList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>* meterThresholdDrivers READ
                   GetThresholdDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtListBoxBackendBase>* meterIntensityDrivers READ GetIntensityDrivers CONSTANT)
public:
    static constexpr const char* kName = "Chromatic Meter Manager";
    static constexpr const char* kSettingsName = "Chromatic Meter Settings";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD M_THRESHOLDS = 0x1000;
    static constexpr UWORD M_COLOURS = 0x1001;
    static constexpr UWORD M_PROFILES = 0x1002;
    // The whole tables of the settings object: six words, six colours, six bytes.
    static constexpr UWORD kTableLengths[kNumberOfParameters] = {12, 24, 6};

    struct sBandDescription
    {
        const char* mLabel;
        eChromaticMeterBands mBand;
        UWORD mMinimum;
        UWORD mMaximum;
    };
    static const std::array<sBandDescription, NUMBER_OF_CHROMATIC_METER_BANDS> METER_BAND_DESCRIPTIONS;
    struct sProfileDescription
    {
        eChromaticMeterItensityProfile mProfile;
        const char* mText;
    };
    static const std::array<sProfileDescription, NUMBER_OF_CHROMATIC_PROFILES> INTENSITY_PROFILE_DESCRIPTIONS;

    // prefix: the surface's name prefix, in front of the settings object's name.
    cChromaticMeterManagerBackend(const std::string& prefix, QObject* parent);
    ~cChromaticMeterManagerBackend() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // GUI thread: the controls' and list boxes' drivers go, then the net object.
    void DestroyDrivers();

    QStringList GetMeterLabels() const { return mLabels; }
    QVariantList GetMeterThresholds() const { return mThresholds; }
    QStringList GetMeterColors() const { return mColors; }
    QVariantList GetMeterIntensitys() const { return mIntensities; }
    QStringList GetColorList() const { return mColorList; }
    QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>* GetThresholdDrivers() const
    {
        return mThresholdDrivers;
    }
    QQmlObjectListModel<cQtListBoxBackendBase>* GetIntensityDrivers() const { return mIntensityDrivers; }

    // One band's stored value to the settings object.
    void SaveMeterThreshold(eChromaticMeterBands band);
    void SaveMeterColor(eChromaticMeterBands band);
    void SaveMeterIntensity(eChromaticMeterBands band);

    void SetupColorList(const QStringList& names);
    static bool ColorSorting(const QColor& a, const QColor& b);

public slots:
    void setMeterThreshold(eChromaticMeterBands MeterBand, int Threshold);
    void setMeterThresholdFromDriver(eChromaticMeterBands MeterBand);
    void setMeterColors(eChromaticMeterBands MeterBand, QColor Color);
    void setMeterIntensity(eChromaticMeterBands MeterBand, int Profile);
    void setMeterIntensityFromDriver(eChromaticMeterBands MeterBand);
    void resetToDefaults();
    void meterSettingsChangedInternalSlot();

signals:
    void meterColorChanged(eChromaticMeterBands MeterBand, QColor Color);
    void meterThresholdChanged(eChromaticMeterBands MeterBand, int Threshold);
    void meterIntensityChanged(eChromaticMeterBands MeterBand, int Profile);
    void meterSettingsChangedInternalSignal();

private:
    // A whole table as it arrived, waiting for the GUI thread.
    struct sPendingTable
    {
        UWORD mMethod;
        std::array<ULONG, NUMBER_OF_CHROMATIC_METER_BANDS> mValues;
    };

    void CreateAssignments();
    // Whether the message comes from an object linked to this parameter (the settings object).
    bool FromLinkedObject(const cJVNetMessage& message) const;
    void ApplyTable(const sPendingTable& table);
    void InformBand(UWORD method, UBYTE band, ULONG value, UBYTE bytes);
    static bool ValidBand(int band, const char* what);
    cQtListBoxBackend<eChromaticMeterItensityProfile>* IntensityList(int band) const;

    const std::string mSettingsPath;
    QStringList mLabels;
    QVariantList mThresholds;
    QStringList mColors;
    QVariantList mIntensities;
    QStringList mColorList;
    QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>* mThresholdDrivers;
    QQmlObjectListModel<cQtListBoxBackendBase>* mIntensityDrivers;
    std::vector<cQtSignalSlotContinuousControllerDriver*> mThresholdControls;
    std::vector<cQtListBoxBackend<eChromaticMeterItensityProfile>*> mIntensityLists;
    bool mDestroyed = false;

    std::mutex mPendingLock;
    std::deque<sPendingTable> mPending;
};
