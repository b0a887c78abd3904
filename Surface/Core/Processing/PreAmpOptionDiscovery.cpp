/*
 * Keeps a local flag for each input up to date from link messages and answers queries from that
 * copy, without asking the engine. The constructor queues one link an input, and EntrypointMessage
 * stores each arriving flag before relaying it.
 */
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"

#include <string>

cPreAmpOptionDiscovery::cPreAmpOptionDiscovery(const char* enginePrefix, cSurface* surface)
    : cNetObject(kName, kNumberOfParameters), mSurface(surface)
{
    // Filled before the links are queued, so a query that comes ahead of the first message finds a
    // defined value.
    mTrimOnSurface.fill(true);
    CreateAssignments(enginePrefix);
}

cPreAmpOptionDiscovery::~cPreAmpOptionDiscovery()
{
    Unregister();
}

void cPreAmpOptionDiscovery::CreateAssignments(const char* enginePrefix)
{
    const std::string engine = std::string(enginePrefix != nullptr ? enginePrefix : "") + kEngineName;
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        const UWORD method = UWORD(FIRST_INPUT_PARAMETER + input);
        cAudioDriver::QueueLinkCommand(engine.c_str(), method, GetName(), method, false, true, false);
    }
}

bool cPreAmpOptionDiscovery::GetInputPreAmpTrimOnSurface(UBYTE input) const
{
    return input < kNumberOfInputs && mTrimOnSurface[input];
}

void cPreAmpOptionDiscovery::EntrypointMessage(cJVNetMessage& message)
{
    // Method 0x105F gives input 95, the last one; 0x1060 gives 96 and goes to the base class.
    const UWORD input = UWORD(message.mMethod - FIRST_INPUT_PARAMETER);
    if (message.mMethod < FIRST_INPUT_PARAMETER || input >= kNumberOfInputs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The flag is byte 0, so a message without that byte must not reach the read below.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrimOnSurface[input] = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Passed on to every subscriber but the sender.
    InformOtherObjects(message);
}
