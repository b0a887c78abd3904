/*
 * Joins the linear driver to a value interpreter: each read or write goes to cUserControlCCDriver
 * first, and its value is then passed to EmitInterpretedValue.
 */
#include "QtGUIComponents/Widgets/UserControlCCDriverQObject.h"

#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/NetObject.h"

cUserControlCCDriverQObject::cUserControlCCDriverQObject(const cJVCCFormat* format, cUserControl* control,
                                                         const char* name, UWORD minimum, UWORD maximum,
                                                         bool levelType, cExternalControllerManagerBase* manager)
    : cJVCCValueInterpreterQObject(minimum, format, control),
      cUserControlCCDriver(control, name, minimum, maximum, levelType)
{
    // The base driver makes a net object only for a non-empty name, so an unnamed control is not
    // registered even when a manager is given.
    if (manager != nullptr && GetAudioObject() != nullptr)
    {
        SetExternalControllerParams(control, GetAudioObject()->GetName(), manager, M_CONTINUOUS_CONTROLLER_VALUE,
                                    M_CONTINUOUS_CONTROLLER_RANGE, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    }
}

UWORD cUserControlCCDriverQObject::ReadControllerValue()
{
    const UWORD value = cUserControlCCDriver::ReadControllerValue();
    EmitInterpretedValue(value);
    return value;
}

void cUserControlCCDriverQObject::WriteControllerValue(UWORD value)
{
    cUserControlCCDriver::WriteControllerValue(value);
    // The raw value: a level-type 0 reads as off, not as the minimum.
    EmitInterpretedValue(value);
}

UWORD cUserControlCCDriverQObject::WriteAndReadBackControllerValue(UWORD value)
{
    // The interpreter hears the read as well, as it did when the read-back was a read.
    const UWORD read = cUserControlCCDriver::WriteAndReadBackControllerValue(value);
    // The second emission of this call: the base reaches the WriteControllerValue override above,
    // which has already emitted the raw value. This one comes last, so the interpreter ends on the
    // value read back.
    EmitInterpretedValue(read);
    return read;
}
