#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"

#include <cstring>

sJVFXCCParameter cFXSoftRotaryUtility::GetSoftRotaryFXParameter(ULONG programType, UBYTE slot)
{
    sJVFXCCParameter none{};
    if (programType == 0 || slot >= kNumberOfSlots)
    {
        return none;
    }
    return cFXProgramDefine::GetFXParameter(eJVFXProgramType(programType), slot);
}

bool cFXSoftRotaryUtility::ParameterExists(const sJVFXCCParameter& parameter)
{
    return parameter.mType != 0 && parameter.mControlMode != 1;
}

bool cFXSoftRotaryUtility::FXSuppressUnits(const sJVFXCCParameter& parameter)
{
    Q_UNUSED(parameter);
    return false;
}

QString cFXSoftRotaryUtility::GetParameterName(const sJVFXCCParameter& parameter)
{
    const sJVFXParameterType& type = cFXProgramDefine::GetParameterType(parameter);
    return QString::fromLatin1(type.mName, int(strnlen(type.mName, sizeof(type.mName))));
}
