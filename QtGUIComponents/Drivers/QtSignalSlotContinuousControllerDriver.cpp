#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/ContinuousControllerWithDelta.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/SignalHeard.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Ranges up to this many units step by divided deltas.
constexpr int kSmallRangeLimit = 135;
constexpr int kMidRangeLimit = 511;
constexpr int kMaxSmallDivisor = 10;

// A rotary's fraction of the range for each speed of turn (|delta| from 3 on).
double LargeRangeFraction(int speed)
{
    static const double fractions[] = {0.0001, 0.00033, 0.001, 0.0033, 0.01, 0.02, 0.04, 0.04, 0.06, 0.06};
    if (speed <= 12)
    {
        return fractions[speed - 3];
    }
    if (speed <= 26)
    {
        return 0.06 + 0.007 * (speed - 12);
    }
    return 0.06 + 0.007 * ((speed - 12) % 256) + 0.01 * ((speed - 26) % 256);
}

// The driver's net object. Its driver is never touched and originates no delta (both final),
// so a tick reads the value alone: an idle driver costs a tick one virtual call. The driver's
// value is known when the object is made, so that is the starting value: a page move before the
// first tick is sent by that tick rather than taken as the start-up position of a control never
// read.
class cQtControllerObject final : public cContinuousControllerWithDelta
{
public:
    // Under the message-poll lock, as every net object is made; value level-type encoded.
    cQtControllerObject(const char* name, cContinuousControllerWithDeltaDriver* driver, UWORD value)
        : cContinuousControllerWithDelta(name, driver, kNumberOfParameters)
    {
        mValue = value;
        mTouched = 0;
        mFirstTick = false;
    }
    void ActionTick() override
    {
        const UWORD value = mDriver->ReadControllerValue();
        if (value != mValue)
        {
            mValue = value;
            InformObjectsOfNewControllerValue();
        }
    }
};

// Steps and remainder of a sum of delta units for a divisor; the sign follows the sum.
cQtSignalSlotContinuousControllerDriver::sDeltaResult Divide(int sum, int divisor, bool applyWithin)
{
    if (sum >= divisor)
    {
        return {ULONG(sum / divisor), SWORD(sum % divisor), true};
    }
    if (sum <= -divisor)
    {
        return {ULONG(-sum / divisor), SWORD(-(-sum % divisor)), true};
    }
    return {0, SWORD(sum), applyWithin};
}
} // namespace

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(const char* name, UWORD min,
                                                                                 UWORD max, bool levelType,
                                                                                 UBYTE readDivider, QObject* parent)
    : QObject(parent),
      cContinuousControllerWithDeltaDriver(nullptr, min, max, levelType, false),
      mNetworkValue(min),
      mReadDivider(readDivider)
{
    if (name != nullptr)
    {
        setNetObjectName(QString::fromLocal8Bit(name));
    }
}

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(QObject* parent, const char* name,
                                                                                 UWORD min, UWORD max,
                                                                                 bool levelType, UBYTE readDivider)
    : cQtSignalSlotContinuousControllerDriver(name, min, max, levelType, readDivider, parent)
{
}

cQtSignalSlotContinuousControllerDriver::~cQtSignalSlotContinuousControllerDriver()
{
    DestroyDriver();
}

void cQtSignalSlotContinuousControllerDriver::setNetObjectName(const QString& name)
{
    if (name.isEmpty())
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        if (mAudioObject != nullptr)
        {
            // The first object stays: its links and subscribers point at it.
            DEBUG_ERR_TRACE("Driver already has a net object");
            return;
        }
        mAudioObject = new cQtControllerObject(name.toLocal8Bit().constData(), this,
                                               EncodeLevelTypeValue(mNetworkValue.load(std::memory_order_relaxed)));
    }
    nDriverSignals::Emit(this, [this] { emit NetObjectNameChanged(); });
}

QString cQtSignalSlotContinuousControllerDriver::netObjectName() const
{
    return mAudioObject != nullptr ? QString::fromLocal8Bit(mAudioObject->GetName()) : QString();
}

