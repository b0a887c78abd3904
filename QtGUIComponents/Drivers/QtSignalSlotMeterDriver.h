#pragma once

// A meter for the QML pages: levels and peaks on the 1/256 dB gain scale,
// from its meter net object (syscall thread) or from its owner
// (NewMeterValueLog on any thread). Values are stored at once and announced on
// the driver's own thread. Made and destroyed on the GUI thread; the net
// object is made and released (DestroyDriver) under the message-poll lock.
#include "JVNet/Core/MeterDisplayDriverBase.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

enum eBallisticsSetting : UBYTE
{
    BALLISTICS_DEFAULT = 0,
    BALLISTICS_NONE = 1,
};

class cQtSignalSlotMeterDriver : public QObject, public cMeterDisplayDriverBase
{
    Q_OBJECT
    Q_PROPERTY(int value READ GetValue NOTIFY valueChanged)
    Q_PROPERTY(int peak READ GetPeak NOTIFY peakChanged)
    Q_PROPERTY(int bottom READ GetBottom CONSTANT)
    Q_PROPERTY(int top READ GetTop CONSTANT)
    Q_PROPERTY(bool stereo READ IsStereo CONSTANT)
public:
    cQtSignalSlotMeterDriver(QObject* parent, const char* name, short bottom, short top, short attackStep,
                             short decayStep, bool stereo, eBallisticsSetting ballistics);
    ~cQtSignalSlotMeterDriver() override;

    // Any thread.
    void NewMeterValueLog(short value, short peak) override;
    void DestroyDriver();

    int GetValue() const { return mValue.load(); }
    int GetPeak() const { return mPeak.load(); }
    int GetBottom() const { return mBottom; }
    int GetTop() const { return mTop; }
    bool IsStereo() const { return mStereo; }
    eBallisticsSetting GetBallistics() const { return mBallistics; }

signals:
    // The level's position in the meter's range, 0 to 1.
    void meterChanged(double fraction);
    void gainChanged(int gain);
    void valueChanged();
    void peakChanged();

private:
    void Announce(short value);

    const short mBottom;
    const short mTop;
    const bool mStereo;
    const eBallisticsSetting mBallistics;
    std::atomic<short> mValue;
    std::atomic<short> mPeak;
};
