#pragma once

// Drives a list box as a 16-bit controller with delta: the selection spread
// over 0..0xFFFF, and rotary deltas turned into item steps, accelerated on long
// lists. The controller calls run on the syscall thread; the connection slots
// on the GUI thread. Made and deleted under the message-poll lock by its
// wrapper; the list box and the manager are not owned.
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"

#include <QObject>

class cExternalControllerManagerBase;
class cListboxWidget;

class cListboxCCDeltaDriverQObject : public QObject, public cContinuousControllerWithDeltaDriver
{
    Q_OBJECT
public:
    cListboxCCDeltaDriverQObject(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager);

    UBYTE ReadControllerTouched() override;
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    SWORD ReadControllerDelta() override { return 0; }
    void WriteControllerDelta(SWORD delta) override;

    void ApplyDeltaForSmallRange(ULONG count, SWORD delta);
    void ApplyDeltaForLargeRange(ULONG count, SWORD delta);
    void ApplyRawModifierInt(SWORD delta, ULONG steps, ULONG count);
    // The item steps a large list takes for the delta.
    static ULONG LargeRangeSteps(ULONG count, SWORD delta);

    SWORD GetDeltaRemainder() const { return mDeltaRemainder; }

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private:
    cListboxWidget* mListbox;
    cExternalControllerManagerBase* mManager;
    UWORD mLargeRangeThreshold = 136;
    UBYTE mMaxCountsPerStep = 10;
    // Syscall thread only.
    SWORD mDeltaRemainder = 0;
};
