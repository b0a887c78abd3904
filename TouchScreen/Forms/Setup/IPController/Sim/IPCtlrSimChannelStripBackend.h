#pragma once

// One channel strip of a simulated controller: its keys, LEDs, rotaries or fader and its screen,
// each a driver whose net object bears the name the real unit gives the control, behind the
// simulated controller's prefix; a control the model lacks is null. Made and deleted on the GUI
// thread by its simulated controller, which holds the message-poll lock while it is made;
// DestroyDrivers releases the net objects, the screen's with the rest; the drivers go with the strip.
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/IPControllerType.h"

#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

#include <string>
#include <unordered_set>

class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotLCDScreenDriver;

class cIPCtlrSimChannelStripBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int stripIndex READ GetStripIndex CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* upperSwitchDriver MEMBER mUpperSwitch CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* lowerSwitchDriver MEMBER mLowerSwitch CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* upperLEDDriver MEMBER mUpperLED CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* lowerLEDDriver MEMBER mLowerLED CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainContinuousControllerBackend MEMBER mMainController CONSTANT)
    Q_PROPERTY(
        cQtSignalSlotContinuousControllerDriver* shiftContinuousControllerBackend MEMBER mShiftController CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rotaryShiftSwitch MEMBER mRotaryShiftSwitch CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rotaryShiftLatchingSwitch MEMBER mRotaryShiftLatchingSwitch CONSTANT)
    Q_PROPERTY(cQtSignalSlotLCDScreenDriver* lcdScreenDriver MEMBER mLCDScreen CONSTANT)
public:
    // An unknown kind gives an error trace and no controls.
    cIPCtlrSimChannelStripBackend(eIPControllerType kind, int stripIndex, const char* prefix,
                                  const cControlData& controlData, QObject* parent);
    ~cIPCtlrSimChannelStripBackend() override;

    int GetStripIndex() const { return mStripIndex; }
    cQtBooleanSwitchDriver* GetUpperSwitchDriver() const { return mUpperSwitch; }
    cQtBooleanSwitchDriver* GetLowerSwitchDriver() const { return mLowerSwitch; }
    cQtIntegerSwitchDriver* GetUpperLEDDriver() const { return mUpperLED; }
    cQtIntegerSwitchDriver* GetLowerLEDDriver() const { return mLowerLED; }
    cQtSignalSlotContinuousControllerDriver* GetMainController() const { return mMainController; }
    cQtSignalSlotContinuousControllerDriver* GetShiftController() const { return mShiftController; }
    cQtBooleanSwitchDriver* GetRotaryShiftSwitch() const { return mRotaryShiftSwitch; }
    cQtBooleanSwitchDriver* GetRotaryShiftLatchingSwitch() const { return mRotaryShiftLatchingSwitch; }
    cQtSignalSlotLCDScreenDriver* GetLCDScreenDriver() const { return mLCDScreen; }

    // GUI thread; harmless to repeat.
    void DestroyDrivers();
    // The names of the strip's net objects, for dropping links still queued for them.
    void AddNetObjectNames(std::unordered_set<std::string>& names) const;

private:
    const int mStripIndex;
    cQtBooleanSwitchDriver* mUpperSwitch = nullptr;
    cQtBooleanSwitchDriver* mLowerSwitch = nullptr;
    cQtIntegerSwitchDriver* mUpperLED = nullptr;
    cQtIntegerSwitchDriver* mLowerLED = nullptr;
    cQtSignalSlotContinuousControllerDriver* mMainController = nullptr;
    cQtSignalSlotContinuousControllerDriver* mShiftController = nullptr;
    cQtBooleanSwitchDriver* mRotaryShiftSwitch = nullptr;
    cQtBooleanSwitchDriver* mRotaryShiftLatchingSwitch = nullptr;
    cQtSignalSlotLCDScreenDriver* mLCDScreen = nullptr;
};
