#pragma once

// The tube-stage valve panel of the preamp page: type, drive and level linked
// once to the screen's channel selector, and two meters at the post-model
// meter points of the channel the preamp page tells it. GUI thread; the
// drivers make and drop their net objects under the message-poll lock
// themselves.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampMeterLinks.h"

#include <QObject>
#include <QString>

class cChannel;

class cTubeStageBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* typeDriver READ GetTypeDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* driveDriver READ GetDriveDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* levelDriver READ GetLevelDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* meterDriverLeft READ GetMeterDriverLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* meterDriverRight READ GetMeterDriverRight CONSTANT)
public:
    cTubeStageBackend(const cControlData& controlData, QObject* parent);
    ~cTubeStageBackend() override;

    // The tube type word (0x8000 to 0x8050) as its case 0 to 5: (value - 0x8000) / 16, toward zero.
    Q_INVOKABLE int fxToSigned(UWORD value) const;
    // The value text of the drive, the panel's one control no format writes: its word's share of
    // full drive (256) in percent. Any other driver's word is written bare.
    Q_INVOKABLE QString valueText(int word, QObject* driver) const;

    cQtSignalSlotContinuousControllerDriver* GetTypeDriver() const { return mType; }
    cQtSignalSlotContinuousControllerDriver* GetDriveDriver() const { return mDrive; }
    cQtSignalSlotContinuousControllerDriver* GetLevelDriver() const { return mLevel; }
    cQtSignalSlotMeterDriver* GetMeterDriverLeft() const { return mMeters.GetLeft(); }
    cQtSignalSlotMeterDriver* GetMeterDriverRight() const { return mMeters.GetRight(); }
    const cPreampMeterLinks& GetMeterLinks() const { return mMeters; }
    cChannel* GetChannel() const { return mChannel; }

    void ChangeChannel(cChannel* channel);
    void DestroyDrivers();

signals:
    void channelChanged(cChannel* channel);

private:
    cChannel* mChannel = nullptr;
    cQtSignalSlotContinuousControllerDriver* const mType;
    cQtSignalSlotContinuousControllerDriver* const mDrive;
    cQtSignalSlotContinuousControllerDriver* const mLevel;
    cPreampMeterLinks mMeters;
};
