/*
 * Stores the level and peak that the net object delivers and announces them as gains and as
 * fractions of an adjustable scale. Readings enter through NewMeterValueLog, which signals only on
 * a change; pages can also read the stored values at any time through the getters. The attack and
 * decay steps exist twice, as the base's own and as atomic copies for the pages, and the setters
 * keep both in step with the net object. A net object must be named before Link can connect
 * anything to it.
 */
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(const char* name, GAIN bottomOfMeter, GAIN topOfMeter,
                                                   GAIN attackStep, GAIN decayStep, bool startAtZero,
                                                   eBallisticsSetting ballistics, QObject* parent)
    : QObject(parent),
      cMeterDisplayDriverBase(nullptr, attackStep, decayStep, false, 0),
      mGainValue(startAtZero ? GAIN(0) : kOff),
      mGainPeak(startAtZero ? GAIN(0) : kOff),
      mBottomOfMeter(bottomOfMeter),
      mTopOfMeter(topOfMeter),
      mShownAttackStep(attackStep),
      mShownDecayStep(decayStep),
      mNoBallistics(ballistics == BALLISTICS_NONE)
{
    // mMeterRange starts at 0, so it has to be derived once from the initial ends.
    StoreRange();
    if (name != nullptr)
    {
        setNetObjectName(QString::fromLocal8Bit(name));
    }
}

// Same construction with the parent first; it only reorders the arguments.
cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(QObject* parent, const char* name, GAIN bottomOfMeter,
                                                   GAIN topOfMeter, GAIN attackStep, GAIN decayStep,
                                                   bool startAtZero, eBallisticsSetting ballistics)
    : cQtSignalSlotMeterDriver(name, bottomOfMeter, topOfMeter, attackStep, decayStep, startAtZero, ballistics,
                               parent)
{
}

cQtSignalSlotMeterDriver::~cQtSignalSlotMeterDriver()
{
    // Done while this class's members and overrides still exist, since the net object calls back
    // into them.
    DestroyDriver();
}

void cQtSignalSlotMeterDriver::setNetObjectName(const QString& name)
{
    if (name.isEmpty())
    {
        return;
    }
    {
        // The lock covers the check and the creation together and is released at the end of this
        // block, before the signal goes out.
        cSyscallMessagesPollLocker pollLock;
        if (mAudioObject != nullptr)
        {
            // The first object stays: its links and subscribers point at it.
            DEBUG_ERR_TRACE("Driver already has a net object");
            return;
        }
        // Takes the current steps, so any set before the driver was named still reach the net
        // object.
        mAudioObject = new cMeterNet(name.toLocal8Bit().constData(), this, mAttackStep, mDecayStep, false, 0);
    }
    nDriverSignals::Emit(this, [this] { emit netObjectNameChanged(); });
}

QString cQtSignalSlotMeterDriver::netObjectName() const
{
    return mAudioObject != nullptr ? QString::fromLocal8Bit(mAudioObject->GetName()) : QString();
}

void cQtSignalSlotMeterDriver::Link(const char* object, UWORD parameter, bool remove)
{
    // The queued command identifies the meter by its net object's name, so without one there is
    // nothing to link.
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Meter link to \"%s\" refused: no meter object", object != nullptr ? object : "");
        return;
    }
    // The parameter is chosen when the link is queued. A removal picks it the same way, from the
    // value mNoBallistics has at that moment.
    QueueLinkCommand(object, parameter, mAudioObject->GetName(),
                     mNoBallistics ? cMeterNet::M_METER_LEVEL_AND_PEAK : cMeterNet::M_METER_LEVEL, remove, false,
                     false);
}

void cQtSignalSlotMeterDriver::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

float cQtSignalSlotMeterDriver::FractionOf(GAIN gain) const
{
    const int bottom = GetBottomOfMeter();
    const int top = GetTopOfMeter();
    // Equal or crossed ends: no height to place the gain on.
    if (top <= bottom)
    {
        return 0.0f;
    }
    // The check above also protects std::clamp, which is undefined for crossed bounds, and the
    // division. With bottom -6000 and top 0, a gain of -1500 gives 4500 / 6000 = 0.75; a gain of
    // 300 is held at 1.
    return float(std::clamp(int(gain), bottom, top) - bottom) / float(top - bottom);
}

float cQtSignalSlotMeterDriver::getFloatForUWORD(UWORD Value) const
{
    return FractionOf(GAIN(Value));
}

