/*
 * Turns key messages into one recorded key and tells the linked objects of presses and releases. A
 * message for a key first empties mPressed through ReleaseCurrentSwitches, which sends the zeros,
 * and only then records a press; UpdateNewObject answers new objects from that same list.
 * Parameter number, table row and key type are tied by position: 0x1002 is row 2 and type 3, the
 * reset key.
 */
#include "Surface/Core/SurfaceSwitchManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"

#include <algorithm>

namespace
{
// The keys in parameter order; reset is linked both ways, so that a release here reaches its key.
struct sSwitchLink
{
    const char* mSwitchName;
    bool mBothWays;
};
constexpr sSwitchLink kSwitchLinks[cSurfaceSwitchManager::kNumberOfParameters] = {
    {"Control Surface Copy Switch", false},
    {"Control Surface Paste Switch", false},
    {"Control Surface Reset Switch", true},
    {"Control Surface Safes Switch", false},
    {"Control Surface Freeze In Layers Switch", false},
};
} // namespace

cSurfaceSwitchManager::cSurfaceSwitchManager(const char* name, bool createAssignments)
    : cNetObject(name, kNumberOfParameters)
{
    if (!createAssignments)
    {
        return;
    }
    for (UWORD index = 0; index < kNumberOfParameters; ++index)
    {
        cAudioDriver::QueueLinkCommand(kSwitchLinks[index].mSwitchName, 0x1000, GetName(),
                                       UWORD(FIRST_SWITCH_PARAMETER + index), false, false,
                                       kSwitchLinks[index].mBothWays);
    }
}

cSurfaceSwitchManager::~cSurfaceSwitchManager()
{
    Unregister();
}

void cSurfaceSwitchManager::ReleaseCurrentSwitches()
{
    while (!mPressed.empty())
    {
        const UBYTE type = mPressed.front();
        // type is a copy, as erasing shifts the elements. The key leaves the list before its 0 is
        // told, so a look at the list during the inform finds it released, and each pass shortens
        // the list, which ends the loop.
        mPressed.erase(std::remove(mPressed.begin(), mPressed.end(), type), mPressed.end());
        InformParameterUBYTE(MethodOf(type), 0);
    }
}

bool cSurfaceSwitchManager::CurrentlyPressedSwitchesContains(eSurfaceSwitchType type) const
{
    return std::find(mPressed.begin(), mPressed.end(), UBYTE(type)) != mPressed.end();
}

void cSurfaceSwitchManager::EntrypointMessage(cJVNetMessage& message)
{
    const bool isSwitch =
        message.mMethod >= FIRST_SWITCH_PARAMETER && message.mMethod < FIRST_SWITCH_PARAMETER + kNumberOfParameters;
    // Checked before anything is released, so a key message without its byte leaves the held key
    // as it is.
    if (isSwitch && !cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (!isSwitch)
    {
        // Every parameter message releases the held key; a subscription or a status question does
        // not, or a new subscriber would release what it asks about.
        if (message.mMethod >= FIRST_SWITCH_PARAMETER)
        {
            ReleaseCurrentSwitches();
        }
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Runs for a release as well, so a 0 for any key frees whichever is held. With paste held, a
    // press of copy tells 0 for 0x1001, then records type 1.
    ReleaseCurrentSwitches();
    if (message.GetDataBufferUBYTE(0) != 0)
    {
        mPressed.push_back(UBYTE(message.mMethod - FIRST_SWITCH_PARAMETER + 1));
        InformOtherObjects(message);
    }
}

void cSurfaceSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod < FIRST_SWITCH_PARAMETER || sourceMethod >= FIRST_SWITCH_PARAMETER + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const auto type = eSurfaceSwitchType(sourceMethod - FIRST_SWITCH_PARAMETER + 1);
    // Answers 1 for a held key, whatever non-zero byte its press carried.
    SendUBYTE(connectionId, handle, destinationMethod, CurrentlyPressedSwitchesContains(type) ? 1 : 0);
}
