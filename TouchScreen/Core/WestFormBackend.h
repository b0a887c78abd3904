#pragma once

// The west panel of a screen: the three PAFL meters (left, right and the mono
// third main when the main mode has one), linked to the metering repeater's
// parameters of the PAFL bus the surface selects, the PAFL selection itself
// and the PAFL clear key. Relinks on a PAFL selection or mixer configuration
// change, and never after DestroyDrivers. Made by the screen's dialog on first
// use; GUI thread only.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
// Whole types: the properties hand the drivers to QML.
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"

#include <QList>
#include <QObject>

class cPAFLCLearNetObject;

class cWestFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cSteppedMeterDriver* leftPAFLMeterDriver READ GetLeftPAFLMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* rightPAFLMeterDriver READ GetRightPAFLMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* monoPAFLMeterDriver READ GetMonoPAFLMeterDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* paflNumberDriver READ GetPAFLNumberDriver CONSTANT)
    Q_PROPERTY(bool showMonoMeter READ showMonoMeter NOTIFY showMonoMeterChanged)
public:
    // The metering repeater's left meter of mix n is this plus n, its right one past it.
    static constexpr UWORD kFirstMixMeterParameter = 0x1483;
    // A parameter with no meter behind it.
    static constexpr UWORD kNoMeterParameter = 0x19C2;
    static constexpr UWORD kPAFLSelectionParameter = 0x1012;
    static constexpr GAIN kAttackStep = 0x7FFF;
    static constexpr GAIN kDecayStep = GAIN(0xFD00);

    cWestFormBackend(const cControlData& controlData, QObject* parent);
    ~cWestFormBackend() override;

    // The 22 thresholds of the PAFL meters, from -3 dB down to -58 dB.
    static const QList<GAIN>& PAFLMeterSteps();
    // The mono meter's parameter for a configuration: the third main, when the mode has one.
    static UWORD GetMonoMeterParamPoint(const sMixerConfigurationSettings& configuration);

    void LinkPAFLMeters(bool remove);
    bool showMonoMeter() const { return mMonoParameter != kNoMeterParameter; }
    void DestroyDrivers();

    cSteppedMeterDriver* GetLeftPAFLMeterDriver() const { return mLeftPAFLMeterDriver; }
    cSteppedMeterDriver* GetRightPAFLMeterDriver() const { return mRightPAFLMeterDriver; }
    cSteppedMeterDriver* GetMonoPAFLMeterDriver() const { return mMonoPAFLMeterDriver; }
    cQtIntegerSwitchDriver* GetPAFLNumberDriver() const { return mPAFLNumberDriver; }
    cPAFLCLearNetObject* GetPAFLClearObject() const { return mPAFLClear; }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    UWORD GetLeftMeterParameter() const { return mLeftParameter; }
    UWORD GetRightMeterParameter() const { return mRightParameter; }
    UWORD GetMonoMeterParameter() const { return mMonoParameter; }
    // Links made and removed since construction, for the pages' tests of what was relinked.
    int GetLinkCount() const { return mLinkCount; }
    bool AreDriversDestroyed() const { return mDestroyed; }
    const cControlData& GetControlData() const { return *this; }

public slots:
    void PAFLNumberChanged(int number);
    void MixerConfigurationChanged();
    void clearPAFL();

signals:
    void showMonoMeterChanged();
    // Declared for the pages; never emitted.
    void libSwitchPressedChanged();
    void listenSwitchPressedChanged();
    void setupSwitchPressedChanged();
    void helpSwitchPressedChanged();

private:
    cSteppedMeterDriver* MakeMeter(const char* name);

    cSteppedMeterDriver* mLeftPAFLMeterDriver = nullptr;
    cSteppedMeterDriver* mRightPAFLMeterDriver = nullptr;
    cSteppedMeterDriver* mMonoPAFLMeterDriver = nullptr;
    cQtIntegerSwitchDriver* mPAFLNumberDriver = nullptr;
    UBYTE mPAFLNumber = 0;
    UWORD mLeftParameter = 0;
    UWORD mRightParameter = 0;
    UWORD mMonoParameter = 0;
    bool mDestroyed = false;
    int mLinkCount = 0;
    cPAFLCLearNetObject* mPAFLClear = nullptr;
};
