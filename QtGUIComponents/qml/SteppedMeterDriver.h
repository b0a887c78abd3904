#pragma once

// A meter driver for a ladder of lamps: a meter driver over the range of its
// step table (the lowest to the highest threshold, in 1/256 dB), which keeps
// the table as its gain thresholds and tells the pages how many steps the
// level reaches (meterState). Threads and locking as its base; the state is
// worked out on the driver's thread from the level the base announced.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include <QList>

class cSteppedMeterDriver : public cQtSignalSlotMeterDriver
{
    Q_OBJECT
    Q_PROPERTY(int meterState READ GetMeterState NOTIFY meterStateChanged)
    Q_PROPERTY(QList<int> gainThresholds READ GetGainThresholds NOTIFY gainThresholdsChanged)
public:
    cSteppedMeterDriver(const QList<int>& steps, int value, QObject* parent, const char* name, GAIN attackStep,
                        GAIN decayStep, bool startAtZero, eBallisticsSetting ballistics);

    // The steps a level reaches: the thresholds at or below it.
    static int StepsReached(const QList<int>& thresholds, GAIN level);
    int GetMeterState() const { return mMeterState; }
    const QList<int>& GetGainThresholds() const { return mThresholds; }

signals:
    void meterStateChanged();
    void gainThresholdsChanged();

private:
    void UpdateMeterState();
    static GAIN Lowest(const QList<int>& steps);
    static GAIN Highest(const QList<int>& steps);

    const QList<int> mThresholds;
    int mMeterState;
};
