#pragma once

// For the tests of what every bank of a full-size surface makes: the bank
// switcher manager as the surface builds it, on storage in a temporary folder.
// Members go in reverse order, the manager before its storage.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <QTemporaryDir>

#include <memory>

class cFullSurfaceBanks
{
public:
    cFullSurfaceBanks() : mStorage(mFolder.filePath("SurfaceNV.bin"), 0x10000, false, true)
    {
        mHardware.SetUnitType(TRELON_FULL);
        mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, mStorage,
                                                          &mHardware, "");
    }

    QTemporaryDir mFolder;
    cNonVolatileStorageManager mStorage;
    cSurfaceHardwareDiscoveryBase mHardware;
    std::unique_ptr<cBankSwitcherManager> mManager;
};
