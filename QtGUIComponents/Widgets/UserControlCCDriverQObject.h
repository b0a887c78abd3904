#pragma once

// A linear user-control driver that is also the control's value interpreter:
// every value read on the tick or written from the network is handed to the
// interpreter, which makes its texts on the GUI thread. Has no QObject
// parent; its wrapper (cUserControlDriverWrapper) makes and deletes it under
// the message-poll lock.
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/UserControlCCDriver.h"

class cUserControlCCDriverQObject : public cJVCCValueInterpreterQObject, public cUserControlCCDriver
{
    Q_OBJECT
public:
    cUserControlCCDriverQObject(const cJVCCFormat* format, cUserControl* control, const char* name, UWORD minimum,
                                UWORD maximum, bool levelType, cExternalControllerManagerBase* manager);

    // Syscall thread.
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    UWORD WriteAndReadBackControllerValue(UWORD value) override;
};
