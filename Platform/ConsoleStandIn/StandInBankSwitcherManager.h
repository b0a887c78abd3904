#pragma once

// Stands in for the surface's bank switcher manager, as far as a touch screen
// reaches it: the net object "Bank Switcher Manager" with the PAFL number as
// its parameter 0x1012, which the surface discovery object links to both ways.
// It keeps the last number it was given and hands it to each new subscriber;
// there are no banks to switch. Created and deleted by the console stand-in
// under the message-poll lock; messages reach it on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cStandInBankSwitcherManager : public cNetObject
{
public:
    static constexpr const char* kName = "Bank Switcher Manager";
    static constexpr UWORD PAFL_NUMBER_PARAMETER = 0x1012;
    static constexpr UWORD kNumberOfParameters = PAFL_NUMBER_PARAMETER - 0x1000 + 1;

    cStandInBankSwitcherManager();
    ~cStandInBankSwitcherManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }

private:
    UBYTE mPAFLNumber = 0;
};
