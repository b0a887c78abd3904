#pragma once

// The dual-stage valve panel of the preamp page: its controls linked once to
// the screen's channel selector, and its two meters linked to the metering
// repeater at the post-model meter points of the channel the preamp page tells
// it (it does not follow the dialog itself). GUI thread; the drivers make and
// drop their net objects under the message-poll lock themselves.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampMeterLinks.h"

#include <QObject>

class cChannel;

class cDualStageBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* stage1TypeSwitch READ GetStage1TypeSwitch CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* harmonicGainDriver READ GetHarmonicGainDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stage2BiasDriver READ GetStage2BiasDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* stage2TypeSwitch READ GetStage2TypeSwitch CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* hiDriveSwitch READ GetHiDriveSwitch CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* hfDriver READ GetHFDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* outTrimDriver READ GetOutTrimDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* meterDriverLeft READ GetMeterDriverLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* meterDriverRight READ GetMeterDriverRight CONSTANT)
public:
    cDualStageBackend(const cControlData& controlData, QObject* parent);
    ~cDualStageBackend() override;

    cQtBooleanSwitchDriver* GetStage1TypeSwitch() const { return mStage1Type; }
    cQtSignalSlotContinuousControllerDriver* GetHarmonicGainDriver() const { return mHarmonicGain; }
    cQtSignalSlotContinuousControllerDriver* GetStage2BiasDriver() const { return mStage2Bias; }
    cQtIntegerSwitchDriver* GetStage2TypeSwitch() const { return mStage2Type; }
    cQtBooleanSwitchDriver* GetHiDriveSwitch() const { return mHiDrive; }
    cQtSignalSlotContinuousControllerDriver* GetHFDriver() const { return mHF; }
    cQtSignalSlotContinuousControllerDriver* GetOutTrimDriver() const { return mOutTrim; }
    cQtSignalSlotMeterDriver* GetMeterDriverLeft() const { return mMeters.GetLeft(); }
    cQtSignalSlotMeterDriver* GetMeterDriverRight() const { return mMeters.GetRight(); }
    const cPreampMeterLinks& GetMeterLinks() const { return mMeters; }
    cChannel* GetChannel() const { return mChannel; }

    // Only a channel that can have a preamp; any other leaves the panel as it was.
    void ChangeChannel(cChannel* channel);
    void DestroyDrivers();

signals:
    void channelChanged(cChannel* channel);

private:
    cChannel* mChannel = nullptr;
    cQtBooleanSwitchDriver* const mStage1Type;
    cQtSignalSlotContinuousControllerDriver* const mHarmonicGain;
    cQtSignalSlotContinuousControllerDriver* const mStage2Bias;
    cQtIntegerSwitchDriver* const mStage2Type;
    cQtBooleanSwitchDriver* const mHiDrive;
    cQtSignalSlotContinuousControllerDriver* const mHF;
    cQtSignalSlotContinuousControllerDriver* const mOutTrim;
    cPreampMeterLinks mMeters;
};
