/*
 * Passes a recall filter setting on to an output's socket object, if there is one.
 */
#include "Common/OutputDriverBase.h"

#include "Common/DigitalOutput.h"

void cOutputDriverBase::SetDigitalOutputRecallFilter(UWORD output, bool filtered)
{
    if (cDigitalOutput* socket = GetDigitalOutput(output))
    {
        socket->SetRecallFilter(filtered);
    }
}
