#pragma once

// "Pendrix PSU Status": the state of the unit's two power supplies, as
// parameters 0x1000 and 0x1001 (one byte each). So far the states change only
// by message; the sampled supply line does not reach them. Created and owned
// by its cPSUStatusMonitorDriver under the message-poll lock; syscall thread
// only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cPSUStatusMonitorDriver;

class cPSUStatusMonitor : public cNetObject
{
public:
    static constexpr const char* kName = "Pendrix PSU Status";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD PSU_1 = PARAMETER_BASE + 0;
    static constexpr UWORD PSU_2 = PARAMETER_BASE + 1;
    static constexpr UBYTE kTicksBetweenChecks = 25;

    explicit cPSUStatusMonitor(cPSUStatusMonitorDriver* driver);
    ~cPSUStatusMonitor() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetPSUState(int supply) const { return supply == 0 ? mPSU1 : mPSU2; }

private:
    [[maybe_unused]] cPSUStatusMonitorDriver* mDriver;
    bool mPSU1 = false;
    bool mPSU2 = false;
    [[maybe_unused]] UBYTE mTickCountdown = kTicksBetweenChecks;
};
