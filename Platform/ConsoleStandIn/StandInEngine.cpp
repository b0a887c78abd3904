/*
 * Builds the engine's objects on one shared storage and takes them down again in reverse. The
 * constructor opens the storage, then the board host, then makes the identification and the name
 * and colour managers, which all work on that storage. The same object serves the identification
 * as its engine box and as its audio core.
 */
#include "Platform/ConsoleStandIn/StandInEngine.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <QDir>

#include <iterator>

namespace
{
constexpr const char* kStorageFile = "SRAM/Audio Core SRAM";
constexpr const char* kUnitNameFile = "OstrandUnitName.dat";
// The engine box's board host, which never opens its device here.
constexpr const char* kBoardDevice = "/dev/jv_mix_rack";
constexpr const char* kBoardVersion = "Version 1.2";
} // namespace

cStandInEngine::cStandInEngine(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    mStorage = std::make_unique<cNonVolatileStorageManager>(folder.filePath(kStorageFile), kStorageSize, false, true);
    mUSBManager = std::make_unique<cUSBManager>(kBoardDevice, kBoardVersion);
    mIdentification = std::make_unique<cVXIdentification>(this, *mStorage, folder.filePath(kUnitNameFile));
    gVXIdentification = mIdentification.get();
    // The version comes from the board host, so that must exist by now.
    mIdentification->SetDSPVersion(mUSBManager->GetBoardVersion());

    // What the audio core builds so far, in its order.
    for (const sNameColourManagerDefinition& definition : kEngineNameColourManagers)
    {
        mNameColourManagers.push_back(std::make_unique<cNameColourManager>(
            definition.mName, definition.mNumberOfChannels, definition.mDefaultColour, kNameColourEmptyPrefix,
            *mStorage, kNameColourFirstNumber));
    }
    // This is the manager of the table's last entry: the monitors' definition has to stay last,
    // and the table must not be empty.
    cNameColourManager& monitors = *mNameColourManagers.back();
    for (size_t channel = 0; channel < std::size(kMonitorChannelNames); ++channel)
    {
        monitors.SetChannelName(UBYTE(channel), kMonitorChannelNames[channel]);
    }
    mIdentification->SetACDM(this);
}

cStandInEngine::~cStandInEngine()
{
    // The engine box's order: the audio core's objects, the identification, the board host, the storage.
    mNameColourManagers.clear();
    mIdentification.reset();
    mUSBManager.reset();
    // Last, because the identification and the name and colour managers were given a reference to
    // it.
    mStorage.reset();
}

void cStandInEngine::LoadOfflineKessrinDevice(UBYTE device)
{
    DEBUG_ERR_TRACE("No expander device manager to load offline device %d", device);
}
