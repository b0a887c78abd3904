#pragma once

// Which virtual sound-check inputs are in use: the range [first, end) of
// socket indexes the virtual sound-check page plays back into the inputs.
// A net object of its own name, so that the page's links can reach it; the
// range itself is set by the page on the GUI thread, which is also where it
// is read and where rangeChanged is emitted. DestroyDrivers before it goes.
#include "JVNet/Core/NetObject.h"

#include <QObject>

class cVirtualSoundCheckRangeNetObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "TouchScreen Virtual Sound Check Range";

    explicit cVirtualSoundCheckRangeNetObject(QObject* parent = nullptr);
    ~cVirtualSoundCheckRangeNetObject() override;

    void DestroyDrivers() { Unregister(); }
    bool inRange(int index) const { return index >= mFirst && index < mEnd; }
    // An end at or below first is the empty range; rangeChanged only when either bound changed.
    void SetRange(int first, int end);
    int GetFirst() const { return mFirst; }
    int GetEnd() const { return mEnd; }

signals:
    void rangeChanged();

private:
    int mFirst = 0;
    int mEnd = 0;
};
