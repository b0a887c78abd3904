/*
 * Creates the redundancy switch under a name numbered slot + 1 and, for slots 0 and 1, links it to
 * the engine's card object; DestroyDrivers, which the destructor also runs, lets the switch go.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/KQOptionCardFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/IOPortNames.h"

cKQOptionCardFormBackend::cKQOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent)
    : cOptionCardFormBackendBase(parent), cControlData(controlData)
{
    mRedundancy = new cQtBooleanSwitchDriver(
        ApplyPrefix(GetPosition(), nIOPortNames::Format(kDriverNameFormat, slot + 1).c_str()).Text(),
        nIOPortNames::kReadDivider, true, this);
    // The switch already exists here, so a slot out of range still leaves the getter and
    // DestroyDrivers a real object, only unlinked.
    if (slot < 0 || slot > 1)
    {
        DEBUG_ERR_TRACE("Unexpected port number");
        return;
    }
    mCardObjectName = nDiscoveryPrefixes::StageBox() +
                      nIOPortNames::Format("Port B Plus KQ Link Option Card, %02d", slot + 1);
    mRedundancy->Link(mCardObjectName.c_str(), kRedundancyParameter, 0, 1, true);
}

cKQOptionCardFormBackend::~cKQOptionCardFormBackend()
{
    DestroyDrivers();
}

void cKQOptionCardFormBackend::DestroyDrivers()
{
    mRedundancy->DestroyDriver();
}
