#pragma once

// A delta user-control driver with its own delta net object that is also the
// control's value interpreter; a hardware encoder drives it by deltas. Has no
// QObject parent; its wrapper makes and deletes it under the message-poll lock.
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriver.h"

class cUserControlCCDeltaDriverQObject : public cJVCCValueInterpreterQObject, public cUserControlCCDeltaDriver
{
    Q_OBJECT
public:
    cUserControlCCDeltaDriverQObject(const cJVCCFormat* format, cUserControl* control, const char* name,
                                     UWORD minimum, UWORD maximum, bool levelType,
                                     cExternalControllerManagerBase* manager);

    // Syscall thread.
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    UWORD WriteAndReadBackControllerValue(UWORD value) override;

protected:
    // For the delayed kind, which makes its own net object.
    cUserControlCCDeltaDriverQObject(const cJVCCFormat* format, cUserControl* control, const char* name,
                                     UWORD minimum, UWORD maximum, bool levelType, bool createNetObject);
    void RegisterWithManager(cUserControl* control, cExternalControllerManagerBase* manager);
};
