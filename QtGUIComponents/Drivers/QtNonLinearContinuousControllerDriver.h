#pragma once

// A non-linear control for the QML pages (a compressor's attack rotary, a law
// of its own): the page works on the position as a 0..1 value, the linked
// parameter carries the table's value at that position. A change from the
// GUI is kept pending and applied to the driver by the net object's next tick
// (SyncControl), which then sends it; a change from the network comes back
// through InternalValueChanged. A value heard while the page's move waits for
// its tick does not undo the move: the page shows its own position until it is
// sent. Made, linked and destroyed on the GUI thread; the net object exists
// from construction and is made and deleted under the message-poll lock. The
// positions and the move counters pass between the threads, so they are
// atomic.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"

#include <QObject>

#include <atomic>
#include <functional>

class cQtNonLinearContinuousControllerDriver : public QObject, public cNonLinearContCntrDriver
{
    Q_OBJECT
    Q_PROPERTY(double value READ GetValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int dbValue READ GetDbValue NOTIFY valuePropertyChanged)
    Q_PROPERTY(int networkValue READ GetNetworkValue WRITE setNetworkValue NOTIFY valuePropertyChanged)
    Q_PROPERTY(int range READ GetUpper NOTIFY rangeChanged)
    Q_PROPERTY(int max READ GetUpper NOTIFY rangeChanged)
    Q_PROPERTY(int min READ GetLower NOTIFY rangeChanged)
public:
    cQtNonLinearContinuousControllerDriver(QObject* parent, const char* name, const cNonLinearLookup* lookup,
                                           UBYTE readDivider);
    ~cQtNonLinearContinuousControllerDriver() override;

    // Null once destroyed.
    const char* GetObjectName() const;
    void DestroyDriver();

    // Without a net object these do nothing.
    void Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay) override;
    void ReverseLink(const char* object, UWORD parameter, UBYTE remove, bool twoWay) override;

    // The position's place between the linear limits; 0 for a table of one entry.
    double GetFloatForUWORD(UWORD position) const;
    UWORD GetUWORDForFloat(double fraction) const;

    double GetValue() const { return GetFloatForUWORD(UWORD(GetNetworkValue())); }
    int GetDbValue() const { return GetNonLinearValue(); }
    int GetNetworkValue() const
    {
        return IsSyncPending() ? mPagePosition.load(std::memory_order_relaxed)
                               : mShownPosition.load(std::memory_order_relaxed);
    }
    int GetUpper() const { return GetLinearRangeUpper(); }
    int GetLower() const { return GetLinearRangeLower(); }
    UBYTE GetReadDivider() const { return mReadDivider; }
    bool IsSyncPending() const
    {
        return mPageMoves.load(std::memory_order_acquire) != mSyncedMoves.load(std::memory_order_acquire);
    }

    Q_INVOKABLE float valueFromNetworkValue(int NetworkValue) const;
    // As the linear driver's: asked before a write from the page is taken. GUI thread.
    using tWriteGate = std::function<bool()>;
    void SetWriteGate(tWriteGate gate) { mWriteGate = std::move(gate); }

    // Syscall thread.
    void InternalValueChanged() override;
    void SyncControl() override;

public slots:
    void setNetworkValue(int Value);
    void setValue(double Value);

signals:
    void valueChanged(float Value);
    void valuePropertyChanged();
    void ControllerValueRead(int Value);
    void NetObjectNameChanged();
    void rangeChanged();

private:
    void Announce(float fraction);
    void MoveTo(UWORD position);

    // The page's last move and how many it has made (GUI thread); how many of them the ticks have
    // applied and the position the driver holds (syscall thread). A move is pending while the
    // counts differ.
    std::atomic<UWORD> mPagePosition{0};
    std::atomic<unsigned> mPageMoves{0};
    std::atomic<unsigned> mSyncedMoves{0};
    std::atomic<UWORD> mShownPosition{0};
    // Kept for the callers that pass them; this driver sends no read signal.
    UBYTE mReadDivider;
    UBYTE mReadCount = 0;
    tWriteGate mWriteGate;
};
