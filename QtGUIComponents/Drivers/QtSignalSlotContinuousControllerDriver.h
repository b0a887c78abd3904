#pragma once

// A continuous control of the touch screen (fader, rotary, any QML item that
// shows a 16-bit parameter) bound to a parameter of another object: a QObject
// for the pages and a delta controller driver that owns a five-parameter
// cContinuousControllerWithDelta. The value is kept in its wire form (under
// level type the minimum is 0). Changes from the GUI are sent by the net
// object's next tick; values, ranges and deltas it receives are stored on the
// syscall thread and announced on the driver's thread (DriverSignals.h).
// Made, named, linked and destroyed on the GUI thread; the net object is made
// and deleted under the message-poll lock. mNetworkValue is written by both
// threads, so it is atomic; the range is atomic in the base. A move no tick
// has read yet outlives the echo of the value sent before it (UnsentChange.h).
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/UnsentChange.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class cQtSignalSlotContinuousControllerDriver : public QObject, public cContinuousControllerWithDeltaDriver
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY NetObjectNameChanged)
    Q_PROPERTY(float value READ GetValue WRITE setValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int networkValue READ GetNetworkValue WRITE setNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int network_value READ GetNetworkValue WRITE setNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int range READ GetRangeValue NOTIFY rangeChanged)
    Q_PROPERTY(int min READ GetMinimumValue NOTIFY rangeChanged)
    Q_PROPERTY(int max READ GetMaximumValue NOTIFY rangeChanged)
public:
    // What a delta does: steps to apply and the units kept for the next delta.
    struct sDeltaResult
    {
        ULONG mSteps;
        SWORD mRemainder;
        bool mApply;
    };

    cQtSignalSlotContinuousControllerDriver(const char* name, UWORD min, UWORD max, bool levelType,
                                            UBYTE readDivider, QObject* parent);
    cQtSignalSlotContinuousControllerDriver(QObject* parent, const char* name, UWORD min, UWORD max,
                                            bool levelType, UBYTE readDivider);
    ~cQtSignalSlotContinuousControllerDriver() override;

    // A second name keeps the first net object, with a trace.
    void setNetObjectName(const QString& name);
    QString netObjectName() const;
    // Null without a net object.
    const char* GetObjectName() const;
    void DestroyDriver();

    // Without a net object these do nothing.
    void LinkRange(const char* object, UWORD parameter, UBYTE remove) override;
    void Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay) override;
    void ReverseLinkRange(const char* object, UWORD parameter, UBYTE remove) override;
    void ReverseLink(const char* object, UWORD parameter, UBYTE remove, bool twoWay) override;

    // Syscall thread (the net object's tick and entry point). Never touched and never the origin
    // of a delta, for derived drivers too: the net object's tick reads only the value.
    UBYTE ReadControllerTouched() final { return 0; }
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    // The read for the value written, not of the store: the GUI may have moved it since.
    UWORD WriteAndReadBackControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD min, UWORD max, bool levelType) override;
    SWORD ReadControllerDelta() final { return 0; }
    void WriteControllerDelta(SWORD delta) override;

    // The delta rules, by the range; integer divisions truncate toward zero.
    static sDeltaResult ApplyDelta(SWORD delta, UWORD range, SWORD remainder, bool midRange, bool fineSlow);
    static sDeltaResult ApplyDeltaForSmallRange(SWORD delta, UWORD range, SWORD remainder, bool fineSlow);
    static sDeltaResult ApplyDeltaForMidRange(SWORD delta, UWORD range, SWORD remainder);
    static sDeltaResult ApplyDeltaForLargeRange(SWORD delta, UWORD range, SWORD remainder);
    // Moves the value by the steps in the delta's direction, at least one unit inside the range.
    void ApplyRawModifierInt(SWORD delta, ULONG steps);

    int GetNetworkValue() const { return mNetworkValue.load(std::memory_order_relaxed); }
    float GetValue() const { return GetFloatForUWORD(UWORD(GetNetworkValue())); }
    int GetRangeValue() const { return GetRange(); }
    int GetMinimumValue() const { return GetMinimum(); }
    int GetMaximumValue() const { return GetMaximum(); }
    SWORD GetDeltaRemainder() const { return mDeltaRemainder; }

    Q_INVOKABLE void setRange(UWORD Min, UWORD Max, bool LevelType);
    // Asked before a write from the page is taken; a refused write keeps the value and announces
    // it again, so the page snaps back. GUI thread; empty lets every write through.
    using tWriteGate = std::function<bool()>;
    void SetWriteGate(tWriteGate gate) { mWriteGate = std::move(gate); }
    Q_INVOKABLE float valueFromNetworkValue(int NetworkValue) const;

public slots:
    void setNetworkValue(int Value);
    void setValue(float Value);
    void requstDisplayAsConnectedToExternalControl() {}
    void requstDisplayAsDisconnectedFromExternalControl() {}

signals:
    void ControllerValueRead(int Value);
    void ValueChanged(int Value);
    void ValueChanged(float Value);
    void ValuePropertyChanged();
    void NetObjectNameChanged();
    void rangeChanged();

protected:
    using tUnsent = cUnsentChange<UWORD>;
    // Announces the wire value with the three value signals.
    void Announce(UWORD value);
    // Stores a move of this driver's own (a page's, a delta's) for the next tick to send, and
    // announces it when it changed the value (a delta's write is announced either way).
    void Move(UWORD value, bool announceUnchanged = false);

    std::atomic<UWORD> mNetworkValue;
    tUnsent mUnsent;
    const UBYTE mReadDivider;
    // Syscall thread only.
    UBYTE mReadCount = 0;
    SWORD mDeltaRemainder = 0;
    // Set by derived drivers (the external control sets both).
    bool mFineSlowDelta = false;
    bool mMidRangeDelta = false;
    tWriteGate mWriteGate;
};
