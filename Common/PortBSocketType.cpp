#include "Common/PortBSocketType.h"

cPortBSocketType::cPortBSocketType(const char* name) : cNetObject(name, kNumberOfParameters, false, false)
{
    mSocketTypes.fill(INPUT_SOCKET_NO_REMOTE_PREAMP);
}

cPortBSocketType::~cPortBSocketType()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

eInputSocketType cPortBSocketType::GetInputSocketType(UBYTE input) const
{
    return input < kNumberOfInputs ? mSocketTypes[input] : INPUT_SOCKET_NO_REMOTE_PREAMP;
}
