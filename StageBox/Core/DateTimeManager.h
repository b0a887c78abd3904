#pragma once

// "Date Time Manager": the engine's wall-clock service. The NTP client of the
// message system sends it new times (method 0x100), which go to the RTC
// driver it owns; it tells the subscribers of 0x1000 (an empty message) when
// the RTC time was applied to the system clock. Created and deleted by the
// engine box under the message-poll lock; messages on the syscall thread;
// DateTimeHasChanged may come from the USB manager's cycle and crosses to the
// syscall thread as a message to itself. No lock of its own.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DateTimeUSBDriver.h"

#include <memory>

class cUSBManager;

class cDateTimeManager : public cNetObject, public cDateTimeCallback
{
public:
    static constexpr const char* kName = "Date Time Manager";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD NEW_DATE_TIME = NON_PARAMETER_BASE;       // ULONG seconds since 1970, UTC
    static constexpr UWORD DATE_TIME_CHANGED = PARAMETER_BASE + 0; // empty
    // The RTC holds years of this century only.
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    cDateTimeManager(const char* name, cUSBManager* usb);
    ~cDateTimeManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Any thread.
    void DateTimeHasChanged() override;

    cDateTimeUSBDriver& GetDriver() const { return *mDriver; }

private:
    void NewDateTime(const cJVNetMessage& message);

    std::unique_ptr<cDateTimeUSBDriver> mDriver;
};
