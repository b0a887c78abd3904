#pragma once

// One meter reading (a level with its peak) for the QML meters: a QObject and
// a meter display driver that owns a cMeterNet. The net object applies the
// ballistics to each reading on the syscall thread and hands level and peak
// here; they are stored as they come (unclamped) and announced, as gains and
// as fractions of the meter's scale, on the driver's thread
// (DriverSignals.h). Made, named, linked and destroyed on the GUI thread;
// the net object is made and deleted, and its steps and reset flag changed,
// under the message-poll lock. Level, peak, scale and the steps shown are
// read by both threads, so they are atomic.
#include "JVNet/Core/MeterDisplayDriverBase.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

#include <atomic>

enum eBallisticsSetting : UBYTE
{
    BALLISTICS_DEFAULT = 0,
    BALLISTICS_NONE = 1,
};

class cQtSignalSlotMeterDriver : public QObject, public cMeterDisplayDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(float value READ GetValue NOTIFY FloatValueChanged)
    Q_PROPERTY(GAIN gainValue READ GetGainValue NOTIFY GainValueChanged)
    Q_PROPERTY(float peak READ GetPeak NOTIFY PeakChanged)
    Q_PROPERTY(GAIN gainPeak READ GetGainPeak NOTIFY PeakChanged)
    Q_PROPERTY(GAIN bottomOfMeter READ GetBottomOfMeter WRITE setBottomOfMeter NOTIFY BottomOfMeterChanged)
    Q_PROPERTY(GAIN topOfMeter READ GetTopOfMeter WRITE setTopOfMeter NOTIFY TopOfMeterChanged)
    Q_PROPERTY(GAIN attackStep READ GetShownAttackStep WRITE setAttackStep NOTIFY attackStepChanged)
    Q_PROPERTY(GAIN decayStep READ GetShownDecayStep WRITE setDecayStep NOTIFY decayStepChanged)
    Q_PROPERTY(bool noBallistics READ GetNoBallistics WRITE setNoBallistics NOTIFY noBallisticsChanged)
public:
    static constexpr GAIN kOff = -0x7FFF;

    cQtSignalSlotMeterDriver(const char* name, GAIN bottomOfMeter, GAIN topOfMeter, GAIN attackStep,
                             GAIN decayStep, bool startAtZero, eBallisticsSetting ballistics, QObject* parent);
    cQtSignalSlotMeterDriver(QObject* parent, const char* name, GAIN bottomOfMeter, GAIN topOfMeter,
                             GAIN attackStep, GAIN decayStep, bool startAtZero, eBallisticsSetting ballistics);
    ~cQtSignalSlotMeterDriver() override;

    // A second name keeps the first net object, with a trace.
    void setNetObjectName(const QString& name);
    QString netObjectName() const;
    // The object's parameter feeds the readings: through the ballistics, or past them with noBallistics.
    void Link(const char* object, UWORD parameter, bool remove);
    void DestroyDriver();

    // Syscall thread (or any thread not holding a lock of the driver's listeners).
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void AttackStepSet(SWORD step) override;
    void DecayStepSet(SWORD step) override;

    // The fraction of the scale; 0 when the scale has no height.
    float FractionOf(GAIN gain) const;
    float GetValue() const { return FractionOf(GetGainValue()); }
    float GetPeak() const { return FractionOf(GetGainPeak()); }
    GAIN GetGainValue() const { return mGainValue.load(std::memory_order_relaxed); }
    GAIN GetGainPeak() const { return mGainPeak.load(std::memory_order_relaxed); }
    GAIN GetBottomOfMeter() const { return mBottomOfMeter.load(std::memory_order_relaxed); }
    GAIN GetTopOfMeter() const { return mTopOfMeter.load(std::memory_order_relaxed); }
    SWORD GetMeterRange() const { return mMeterRange.load(std::memory_order_relaxed); }
    GAIN GetShownAttackStep() const { return mShownAttackStep.load(std::memory_order_relaxed); }
    GAIN GetShownDecayStep() const { return mShownDecayStep.load(std::memory_order_relaxed); }
    bool GetNoBallistics() const { return mNoBallistics; }

    void setAttackStep(GAIN step);
    void setDecayStep(GAIN step);
    Q_INVOKABLE void resetMeterBallistics();
    Q_INVOKABLE float getFloatForUWORD(UWORD Value) const;

public slots:
    void setBottomOfMeter(GAIN BottomOfMeter);
    void setTopOfMeter(GAIN TopOfMeter);
    void setNoBallistics(bool noBallistics);

signals:
    void MeterValuesChanged(GAIN NewMeterValue, GAIN NewPeakValue);
    void MeterValuesChanged1();
    void GainValueChanged(GAIN Value);
    void FloatValueChanged(float Value);
    void ValueChanged();
    void PeakChanged();
    void BottomOfMeterChanged(GAIN arg);
    void TopOfMeterChanged(GAIN arg);
    void netObjectNameChanged();
    void attackStepChanged();
    void decayStepChanged();
    void noBallisticsChanged(bool noBallistics);

private:
    void StoreRange();

    std::atomic<GAIN> mGainValue;
    std::atomic<GAIN> mGainPeak;
    std::atomic<GAIN> mBottomOfMeter;
    std::atomic<GAIN> mTopOfMeter;
    std::atomic<SWORD> mMeterRange{0};
    // The base's steps as the pages read them; the base's own are written under the poll lock.
    std::atomic<GAIN> mShownAttackStep;
    std::atomic<GAIN> mShownDecayStep;
    // GUI thread only.
    bool mNoBallistics;
};