const char* cQtSignalSlotContinuousControllerDriver::GetObjectName() const
{
    return mAudioObject != nullptr ? mAudioObject->GetName() : nullptr;
}

void cQtSignalSlotContinuousControllerDriver::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

void cQtSignalSlotContinuousControllerDriver::LinkRange(const char* object, UWORD parameter, UBYTE remove)
{
    if (mAudioObject != nullptr)
    {
        cContinuousControllerWithDeltaDriver::LinkRange(object, parameter, remove);
    }
}

void cQtSignalSlotContinuousControllerDriver::Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cContinuousControllerWithDeltaDriver::Link(object, parameter, remove, twoWay);
    }
}

void cQtSignalSlotContinuousControllerDriver::ReverseLinkRange(const char* object, UWORD parameter, UBYTE remove)
{
    if (mAudioObject != nullptr)
    {
        cContinuousControllerWithDeltaDriver::ReverseLinkRange(object, parameter, remove);
    }
}

void cQtSignalSlotContinuousControllerDriver::ReverseLink(const char* object, UWORD parameter, UBYTE remove,
                                                          bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cContinuousControllerWithDeltaDriver::ReverseLink(object, parameter, remove, twoWay);
    }
}

UWORD cQtSignalSlotContinuousControllerDriver::ReadControllerValue()
{
    const UWORD value = mUnsent.Read(mNetworkValue);
    // A divider of 0 wraps the byte: every 256th read.
    if (++mReadCount == mReadDivider)
    {
        mReadCount = 0;
        static const int read =
            nSignalHeard::Index(QMetaMethod::fromSignal(&cQtSignalSlotContinuousControllerDriver::ControllerValueRead));
        // An idle driver nobody listens to costs its tick no queued call.
        if (nSignalHeard::IsHeard(*this, read))
        {
            nDriverSignals::Emit(this, [this, value] { emit ControllerValueRead(value); });
        }
    }
    return EncodeLevelTypeValue(value);
}

void cQtSignalSlotContinuousControllerDriver::Announce(UWORD value)
{
    const float fraction = GetFloatForUWORD(value);
    nDriverSignals::Emit(this, [this, value, fraction] {
        emit ValueChanged(int(value));
        emit ValueChanged(fraction);
        emit ValuePropertyChanged();
    });
}

void cQtSignalSlotContinuousControllerDriver::WriteControllerValue(UWORD value)
{
    // Stored as received: the fraction clamps, the value does not. The echo of a value sent before
    // a move no tick has read yet leaves the move, which the net object then sees differ.
    if (mUnsent.Receive(mNetworkValue, value) != tUnsent::NETWORK_VALUE_REFUSED)
    {
        Announce(value);
    }
}

void cQtSignalSlotContinuousControllerDriver::Move(UWORD value, bool announceUnchanged)
{
    if (mUnsent.Change(mNetworkValue, value, mAudioObject != nullptr) || announceUnchanged)
    {
        Announce(value);
    }
}

UWORD cQtSignalSlotContinuousControllerDriver::WriteAndReadBackControllerValue(UWORD value)
{
    WriteControllerValue(value);
    return EncodeLevelTypeValue(value);
}

void cQtSignalSlotContinuousControllerDriver::WriteControllerRange(UWORD min, UWORD max, bool levelType)
{
    cContinuousControllerWithDeltaDriver::WriteControllerRange(min, max, levelType);
    nDriverSignals::Emit(this, [this] { emit rangeChanged(); });
}

void cQtSignalSlotContinuousControllerDriver::setRange(UWORD Min, UWORD Max, bool LevelType)
{
    WriteControllerRange(Min, Max, LevelType);
}

float cQtSignalSlotContinuousControllerDriver::valueFromNetworkValue(int NetworkValue) const
{
    return GetFloatForUWORD(UWORD(NetworkValue));
}

void cQtSignalSlotContinuousControllerDriver::setNetworkValue(int Value)
{
    if (mWriteGate && !mWriteGate())
    {
        emit ValuePropertyChanged();
        return;
    }
    Move(EncodeLevelTypeValue(ClampValue(Value)));
}