void cQtSignalSlotMeterDriver::NewMeterValueLog(GAIN level, GAIN peak)
{
    // The exchange stores the new level and yields the old one in a single step. Both values are
    // stored before the signals go out, so a handler that reads the getters finds this reading or
    // a later one.
    const bool levelChanged = mGainValue.exchange(level, std::memory_order_relaxed) != level;
    // The peak shown never falls below the level.
    const GAIN shownPeak = std::max(peak, level);
    // Compared after raising: a level of -100 with a peak of -200 is kept and announced as a peak
    // of -100.
    const bool peakChanged = mGainPeak.exchange(shownPeak, std::memory_order_relaxed) != shownPeak;
    if (!levelChanged && !peakChanged)
    {
        return;
    }
    // Computed only for a changed level.
    const float fraction = levelChanged ? FractionOf(level) : 0.0f;
    // The reading is captured by value, so the signal arguments belong to this reading even if
    // another is stored before they are delivered.
    nDriverSignals::Emit(this, [this, level, shownPeak, levelChanged, peakChanged, fraction] {
        if (levelChanged)
        {
            emit GainValueChanged(level);
            emit FloatValueChanged(fraction);
            emit ValueChanged();
        }
        if (peakChanged)
        {
            emit PeakChanged();
        }
        // These two go out when either value changed, for listeners that want the pair.
        emit MeterValuesChanged1();
        emit MeterValuesChanged(level, shownPeak);
    });
}

void cQtSignalSlotMeterDriver::AttackStepSet(SWORD step)
{
    // Updates the base's step and the shown copy but, unlike setAttackStep, does not call the net
    // object.
    cMeterDisplayDriverBase::AttackStepSet(step);
    mShownAttackStep.store(step, std::memory_order_relaxed);
    nDriverSignals::Emit(this, [this] { emit attackStepChanged(); });
}

void cQtSignalSlotMeterDriver::DecayStepSet(SWORD step)
{
    cMeterDisplayDriverBase::DecayStepSet(step);
    mShownDecayStep.store(step, std::memory_order_relaxed);
    nDriverSignals::Emit(this, [this] { emit decayStepChanged(); });
}

void cQtSignalSlotMeterDriver::setAttackStep(GAIN step)
{
    // A page that writes back the step it was just told stops here, without taking the lock or
    // signalling again.
    if (step == GetShownAttackStep())
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mAttackStep = step;
        mShownAttackStep.store(step, std::memory_order_relaxed);
        // Without a net object the step waits in mAttackStep until setNetObjectName passes it on.
        if (mAudioObject != nullptr)
        {
            GetMeterNet()->SetAttackStep(step);
        }
    }
    nDriverSignals::Emit(this, [this] { emit attackStepChanged(); });
}

void cQtSignalSlotMeterDriver::setDecayStep(GAIN step)
{
    if (step == GetShownDecayStep())
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mDecayStep = step;
        mShownDecayStep.store(step, std::memory_order_relaxed);
        // As for the attack step: an unnamed driver just keeps the value for the net object made
        // later.
        if (mAudioObject != nullptr)
        {
            GetMeterNet()->SetDecayStep(step);
        }
    }
    nDriverSignals::Emit(this, [this] { emit decayStepChanged(); });
}

void cQtSignalSlotMeterDriver::resetMeterBallistics()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    // Only the net object is told; the stored level and peak stay as they are until its next
    // reading.
    GetMeterNet()->SetReset();
}

void cQtSignalSlotMeterDriver::StoreRange()
{
    mMeterRange.store(SWORD(GetTopOfMeter() - GetBottomOfMeter()), std::memory_order_relaxed);
}

void cQtSignalSlotMeterDriver::setBottomOfMeter(GAIN BottomOfMeter)
{
    if (mBottomOfMeter.exchange(BottomOfMeter, std::memory_order_relaxed) == BottomOfMeter)
    {
        return;
    }
    // The range is refreshed before the signal, so a listener that asks for it gets the new one.
    // With bottom -6000 and top 600 it is 6600.
    StoreRange();
    nDriverSignals::Emit(this, [this, BottomOfMeter] { emit BottomOfMeterChanged(BottomOfMeter); });
}

void cQtSignalSlotMeterDriver::setTopOfMeter(GAIN TopOfMeter)
{
    if (mTopOfMeter.exchange(TopOfMeter, std::memory_order_relaxed) == TopOfMeter)
    {
        return;
    }
    StoreRange();
    nDriverSignals::Emit(this, [this, TopOfMeter] { emit TopOfMeterChanged(TopOfMeter); });
}

void cQtSignalSlotMeterDriver::setNoBallistics(bool noBallistics)
{
    if (noBallistics == mNoBallistics)
    {
        return;
    }
    // Read by Link only, so links already queued or made keep the parameter they were given.
    mNoBallistics = noBallistics;
    nDriverSignals::Emit(this, [this, noBallistics] { emit noBallisticsChanged(noBallistics); });
}
