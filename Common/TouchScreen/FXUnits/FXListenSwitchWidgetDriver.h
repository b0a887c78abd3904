#pragma once

// Ties one listen switch of an FX panel to the listen (PAFL) of one pick-off
// point of one FX unit: the net object named by the panel, linked to the
// surface's "Bank Switcher Manager" (0x1012, the PAFL bus the surface listens
// on, into 0x1000) and, both ways, to the engine's "Monitor Manager" (the
// source of bus 0 and 1, 0x1000 and 0x1001, into 0x1001 and 0x1002). The
// switch lights while this surface's bus listens to exactly this point of
// this unit, so another listen turns it off; the user's press goes out on
// the next tick as the bus's new source (point and unit), a release as OFF,
// once the link to the engine's bus holds (a press before it waits).
// Messages and ticks run on the syscall thread. A state to show goes to the
// control on the control's (GUI) thread, queued; until it has arrived the
// tick takes no difference between the control and mSwitchOn for a press,
// so it never sends the old state back. The GUI thread only moves the
// control's state byte. No lock of its own. The panel owns it (no Qt parent) and creates and
// deletes it while holding the message-poll lock.
//
//     SyscallMessagesPollLock();
//     mListenDriver = new cFXListenSwitchWidgetDriver(name, mListenSwitch, nMonitor::SOURCE_POINT_PT_3, unit);
//     SyscallMessagesPollUnLock();
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/MonitorManager.h"

#include <atomic>
#include <memory>

class cSwitchControl;

class cFXListenSwitchWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD PAFL_NUMBER_PARAMETER = 0x1000;
    // The source of PAFL bus b is parameter PAFL_BUS_0_SOURCE_PARAMETER + b.
    static constexpr UWORD PAFL_BUS_0_SOURCE_PARAMETER = 0x1001;
    static constexpr UWORD PAFL_BUS_1_SOURCE_PARAMETER = 0x1002;
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
    static constexpr UWORD kBankSwitcherPAFLNumberParameter = 0x1012;
    static constexpr const char* kMonitorManagerName = "Monitor Manager";
    static constexpr UBYTE kNumberOfBuses = 2;

    // name: the panel's prefixed "%s %d Listen Switch %d"; control: the listen switch, not owned,
    // shown off at once; point: FX point 1 to 4 (12 to 15); unitNumber: the FX unit, from 0.
    cFXListenSwitchWidgetDriver(const char* name, cSwitchControl* control, nMonitor::eSourcePoint point,
                                UBYTE unitNumber);
    ~cFXListenSwitchWidgetDriver() override;

    // Syscall thread: the PAFL number and the two buses' sources; short payloads are traced and dropped.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread: a state the user gave the switch goes to the monitor manager.
    void ActionTick() override;

    // Syscall thread (or under the message-poll lock): what the driver last showed or sent.
    bool IsSwitchOn() const { return mSwitchOn.load(); }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    // Any thread: states handed to the control's thread and not shown yet.
    int PendingShows() const { return mPendingShows->load(); }

private:
    void CreateAssignments();
    void StorePAFLNumber(const cJVNetMessage& message);
    void ExtractMonitorSourceInfoFromMessage(const cJVNetMessage& message, UBYTE bus);
    // Shows the switch on exactly while this surface's bus listens to this point of this unit.
    void SetSwitchState();
    // The control shows state on its own thread.
    void ShowState(UBYTE state);
    static bool IsBus(UBYTE number) { return number < kNumberOfBuses; }

    cSwitchControl* const mSwitchControl;
    const nMonitor::eSourcePoint mSourcePoint;
    const UBYTE mUnitNumber;
    // 0 or 1; any other number: the surface listens on no bus.
    UBYTE mPAFLNumber = 0;
    // The state last shown or sent; read by tests on other threads.
    std::atomic<bool> mSwitchOn{false};
    UBYTE mPAFLSourcePoints[kNumberOfBuses] = {0, 0};
    // 0 beside a point that is not an FX point.
    UBYTE mPAFLUnitNumbers[kNumberOfBuses] = {0, 0};
    cJVNetMessage mMessage;
    // Shared with the queued calls, which may outlive the driver.
    std::shared_ptr<std::atomic<int>> mPendingShows = std::make_shared<std::atomic<int>>(0);
};
