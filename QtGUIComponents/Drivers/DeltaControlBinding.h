#pragma once

// How a driver binds its control to one hardware control through the external-controller
// manager, as a delta control on the driver's net object: toggled, asked for or let go by the
// control's own requests. GUI thread. Neither the control, the manager nor the object is owned;
// a null manager or object binds nothing.
#include "JVNet/Core/Types.h"

class cExternalControllerManagerBase;
class cNetObject;
class cUserControl;

namespace nDeltaControlBinding
{
// Lets a bound control go, or binds an unbound one.
void Toggle(cExternalControllerManagerBase* manager, cUserControl* control, const cNetObject* object,
            UWORD deltaParameter);
// Binds the control to the object's delta parameter unless it is bound already.
void Connect(cExternalControllerManagerBase* manager, cUserControl* control, const cNetObject* object,
             UWORD deltaParameter);
void Disconnect(cExternalControllerManagerBase* manager, cUserControl* control);
} // namespace nDeltaControlBinding
