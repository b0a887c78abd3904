#pragma once

// The unit's "System Busy Status Manager": the busy nodes of the units report
// to it and the touch screens' busy clients follow it. In this first shape it
// takes the reports and always publishes an idle system with no units listed,
// so that every link to it is made at once. Messages arrive on the syscall
// thread; the application launcher creates and deletes it under the
// message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;

class cSystemBusyStatusManager : public cNetObject
{
public:
    static constexpr const char* kName = "System Busy Status Manager";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kBusyReportMethod = 0x1000;
    static constexpr UWORD kBusyStatusMethod = 0x1001;
    static constexpr UWORD kHoldBusyMethod = 0x1002;

    cSystemBusyStatusManager();
    ~cSystemBusyStatusManager() override;

    bool IsAnyBusy() const { return false; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
};
