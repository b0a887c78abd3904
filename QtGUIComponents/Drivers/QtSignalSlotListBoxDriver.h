#pragma once

// A parameter that takes one of a list of byte values, shown as a list
// position (a selector); a rotary's deltas step through the list. The value
// map is the owner's, changed on the GUI thread (under the message-poll lock
// once named, since received bytes and deltas read it on the syscall
// thread). mPosition is the place for deltas in 1/256 of an entry, 0xFF00
// when the value is in no entry; both threads write it, so it is atomic.
// See QtSwitchDriverBase.h for threads and locking.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSwitchDriverBase.h"

#include <QList>

#include <atomic>
#include <map>

class cQtSignalSlotListBoxDriver : public cQtSwitchDriverBase
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    Q_PROPERTY(int Value READ GetValue WRITE SetValue NOTIFY ValueChanged)
public:
    static constexpr UWORD kNotInList = 0xFF00;

    cQtSignalSlotListBoxDriver(QObject* parent, const char* name, QList<UBYTE> values, UBYTE readDivider);
    ~cQtSignalSlotListBoxDriver() override;

    // Under the key after the last one.
    void AddValue(UBYTE value);
    void ClearValues();
    // The first key holding the value, or -1.
    int GetCurrentIndex() const;
    int GetValue() const { return GetByte(); }
    UWORD GetPosition() const { return mPosition.load(std::memory_order_relaxed); }
    int GetCount() const { return int(mValueMap.size()); }

    // Syscall thread.
    void WriteSwitch(UBYTE value) override;
    // An empty list ignores deltas.
    void WriteSwitchDelta(SWORD delta) override;

public slots:
    // An index without an entry selects 0.
    void SetCurrentIndex(int Index);
    // A value in no entry is ignored.
    void SetValue(UBYTE arg);

signals:
    void ValueChanged(int Value);
    void CurrentIndexChanged();

private:
    // The first key holding the value, or -1.
    int KeyOf(UBYTE value) const;
    UWORD PositionOf(UBYTE value) const;

    std::map<int, UBYTE> mValueMap;
    std::atomic<UWORD> mPosition{0};
};
