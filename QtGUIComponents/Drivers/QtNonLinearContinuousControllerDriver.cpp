/*
 * Carries a position between a page and the driver's linear value, with a pair of counters telling
 * which side is ahead. setValue and setNetworkValue only store the position, raise the move count
 * and announce it; SyncControl later hands it to the driver and records the count it has dealt
 * with. InternalValueChanged takes the other direction, from the driver's value to the page. Both
 * directions end in Announce, and GetNetworkValue picks the page's position or the driver's by
 * comparing the two counts.
 */
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"

#include "JVNet/Core/Syscall.h"

#include <algorithm>
#include <cmath>

cQtNonLinearContinuousControllerDriver::cQtNonLinearContinuousControllerDriver(QObject* parent, const char* name,
                                                                               const cNonLinearLookup* lookup,
                                                                               UBYTE readDivider)
    : QObject(parent), cNonLinearContCntrDriver(nullptr, lookup), mReadDivider(readDivider)
{
    Q_UNUSED(mReadCount);
    cSyscallMessagesPollLocker pollLock;
    // Made in the body, not the initializer list: the base starts with no net object, and the new
    // one is given this driver as its own.
    mAudioObject = new cNonLinearContCntrNetObject(name != nullptr ? name : "", this,
                                                   cNonLinearContCntrNetObject::kNumberOfParameters);
}

cQtNonLinearContinuousControllerDriver::~cQtNonLinearContinuousControllerDriver()
{
    // Done while this class's members still exist, since the net object's tick calls SyncControl,
    // which uses them.
    DestroyDriver();
}

const char* cQtNonLinearContinuousControllerDriver::GetObjectName() const
{
    return mAudioObject != nullptr ? mAudioObject->GetName() : nullptr;
}

void cQtNonLinearContinuousControllerDriver::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

void cQtNonLinearContinuousControllerDriver::Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cNonLinearContCntrDriver::Link(object, parameter, remove, twoWay);
    }
}

void cQtNonLinearContinuousControllerDriver::ReverseLink(const char* object, UWORD parameter, UBYTE remove,
                                                         bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cNonLinearContCntrDriver::ReverseLink(object, parameter, remove, twoWay);
    }
}

double cQtNonLinearContinuousControllerDriver::GetFloatForUWORD(UWORD position) const
{
    const int lower = GetLinearRangeLower();
    const int upper = GetLinearRangeUpper();
    // A table of one entry has no span: its one position is the bottom.
    if (upper <= lower)
    {
        return 0.0;
    }
    // Signed arithmetic, not clamped: with limits 0..100, position 25 gives 0.25 and position 120
    // gives 1.2.
    return double(int(position) - lower) / double(upper - lower);
}

UWORD cQtNonLinearContinuousControllerDriver::GetUWORDForFloat(double fraction) const
{
    // NaN compares false both ways; it is taken as the bottom.
    const double limited = fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
    const int lower = GetLinearRangeLower();
    const int upper = GetLinearRangeUpper();
    // Rounds to the nearest position: with limits 0..100, 0.304 gives 30. The max keeps an
    // inverted range at its lower limit.
    return UWORD(lower + std::lround(limited * std::max(upper - lower, 0)));
}

float cQtNonLinearContinuousControllerDriver::valueFromNetworkValue(int NetworkValue) const
{
    return float(GetFloatForUWORD(UWORD(NetworkValue)));
}

void cQtNonLinearContinuousControllerDriver::Announce(float fraction)
{
    nDriverSignals::Emit(this, [this, fraction] {
        emit valueChanged(fraction);
        emit valuePropertyChanged();
    });
}

void cQtNonLinearContinuousControllerDriver::MoveTo(UWORD position)
{
    // Position before count: a tick that sees the new count through its acquire load then also
    // sees this position or a later one.
    mPagePosition.store(position, std::memory_order_relaxed);
    mPageMoves.fetch_add(1, std::memory_order_release);
}

void cQtNonLinearContinuousControllerDriver::setNetworkValue(int Value)
{
    if (mWriteGate && !mWriteGate())
    {
        // A refused write is neither stored nor counted, so no tick applies it.
        emit valuePropertyChanged();
        return;
    }
    // Unclamped: the tick's SyncLinearValue limits it.
    MoveTo(UWORD(Value));
    Announce(float(GetFloatForUWORD(UWORD(Value))));
}

void cQtNonLinearContinuousControllerDriver::setValue(double Value)
{
    if (mWriteGate && !mWriteGate())
    {
        emit valuePropertyChanged();
        return;
    }
    MoveTo(GetUWORDForFloat(Value));
    // The page's own figure, even beyond 0..1.
    Announce(float(Value));
}

void cQtNonLinearContinuousControllerDriver::SyncControl()
{
    const unsigned moves = mPageMoves.load(std::memory_order_acquire);
    if (moves == mSyncedMoves.load(std::memory_order_relaxed))
    {
        return;
    }
    // A move made after the count was read stays pending for the next tick.
    const UWORD page = mPagePosition.load(std::memory_order_relaxed);
    SyncLinearValue(page);
    const UWORD applied = GetLinearValue();
    mShownPosition.store(applied, std::memory_order_relaxed);
    // Stored after the shown position, because equal counts switch GetNetworkValue over to that
    // position.
    mSyncedMoves.store(moves, std::memory_order_release);
    // A move past the range's ends stops there: the page is told where.
    if (applied != page && !IsSyncPending())
    {
        Announce(float(GetFloatForUWORD(applied)));
    }
}

void cQtNonLinearContinuousControllerDriver::InternalValueChanged()
{
    mShownPosition.store(GetLinearValue(), std::memory_order_relaxed);
    // Goes through GetNetworkValue, not the value just stored, so a waiting move is announced in
    // its place.
    Announce(float(GetFloatForUWORD(UWORD(GetNetworkValue()))));
}
