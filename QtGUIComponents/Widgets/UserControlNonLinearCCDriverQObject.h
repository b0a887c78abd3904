#pragma once

// Binds a user control to a non-linear parameter: the control's position
// picks an index of the lookup table and the parameter carries the table's
// value there. Also the control's value interpreter. A gesture marks a sync
// pending (GUI thread); the net object's tick (syscall thread) takes the
// position; values from the network move the control on the syscall thread.
// No QObject parent; its wrapper makes and deletes it under the message-poll lock.
#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"

#include <atomic>

class cUserControlNonLinearCCDriverQObject : public cJVCCValueInterpreterQObject, public cNonLinearContCntrDriver
{
    Q_OBJECT
public:
    cUserControlNonLinearCCDriverQObject(const cJVCCFormat* format, cUserControl* control, const char* name,
                                         const cNonLinearLookup* lookup, cExternalControllerManagerBase* manager);

    // The position (0..1) of a table index; 0 for a table of one entry.
    float CalculatePosition(UWORD index) const;
    // Syscall thread.
    void InternalValueChanged() override;
    void SyncControl() override;

    bool IsSyncPending() const { return mSyncPending.load(); }

public slots:
    void PositionChanged(float Position);

private:
    cUserControl* mUserControl;
    std::atomic<bool> mSyncPending{false};
};
