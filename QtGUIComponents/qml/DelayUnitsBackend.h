#pragma once

// The page-wide settings of the delay pages that decide how a delay reads:
// the unit of input delays, the unit of mix (and PAFL) delays, and the air
// temperature from which the speed of sound follows, each linked both ways to
// the engine's "Delay Settings" so every screen shows the same. Made, linked
// and destroyed on the GUI thread by a page back end, which calls
// DestroyDrivers before deleting it; driver values arrive queued there. The
// drivers are its QObject children.
#include "Common/StageBox/DelaySettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>

class cQtSignalSlotContinuousControllerDriver;

class cDelayUnitsBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackend<cDelaySettings::eDelayUnits>* inputUnitsSelect READ GetInputUnitsSelect CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<cDelaySettings::eDelayUnits>* mixUnitsSelect READ GetMixUnitsSelect CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* temperatureDriver READ GetTemperatureDriver CONSTANT)
    Q_PROPERTY(double speedOfSound READ GetSpeedOfSound NOTIFY speedOfSoundChanged)
    Q_PROPERTY(bool inputUnitIsLength READ InputUnitIsLength NOTIFY inputUnitsChanged)
    Q_PROPERTY(bool mixUnitIsLength READ MixUnitIsLength NOTIFY mixUnitsChanged)
    Q_PROPERTY(QVariant inputJVCCType READ GetInputJVCCType NOTIFY inputUnitsChanged)
    Q_PROPERTY(QVariant mixJVCCType READ GetMixJVCCType NOTIFY mixUnitsChanged)
public:
    typedef cQtListBoxBackend<cDelaySettings::eDelayUnits> tUnitsSelect;

    // One unit as the lists show it and the value format that reads a delay in it.
    struct sUnit
    {
        cDelaySettings::eDelayUnits mUnit;
        const char* mText;
        int mFormatType;
    };
    // Indexed by the unit's value.
    static const std::array<sUnit, 4> kUnits;

    // Temperature words: 0x8000 plus 256 per degree Celsius.
    static constexpr UWORD kTemperatureMinimum = 0x6C00;
    static constexpr UWORD kTemperatureMaximum = 0xA800;
    // The speed at the engine's default 20 degrees.
    static constexpr double kDefaultSpeedOfSound = 343.4199879169464;
    // The parameters of "Delay Settings".
    static constexpr UWORD kInputUnitsParameter = 0x1000;
    static constexpr UWORD kMixUnitsParameter = 0x1002;
    static constexpr UWORD kTemperatureParameter = 0x1006;
    static constexpr UBYTE kReadDivider = 50;

    // The parent is required: its object name keeps the control names of two pages apart.
    cDelayUnitsBackend(const cControlData& controlData, QObject* parent);
    ~cDelayUnitsBackend() override;

    void CreateUI(const QString& parentName);
    // 0 makes the links, any other value takes them away.
    void CreateAssignments(UBYTE remove = 0);
    void DestroyDrivers();

    static double GetSpeedOfSoundAtTemperature(double celsius);

    tUnitsSelect* GetInputUnitsSelect() const { return mInputUnits; }
    tUnitsSelect* GetMixUnitsSelect() const { return mMixUnits; }
    cQtSignalSlotContinuousControllerDriver* GetTemperatureDriver() const { return mTemperature; }
    double GetSpeedOfSound() const { return mSpeedOfSound; }
    bool InputUnitIsLength() const { return IsLength(mInputUnits); }
    bool MixUnitIsLength() const { return IsLength(mMixUnits); }
    QVariant GetInputJVCCType() const { return FormatType(mInputUnits); }
    QVariant GetMixJVCCType() const { return FormatType(mMixUnits); }

public slots:
    // Emits even when the speed is unchanged.
    void TemperatureChangedSlot();

signals:
    void inputUnitsChanged();
    void mixUnitsChanged();
    void speedOfSoundChanged(double SpeedOfSound);

private:
    static bool IsLength(const tUnitsSelect* select);
    static QVariant FormatType(const tUnitsSelect* select);
    tUnitsSelect* MakeUnitsSelect(const char* format, const QByteArray& parentName);

    tUnitsSelect* mInputUnits = nullptr;
    tUnitsSelect* mMixUnits = nullptr;
    cQtSignalSlotContinuousControllerDriver* mTemperature = nullptr;
    double mSpeedOfSound = kDefaultSpeedOfSound;
    bool mDriversDestroyed = false;

    // Taken once per back end, so that two under equally named parents still differ.
    static int mUniqueID;
};
