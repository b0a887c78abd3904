#pragma once

// A surface's bank switcher manager on its own, for the fuzz targets of the banks, colours and spills:
// its storage in a folder of its own, a full-size unit's hardware and the manager with its enquiries done.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <QTemporaryDir>

#include <memory>

namespace nFuzz
{
struct sBankSwitcherSurface
{
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mHardware;
    std::unique_ptr<cBankSwitcherManager> mManager;
};

// Starts the process and makes the manager. The surface drivers and engine objects it links to are not
// here: their links give up at once.
inline std::unique_ptr<sBankSwitcherSurface> StartBankSwitcherSurface(int* argc, char*** argv)
{
    StartProcess(argc, argv, true);
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetRetryTimeLimit(0);
    }
    auto surface = std::make_unique<sBankSwitcherSurface>();
    surface->mStorage = std::make_unique<cNonVolatileStorageManager>(surface->mFolder.filePath("SurfaceNV.bin"),
                                                                     0x10000, true, true);
    surface->mHardware = std::make_unique<cSurfaceHardwareDiscoveryBase>();
    surface->mHardware->SetUnitType(TRELON_FULL);
    {
        cSyscallMessagesPollLocker pollLock;
        surface->mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                   *surface->mStorage, surface->mHardware.get(), "");
        surface->mManager->InitialEnquiryComplete(nullptr);
    }
    DeliverAll();
    return surface;
}
} // namespace nFuzz
