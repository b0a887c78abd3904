#pragma once

// The back end of the Controllers tab's "Simulator" page: one simulated controller per model, and
// the links that make the one of the selected unit's model act as that unit towards the surface's
// manager of it and its screen managers (keys to the manager, LEDs and screens from it, rotaries
// and faders both ways). A unit change moves the links: it waits, from the GUI thread's event loop
// and never under the message-poll lock, until the system builder is idle, then queues the
// removals and the new links under the lock. Made on first use by the Controllers tab, its Qt
// child; GUI thread. DestroyDrivers drops the links still queued and releases every driver.
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"

#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

#include <string>

class cIPCtlrUIManager;

class cIPCtlrSimulatorForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cIPCtlrSimWidget* cy6Simulator READ GetCY6Simulator CONSTANT)
    Q_PROPERTY(cIPCtlrSimWidget* cy8Simulator READ GetCY8Simulator CONSTANT)
    Q_PROPERTY(cIPCtlrSimWidget* cy1Simulator READ GetCY1Simulator CONSTANT)
    Q_PROPERTY(cIPCtlrSimWidget* cyG8Simulator READ GetCYG8Simulator CONSTANT)
    Q_PROPERTY(bool simulatorAllowed READ IsSimulatorAllowed NOTIFY simulatorAllowedChanged)
    // The model of the linked unit, the page's simulated controller; -1 while none is linked.
    Q_PROPERTY(int linkedModel READ GetLinkedModel NOTIFY linkedModelChanged)
public:
    // One model's counts and the surface manager's first parameters of each kind of control.
    struct sLinkTable
    {
        UWORD mSwitches;
        UWORD mLEDs;
        UWORD mMultiCCSwitches;
        UWORD mControllers;
        UWORD mLCDScreens;
        UWORD mSwitchBase;
        UWORD mLEDBase;
        UWORD mMultiCCBase;
        UWORD mLatchingBase;
        UWORD mControllerBase;
        UWORD mControllerRangeBase;
    };
    static const sLinkTable kLinkTables[NUMBER_OF_MANAGER_TYPES];
    // How long a unit change waits for a busy system builder before it goes ahead, in 1 ms steps.
    static constexpr int kBuilderWaitBound = 5000;

    cIPCtlrSimulatorForm(cIPCtlrUIManager* manager, const cControlData& controlData, QObject* parent);
    ~cIPCtlrSimulatorForm() override;

    cIPCtlrSimWidget* GetCY6Simulator() const { return mSimulators[CY6_CONTROLLER]; }
    cIPCtlrSimWidget* GetCY8Simulator() const { return mSimulators[CY8_CONTROLLER]; }
    cIPCtlrSimWidget* GetCY1Simulator() const { return mSimulators[CY1_CONTROLLER]; }
    cIPCtlrSimWidget* GetCYG8Simulator() const { return mSimulators[GPIO_UNIT]; }
    // The linked simulated controller, or null.
    cIPCtlrSimWidget* GetLinkedSimulator() const { return mLinked; }
    // Whether a unit change is waiting for the system builder.
    bool IsWaitingForBuilder() const { return mWaiting; }
    bool IsSimulatorAllowed() const;
    int GetLinkedModel() const { return mLinked != nullptr ? int(mLinkedType) : -1; }

    // GUI thread; harmless to repeat.
    void DestroyDrivers();

    // The surface manager of a unit and the screen manager of one of its screens, behind the
    // surface's name prefix; false, with a trace, for a model without one.
    static bool GetSoftControlManagerPath(std::string& path, eIPControllerManagerType type, UBYTE index);
    static bool GetLCDScreenManagerPath(std::string& path, eIPControllerManagerType type, UBYTE index, UBYTE screen);

public slots:
    // Moves the links to the unit the manager now shows, every time, also to the same unit.
    void SelectedUnitChangedSlot();

signals:
    void simulatorAllowedChanged();
    void linkedModelChanged();

private:
    void MoveLinks();
    void LinkTarget();
    void LinkToSoftControlManager(UBYTE remove);
    void LinkToLCDScreenManagers(UBYTE remove);
    void QueueLink(const std::string& source, UWORD sourceParameter, const std::string& destination,
                   UWORD destinationParameter, bool sendCurrentValue, bool twoWay, UBYTE remove);
    std::string SimName(const char* format, int number) const;

    cIPCtlrUIManager* const mManager;
    cIPCtlrSimWidget* mSimulators[NUMBER_OF_MANAGER_TYPES] = {};
    // What is linked now: the model, the slot and its simulated controller (null: nothing).
    eIPControllerManagerType mLinkedType = CY6_CONTROLLER;
    UBYTE mLinkedIndex = 0;
    cIPCtlrSimWidget* mLinked = nullptr;
    const sLinkTable* mTable = nullptr;
    bool mWaiting = false;
    int mBuilderRetries = 0;
    bool mDestroyed = false;
};
