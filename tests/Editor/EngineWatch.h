#pragma once

// For editor GUI tests: an engine object's parameter watched in process by a driver of the test's own,
// linked as a page's driver is (its current value sent at once) and unlinked when the watch goes, the
// builder settled both times. A word parameter through a continuous controller, a byte through a
// switch. Main thread; the value is the one the driver last heard.
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "tests/Editor/BuilderSettled.h"

#include <string>

class cEngineWatch
{
public:
    cEngineWatch(const std::string& object, UWORD parameter, UWORD maximum, const char* name = "Watcher Processing Page")
        : mObject(object), mParameter(parameter), mDriver(name, 0, maximum, false, 1, nullptr)
    {
        mDriver.Link(mObject.c_str(), mParameter, 0, true);
        BuilderSettled();
    }
    ~cEngineWatch()
    {
        mDriver.Link(mObject.c_str(), mParameter, 1, true);
        BuilderSettled();
    }
    cEngineWatch(const cEngineWatch&) = delete;
    cEngineWatch& operator=(const cEngineWatch&) = delete;
    int Value() const { return mDriver.GetNetworkValue(); }
    // Sets the parameter as a page or a peer does: the driver's next tick sends it.
    void Set(int value) { mDriver.setNetworkValue(value); }

private:
    std::string mObject;
    UWORD mParameter;
    cQtSignalSlotContinuousControllerDriver mDriver;
};

// A one-byte state (a mute, a PAFL), heard one way: the watch never sets it.
class cEngineSwitchWatch
{
public:
    cEngineSwitchWatch(const std::string& object, UWORD parameter, const char* name)
        : mObject(object), mParameter(parameter), mDriver(nullptr, name, 1, true)
    {
        mDriver.Link(mObject.c_str(), mParameter, 0, 1, false);
        BuilderSettled();
    }
    ~cEngineSwitchWatch()
    {
        mDriver.Link(mObject.c_str(), mParameter, 1, 1, false);
        BuilderSettled();
    }
    cEngineSwitchWatch(const cEngineSwitchWatch&) = delete;
    cEngineSwitchWatch& operator=(const cEngineSwitchWatch&) = delete;
    bool Value() const { return mDriver.GetValue(); }

private:
    std::string mObject;
    UWORD mParameter;
    cQtBooleanSwitchDriver mDriver;
};
