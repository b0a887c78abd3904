/*
 * Gives a switch driver its net object and turns link requests into queued commands between that
 * object's M_SWITCH_STATE and a named parameter. Link names the other object first and ReverseLink
 * names it second; without a switch object both only trace.
 */
#include "JVNet/Core/SwitchBaseDriver.h"

#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Trace.h"

cSwitchBaseDriver::cSwitchBaseDriver(const char* name, bool tickScan)
{
    if (name != nullptr && name[0] != '\0')
    {
        // The derived driver is not built yet and ReadSwitch is pure virtual here, so no tick or
        // message may reach the object until construction has ended.
        mAudioObject = new cSwitchObject(name, this, tickScan);
    }
}

cSwitchBaseDriver::~cSwitchBaseDriver()
{
    DestroyAudioObject();
}

cSwitchObject* cSwitchBaseDriver::GetSwitchObject() const
{
    // The cast holds only while mAudioObject is a cSwitchObject, as the constructor makes it; null
    // stays null.
    return static_cast<cSwitchObject*>(mAudioObject);
}

void cSwitchBaseDriver::Link(const char* name, UWORD parameter, UBYTE remove, UBYTE sync, bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Switch link to \"%s\" refused: no switch object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(name, parameter, mAudioObject->GetName(), cSwitchObject::M_SWITCH_STATE, remove != 0,
                     sync != 0, bothWays);
}

void cSwitchBaseDriver::ReverseLink(const char* name, UWORD parameter, UBYTE remove, UBYTE sync, bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Switch reverse link to \"%s\" refused: no switch object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(mAudioObject->GetName(), cSwitchObject::M_SWITCH_STATE, name, parameter, remove != 0,
                     sync != 0, bothWays);
}
