// FX program numbers, parameter types and sub-types as the FX managers report them, and soft
// rotary numbers, through the FX parameter names and the soft-rotary FX map.
//
// Input: program (4 bytes), type (4), sub-type (4), all big-endian and signed where the types
// are, then the rotary (1 byte); missing bytes read as 0.
//
// No input may crash, and: every name is non-empty; the map gives a rotary from 6 and every program
// beyond 23 the null parameter, and otherwise the null parameter or the definition slot of a known
// type; a sub-type beyond the table is "Unhandled SubParam".
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void Fail(const char* what, SLONG program, SLONG type, SLONG subType, int rotary)
{
    fprintf(stderr, "FXParameterNamesFuzz: %s for program %d type %d sub-type %d rotary %d\n", what, int(program),
            int(type), int(subType), rotary);
    abort();
}

SLONG Word(const uint8_t* data, size_t size, size_t at)
{
    ULONG value = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        value = (value << 8) | (at + i < size ? data[at + i] : 0);
    }
    return SLONG(value);
}

bool IsNull(const sJVFXCCParameter& parameter)
{
    return parameter.mType == 0 && parameter.mSubType == 0 && parameter.mControlMode == kJVFXControlModeFixed &&
           parameter.mValue == 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SLONG program = Word(data, size, 0);
    const SLONG type = Word(data, size, 4);
    const SLONG subType = Word(data, size, 8);
    const int rotary = size > 12 ? data[12] : 0;

    sJVFXCCParameter parameter{};
    parameter.mType = eJVFXParameterType(type);
    parameter.mSubType = eJVFXParameterSubType(subType);
    if (cFXGUIIdentity::GetUIParameterNameAsQString(eJVFXProgramType(program), parameter).isEmpty())
    {
        Fail("an empty on-screen name", program, type, subType, rotary);
    }
    if (subType != 0 && cFXGUIIdentity::GetParameterNameAsQString(parameter).isEmpty())
    {
        Fail("an empty technical name", program, type, subType, rotary);
    }
    const char* const subTypeName = cFXGUIIdentity::GetParameterSubTypeName(parameter.mSubType);
    if (subTypeName == nullptr || (ULONG(subType) > 58 && strcmp(subTypeName, "Unhandled SubParam") != 0))
    {
        Fail("a wrong sub-type name", program, type, subType, rotary);
    }
    cFXGUIIdentity::IsUIParameterValueVisible(parameter);
    cFXSoftRotaryUtility::FXSuppressUnits(parameter);

    const sJVFXCCParameter mapped = cFXSoftRotaryUtility::GetSoftRotaryFXParameter(ULONG(program), UBYTE(rotary));
    if ((rotary >= 6 || ULONG(program) > 23) && !IsNull(mapped))
    {
        Fail("a parameter beyond the map", program, type, subType, rotary);
    }
    if (ULONG(mapped.mType) >= ULONG(JVFX_NUMBER_OF_PARAMETER_TYPES))
    {
        Fail("an unknown type from the map", program, type, subType, rotary);
    }
    if (cFXSoftRotaryUtility::ParameterExists(mapped) &&
        cFXGUIIdentity::GetUIParameterNameAsQString(eJVFXProgramType(program), mapped).isEmpty())
    {
        Fail("an unnamed mapped parameter", program, type, subType, rotary);
    }
    return 0;
}
