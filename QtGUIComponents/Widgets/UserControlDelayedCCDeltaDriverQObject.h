#pragma once

// A delta user-control driver whose net object posts a value only once the
// control has come to rest (cDelayedContinuousControllerWithDelta), for
// parameters that must not follow every step of a gesture. Also the control's
// value interpreter, whose texts follow every read at once. No QObject parent;
// its wrapper makes and deletes it under the message-poll lock.
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriverQObject.h"

class cUserControlDelayedCCDeltaDriverQObject : public cUserControlCCDeltaDriverQObject
{
    Q_OBJECT
public:
    cUserControlDelayedCCDeltaDriverQObject(const cJVCCFormat* format, cUserControl* control, const char* name,
                                            UWORD minimum, UWORD maximum, bool levelType,
                                            cExternalControllerManagerBase* manager);
};
