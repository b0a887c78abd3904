#pragma once

// The surface's bank switcher manager in a show: "BankSwitcher/
// BankSwitcher.dat", its whole status as a status file of version 1. Every
// restore whose file opens also resets the frozen layers, even when the
// version is wrong. Sought without a prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cBankSwitcherManagerArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Bank Switcher Manager Archiver Restorer";
    static constexpr const char* kTargetName = "Bank Switcher Manager";
    static constexpr const char* BANK_SWITCHER_SUBDIRECTORY = "BankSwitcher";
    static constexpr const char* BANK_SWITCHER_FILE_NAME = "BankSwitcher.dat";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UWORD RESET_FREEZE_IN_LAYERS = 0x1006;

    cBankSwitcherManagerArchiverRestorer();

    // Tells the manager to reset the frozen layers of all its bank switchers.
    void ResetFreezeInLayers();

protected:
    void AfterVersionRead(bool matched) override;
};