void cQtSignalSlotContinuousControllerDriver::setValue(float Value)
{
    if (mWriteGate && !mWriteGate())
    {
        emit ValuePropertyChanged();
        return;
    }
    Move(GetUWORDForFloat(Value));
}

cQtSignalSlotContinuousControllerDriver::sDeltaResult cQtSignalSlotContinuousControllerDriver::ApplyDeltaForSmallRange(
    SWORD delta, UWORD range, SWORD remainder, bool fineSlow)
{
    if (range == 0)
    {
        return {0, remainder, false};
    }
    int divisor = 136 / range;
    if (fineSlow && range >= 46 && std::abs(delta) < 4)
    {
        divisor = 3;
    }
    divisor = std::min(divisor, kMaxSmallDivisor);
    return Divide(remainder + delta, divisor, false);
}

cQtSignalSlotContinuousControllerDriver::sDeltaResult cQtSignalSlotContinuousControllerDriver::ApplyDeltaForMidRange(
    SWORD delta, UWORD range, SWORD remainder)
{
    int divisor = 512 / range;
    if (range > 170 && std::abs(delta) < 4)
    {
        divisor = 3;
    }
    int sum = remainder + delta;
    if (std::abs(delta) > 16)
    {
        sum += delta;
    }
    // Applied also without a whole step: each delta moves the value at least one unit.
    return Divide(sum, divisor, true);
}

cQtSignalSlotContinuousControllerDriver::sDeltaResult cQtSignalSlotContinuousControllerDriver::ApplyDeltaForLargeRange(
    SWORD delta, UWORD range, SWORD remainder)
{
    const int speed = std::abs(int(delta));
    if (speed <= 2)
    {
        return {ULONG(speed), remainder, true};
    }
    // In double: an integer quotient would be 0 for every delta smaller than the range.
    const double x = std::max(double(delta) / double(range), LargeRangeFraction(speed));
    return {ULONG(std::fabs(std::trunc(x * range + 0.5))), remainder, true};
}

cQtSignalSlotContinuousControllerDriver::sDeltaResult cQtSignalSlotContinuousControllerDriver::ApplyDelta(
    SWORD delta, UWORD range, SWORD remainder, bool midRange, bool fineSlow)
{
    if (range <= kSmallRangeLimit)
    {
        return ApplyDeltaForSmallRange(delta, range, remainder, fineSlow);
    }
    if (midRange && range <= kMidRangeLimit)
    {
        return ApplyDeltaForMidRange(delta, range, remainder);
    }
    return ApplyDeltaForLargeRange(delta, range, remainder);
}

void cQtSignalSlotContinuousControllerDriver::WriteControllerDelta(SWORD delta)
{
    const UWORD range = GetRange();
    if (range == 0 || delta == 0)
    {
        return;
    }
    const sDeltaResult result = ApplyDelta(delta, range, mDeltaRemainder, mMidRangeDelta, mFineSlowDelta);
    mDeltaRemainder = result.mRemainder;
    if (result.mApply)
    {
        ApplyRawModifierInt(delta, result.mSteps);
    }
}

void cQtSignalSlotContinuousControllerDriver::ApplyRawModifierInt(SWORD delta, ULONG steps)
{
    // Worked on the decoded value: a level-type bottom (0 on the wire) moves up from the minimum, and every
    // value written stays within the range.
    const long long minimum = GetMinimum();
    const long long maximum = std::max<long long>(GetMaximum(), minimum);
    // A delta's result is a move of this driver's own, which the next tick sends.
    const auto held = [this] { return DecodeLevelTypeValue(mNetworkValue.load(std::memory_order_relaxed)); };
    const long long current = std::clamp<long long>(held(), minimum, maximum);
    const long long target = delta > 0 ? std::min(current + steps, maximum) : std::max(current - steps, minimum);
    Move(EncodeLevelTypeValue(UWORD(target)), true);
    if (held() != current)
    {
        return;
    }
    if (delta > 0 && current < maximum)
    {
        Move(EncodeLevelTypeValue(UWORD(current + 1)), true);
    }
    else if (delta < 0 && current > minimum)
    {
        Move(EncodeLevelTypeValue(UWORD(current - 1)), true);
    }
}
