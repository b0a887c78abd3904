/*
 * Puts a value interpreter on top of the delta driver: each override lets
 * cUserControlCCDeltaDriver do the work, then hands the resulting value to EmitInterpretedValue.
 * Construction has two stages, building the driver and then registering its net object with the
 * external controller manager. The public constructor runs both; the protected one stops after the
 * first, so that a subclass can make its own net object before it registers.
 */
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriverQObject.h"

#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/NetObject.h"

cUserControlCCDeltaDriverQObject::cUserControlCCDeltaDriverQObject(const cJVCCFormat* format, cUserControl* control,
                                                                   const char* name, UWORD minimum, UWORD maximum,
                                                                   bool levelType,
                                                                   cExternalControllerManagerBase* manager)
    : cUserControlCCDeltaDriverQObject(format, control, name, minimum, maximum, levelType, true)
{
    RegisterWithManager(control, manager);
}

// With createNetObject false the subclass must set the net object itself and then call
// RegisterWithManager.
cUserControlCCDeltaDriverQObject::cUserControlCCDeltaDriverQObject(const cJVCCFormat* format, cUserControl* control,
                                                                   const char* name, UWORD minimum, UWORD maximum,
                                                                   bool levelType, bool createNetObject)
    : cJVCCValueInterpreterQObject(minimum, format, control),
      cUserControlCCDeltaDriver(control, name, minimum, maximum, levelType, createNetObject)
{
}

void cUserControlCCDeltaDriverQObject::RegisterWithManager(cUserControl* control,
                                                          cExternalControllerManagerBase* manager)
{
    // Registration uses the net object's own name, so the net object has to exist by now. Without
    // one, or without a manager, the driver stays unregistered.
    if (manager != nullptr && GetAudioObject() != nullptr)
    {
        SetExternalControllerParams(control, GetAudioObject()->GetName(), manager, M_CONTINUOUS_CONTROLLER_DELTA, 0,
                                    cExternalControllerManagerBase::DELTA_CONTROL);
    }
}

UWORD cUserControlCCDeltaDriverQObject::ReadControllerValue()
{
    const UWORD value = cUserControlCCDeltaDriver::ReadControllerValue();
    EmitInterpretedValue(value);
    return value;
}

void cUserControlCCDeltaDriverQObject::WriteControllerValue(UWORD value)
{
    cUserControlCCDeltaDriver::WriteControllerValue(value);
    EmitInterpretedValue(value);
}

UWORD cUserControlCCDeltaDriverQObject::WriteAndReadBackControllerValue(UWORD value)
{
    // The interpreter hears the read as well, as it did when the read-back was a read.
    const UWORD read = cUserControlCCDeltaDriver::WriteAndReadBackControllerValue(value);
    EmitInterpretedValue(read);
    return read;
}
