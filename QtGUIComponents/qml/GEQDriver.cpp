/*
 * Stands between a net object that delivers EQ data and a graph that draws it. The Write methods
 * compare incoming values with the stored state, keep what is new and announce it through
 * nDriverSignals::Emit; the getters return the stored state at any time. The constructor makes the
 * net object, Link connects it, and DestroyDriver removes it, after which Link fails but the
 * stored values stay readable.
 */
#include "QtGUIComponents/qml/GEQDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/qml/GEQNetObject.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMetaType>
#include <QMutexLocker>

namespace
{
UBYTE ValidBandCount(UBYTE bands, const char* name)
{
    if (bands == 0)
    {
        DEBUG_ERR_TRACE("GEQ graph driver %s made with no band: one band instead", name != nullptr ? name : "");
        return 1;
    }
    return bands;
}

// The signals cross to the GUI thread queued, which needs their argument types by name.
void RegisterSignalTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<SLONG>("SLONG");
        return true;
    }();
    (void)registered;
}
} // namespace

// The band count is corrected before mBandTable is sized from it, so the table has at least one
// entry.
cGEQDriver::cGEQDriver(const char* name, UBYTE bands, QObject* parent)
    : cGEQDriverInterface(parent), mBands(ValidBandCount(bands, name)), mBandTable(mBands)
{
    RegisterSignalTypes();
    cSyscallMessagesPollLocker pollLock;
    mAudioObject = new cGEQNetObject(name != nullptr ? name : "", this, mBands);
}

cGEQDriver::~cGEQDriver()
{
    DestroyDriver();
}

cGEQNetObject* cGEQDriver::GetNetObject() const
{
    return static_cast<cGEQNetObject*>(mAudioObject);
}

bool cGEQDriver::Link(const char* object, UWORD bypassParam, UWORD bandParam, UWORD redrawParam, UBYTE remove)
{
    cGEQNetObject* const netObject = GetNetObject();
    if (netObject == nullptr)
    {
        DEBUG_ERR_TRACE("GEQ graph driver already destroyed: %s not linked", object != nullptr ? object : "");
        return false;
    }
    return netObject->Link(object, bypassParam, bandParam, redrawParam, remove);
}

void cGEQDriver::DestroyDriver()
{
    // Tested before the lock is taken, so the destructor costs nothing after an explicit
    // DestroyDriver.
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

sGEQBandCoefficients cGEQDriver::GetBandData(UBYTE band) const
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("GEQ graph driver band %d out of %d read", int(band), int(mBands));
        return sGEQBandCoefficients{};
    }
    // The copy is made under the lock, so a reader cannot get coefficients from two different
    // writes.
    QMutexLocker guard(&mBandsLock);
    return mBandTable[band];
}

void cGEQDriver::WriteBypassed(bool Bypassed)
{
    // The exchange stores the new state and returns the old one in a single step, so repeating a
    // state emits nothing.
    if (mBypassed.exchange(Bypassed, std::memory_order_relaxed) != Bypassed)
    {
        nDriverSignals::Emit(this, [this, Bypassed] { emit BypassedChanged(Bypassed); });
    }
}

void cGEQDriver::WriteBandData(UBYTE BandIndex, SLONG A0, SLONG A1, SLONG A2, SLONG B1, SLONG B2)
{
    if (BandIndex >= mBands)
    {
        DEBUG_ERR_TRACE("GEQ graph driver band %d out of %d dropped", int(BandIndex), int(mBands));
        return;
    }
    const sGEQBandCoefficients record{A0, A1, A2, B1, B2};
    {
        // The inner scope ends the lock before the signal is passed on below.
        QMutexLocker guard(&mBandsLock);
        if (mBandTable[BandIndex] == record)
        {
            return;
        }
        mBandTable[BandIndex] = record;
    }
    // The values are captured, so the signal carries this write's coefficients even if the table
    // has changed by the time it goes out.
    nDriverSignals::Emit(this, [this, BandIndex, A0, A1, A2, B1, B2] {
        emit BandDataChanged(BandIndex, A0, A1, A2, B1, B2);
    });
}

void cGEQDriver::RequestRedraw()
{
    // Passed on without any comparison: a redraw request holds no state to compare.
    nDriverSignals::Emit(this, [this] { emit RedrawRequested(); });
}
