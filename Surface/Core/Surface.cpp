#include "Surface/Core/Surface.h"

#include "Surface/Core/SurfaceMadeNames.h"

#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/USBManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"
#include "Surface/Core/SurfaceChannels.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/FaderCalibrationManager.h"
#include "Surface/Core/ChromaticMeterSettings.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "Surface/Core/CustomMeteringManager.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/Drivers/HomeKeyManager.h"
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Drivers/RadioSwitchManager.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"
#include "Surface/Core/PreferencesManager.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/SurfaceMIDIManager.h"
#include "Surface/Core/QuickNameManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Surface/Core/SceneManagement/SceneSelectNetObject.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "Surface/Core/SceneManagement/TalkbackSettings.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/SurfaceSceneImport.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/ShowManagement/SurfaceFileLoaders.h"
#include "Surface/Core/SurfaceHardwareDiscovery.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "Surface/Core/SurfaceStorageLayout.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <QDir>

#include <cstdio>
#include <string>

namespace
{
std::string Prefixed(const char* prefix, const char* name)
{
    return std::string(prefix != nullptr ? prefix : "") + name;
}
} // namespace

sSurfaceFiles sSurfaceFiles::FromFileLocations()
{
    return {cFileLocations::SurfaceSRAMFilePath(), cFileLocations::UnitNameFilePath(),
            cFileLocations::StageBoxHostNameFilePath(), cFileLocations::StageBoxOfflineModeFilePath(),
            cFileLocations::FaderPWMSettingsFilePath(), cFileLocations::QuickNameDirectory(),
            cFileLocations::PreferencesFilePath(), cFileLocations::CustomMetersDirectory(),
            sLibraryFileLocations::Default(), QString(), cFileLocations::ScenesDirectory()};
}

sSurfaceFiles sSurfaceFiles::InFolder(const QString& folder)
{
    const QDir directory(folder);
    return {directory.filePath(QString(nSmallFiles::kStorageFolder) + "/" + nSmallFiles::kSurfaceStorageFile),
            directory.filePath(nSmallFiles::kUnitNameFile), directory.filePath(nSmallFiles::kStageBoxHostNameFile),
            directory.filePath(nSmallFiles::kStageBoxOfflineModeFile),
            directory.filePath("FaderPWMSettings%1.dat"), directory.filePath("QuickName"),
            directory.filePath("Preferences/Preferences.dat"), directory.filePath("CustomMetering"),
            // The factory set is the one shipped beside the program.
            {cFileLocations::FactoryLibraryFilePath(), directory.filePath("Libraries/User/Library.dat"),
             [] { return GetSelectedUSBDriveFolder(); }},
            directory.filePath("Scenes/Surface") + "/", directory.filePath("Scenes")};
}

// ---------------------------------------------------------------- construction

cSurface::cSurface(cSurfaceIdentificationApplication* application)
    : cSurface(application, sSurfaceFiles::FromFileLocations())
{
}

cSurface::cSurface(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files) : mFiles(files)
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(files.mStoragePath, nSmallFiles::kSurfaceStorageSize,
                                                            false, true);
    const bool boards = CreateBoards(application, files);
    // The hardware says how many strips there are for the whole run, also when a board failed.
    constexpr UBYTE kMostStrips = 24;
    nSurfaceMadeNames::Install(this,
                               mHardwareDiscovery != nullptr ? mHardwareDiscovery->GetNumberOfStrips() : kMostStrips);
    if (!boards)
    {
        return;
    }
    CreateDrivers();
    CreateManagers();
    CheckStorage(nSurfaceStorage::CONSTRUCTION);
}

bool cSurface::CreateBoards(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files)
{
    mProcessingBoard = std::make_unique<cUSBManager>(kProcessingBoardDevice, kProcessingBoardVersion);
    if (mProcessingBoard->GetFailed())
    {
        mHardwareFailure = HARDWARE_FAILURE_PROCESSING_BOARD;
        mUnitType = TRELON_FULL;
        mIdentification = std::make_unique<cSurfaceIdentification>(
            application, mUnitType, files.mUnitNamePath, files.mStageBoxHostNamePath, files.mOfflineModePath);
        return false;
    }
    mHardwareDiscovery = std::make_unique<cSurfaceHardwareDiscovery>(mProcessingBoard.get());
    mUnitType = mHardwareDiscovery->GetUnitType();
    mIdentification = std::make_unique<cSurfaceIdentification>(
        application, mUnitType, files.mUnitNamePath, files.mStageBoxHostNamePath, files.mOfflineModePath);
    mIdentification->SetProcessingBoardVersion(mProcessingBoard->GetBoardVersion());
    mIdentification->SetProcessingBoardHWConfig(mHardwareDiscovery->HasBoardAnswered() &&
                                                (mHardwareDiscovery->GetProcessingBoardID() & 0x01) != 0);
    return CreateMotorFaders(files);
}

bool cSurface::CreateMotorFaders(const sSurfaceFiles& files)
{
    const bool fullSize = mUnitType == TRELON_FULL;
    mLeftMotorFaderBoard = std::make_unique<cUSBManager>(kLeftMotorFaderDevice, kMotorFaderVersion);
    if (mLeftMotorFaderBoard->GetFailed())
    {
        mHardwareFailure = HARDWARE_FAILURE_LEFT_MOTOR_FADERS;
        return false;
    }
    mIdentification->SetMotorFaderLeftVersion(mLeftMotorFaderBoard->GetBoardVersion());
    if (fullSize)
    {
        mRightMotorFaderBoard = std::make_unique<cUSBManager>(kRightMotorFaderDevice, kMotorFaderVersion);
        if (mRightMotorFaderBoard->GetFailed())
        {
            mHardwareFailure = HARDWARE_FAILURE_RIGHT_MOTOR_FADERS;
            return false;
        }
        mIdentification->SetMotorFaderRightVersion(mRightMotorFaderBoard->GetBoardVersion());
    }
    const sMotorFadersNonVolStorageData left(*mStorage);
    mLeftMotorFaders = std::make_unique<cMotorFaderUSBDriver>(mHardwareDiscovery.get(), mLeftMotorFaderBoard.get(),
                                                              left, LEFT_BANK, files.mFaderPWMSettingsPathFormat);
    const UBYTE leftFlags = mLeftMotorFaders->GetHardwareFlags();
    const bool leftKnown = mLeftMotorFaders->IsHardwareIDKnown();
    mIdentification->SetMotorFaderLeftHWConfig(leftKnown && (leftFlags & 0x08) != 0,
                                               leftKnown && (leftFlags & 0x10) != 0);
    if (fullSize)
    {
        const sMotorFadersNonVolStorageData right(*mStorage);
        mRightMotorFaders = std::make_unique<cMotorFaderUSBDriver>(
            mHardwareDiscovery.get(), mRightMotorFaderBoard.get(), right, RIGHT_BANK,
            files.mFaderPWMSettingsPathFormat);
        const UBYTE rightFlags = mRightMotorFaders->GetHardwareFlags();
        const bool rightKnown = mRightMotorFaders->IsHardwareIDKnown();
        mIdentification->SetMotorFaderRightHWConfig(rightKnown && (rightFlags & 0x08) != 0,
                                                    rightKnown && (rightFlags & 0x10) != 0);
    }
    return true;
}

void cSurface::CreateDrivers()
{
    mSwitchLEDDriver = std::make_unique<cSwitchLEDUSBDriver>(mHardwareDiscovery.get(), mProcessingBoard.get());
    for (const std::unique_ptr<cRadioSwitchManager>& manager : mSwitchLEDDriver->GetRadioSwitchManagers())
    {
        if (auto* encoderFunctions = dynamic_cast<cRotaryFnRadioSwitchMgr*>(manager.get()))
        {
            encoderFunctions->SetPermissionSource(this);
        }
    }
    mTalkbackSettings =
        std::make_unique<cTalkbackSettings>(cTalkbackSettings::kName, mSwitchLEDDriver.get(), *mStorage);
    mRotaryDriver =
        std::make_unique<cRotaryUSBDriver>(mHardwareDiscovery.get(), mProcessingBoard.get(), mSwitchLEDDriver.get());
    if (mUnitType != TRELON_FULL && mUnitType != TRELON_HALF)
    {
        DEBUG_ERR_TRACE("Invalid unit type");
    }
    else
    {
        char name[64];
        for (UBYTE strip = 0; strip < mHardwareDiscovery->GetNumberOfStrips(); ++strip)
        {
            snprintf(name, sizeof(name), cDisplayADriver::kNameFormat, strip);
            mLCDDrivers.push_back(std::make_unique<cDisplayADriver>(name));
        }
    }
    mLEDBrightnessDriver = std::make_unique<cLEDBrightnessUSBDriver>(mProcessingBoard.get(), *mStorage);
}

void cSurface::CreateSceneManagement()
{
    mSceneStorage = mFiles.mSurfaceScenesFolder.isEmpty()
                        ? std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES)
                        : std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES,
                                                                    mFiles.mSurfaceScenesFolder);
    mSceneManager =
        std::make_unique<cQRMSurfaceSceneManager>(cQRMSurfaceSceneManager::kName, this, mSceneStorage.get());
    mSceneSafeManager = std::make_unique<cSurfaceSceneSafeManager>(cSurfaceSceneSafeManager::kGlobalName, *mStorage);
    mMidiStripNames = std::make_unique<cNameColourManager>(
        kMidiStripNameColourManager.mName, kMidiStripNameColourManager.mNumberOfChannels,
        kMidiStripNameColourManager.mDefaultColour, kNameColourEmptyPrefix, *mStorage, kNameColourFirstNumber);
}

void cSurface::CreateManagers()
{
    CreateSceneManagement();
    mSceneImport = std::make_unique<cSurfaceSceneImport>(*this);
    mSoftRotaryControlManager =
        std::make_unique<cSoftRotaryControlManager>(*mStorage, mSceneManager->GetManualUpdateFilter());
    mSurfaceMIDIManager = std::make_unique<cSurfaceMIDIManager>();
    mHomeKeyManager = std::make_unique<cHomeKeyManager>();
    mRTAControl = std::make_unique<cSurfaceRTAControlNetObject>(cSurfaceRTAControlNetObject::kName, *mStorage, mUnitType);
    mRoleManager = std::make_unique<cSurfaceRoleManager>(this, *mStorage);
    char name[64];
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        snprintf(name, sizeof(name), cSurfacePortBSocketType::kNameFormat, slot + 1);
        mPortBSocketTypes[slot] = std::make_unique<cSurfacePortBSocketType>(name, this, slot);
    }
    mChromaticMeterSettings = std::make_unique<cChromaticMeterSettings>(cChromaticMeterSettings::kName, *mStorage);
}

void cSurface::CheckStorage(int stage) const
{
    if (!mStorage->IsMapped())
    {
        return;
    }
    // The next block starts at the next 8-byte boundary.
    const qint64 used = nSurfaceStorage::Aligned(mStorage->OffsetOf(mStorage->GetNextFreeAddress()));
    const qint64 expected = nSurfaceStorage::UsedAfter(nSurfaceStorage::eStage(stage), mUnitType == TRELON_FULL);
    if (used != expected)
    {
        DEBUG_ERR_TRACE("The surface's storage holds %lld bytes where its layout has %lld", (long long)used,
                        (long long)expected);
    }
}

cSurface::~cSurface()
{
    nSurfaceMadeNames::Withdraw(this);
    // The reverse of the construction; each net object unregisters itself, the storage goes last.
    if (mQuickNameManager != nullptr)
    {
        nSurfaceFileLoaders::Set({});
    }
    mSceneImport.reset();
    // Its GPIO units hold the surface scene manager's update filter.
    mIPCtlrManagerHolder.reset();
    // It holds the surface scene manager's store filter.
    mSoftRotaryControlManager.reset();
    mSceneSelect.reset();
    mSurfaceMIDIManager.reset();
    mMidiStripNames.reset();
    mSceneSafeManager.reset();
    mSceneManager.reset();
    mSceneStorage.reset();
    mCustomMeteringManager.reset();
    mLibraryFileManager.reset();
    mPreferencesManager.reset();
    mQuickNameManager.reset();
    if (mSceneManagerIntermediate != nullptr)
    {
        cSceneArchiverRestorer::SetSceneManagerIntermediate(nullptr);
    }
    mSceneManagerIntermediate.reset();
    mShowFileManager.reset();
    mSoftKeys.reset();
    mRTAControl.reset();
    mCopyPasteResetManager.reset();
    mMixAssignmentsCopyPasteResetManager.reset();
    mCopyPasteResetSwitchInterpreter.reset();
    cCopyPasteResetHelpers::DeleteInstance();
    mSwitchManager.reset();
    mRoleManager.reset();
    mFaderCalibrationManager.reset();
    mPreAmpOptionDiscovery.reset();
    mBankSwitcherManager.reset();
    mChannelMapperDiscovery.reset();
    mUserIdentification.reset();
    mChromaticMeterSettings.reset();
    for (std::unique_ptr<cSurfacePortBSocketType>& socketType : mPortBSocketTypes)
    {
        socketType.reset();
    }
    mHomeKeyManager.reset();
    mLEDBrightnessDriver.reset();
    mLCDDrivers.clear();
    mRotaryDriver.reset();
    mTalkbackSettings.reset();
    mSwitchLEDDriver.reset();
    mRightMotorFaders.reset();
    mLeftMotorFaders.reset();
    mIdentification.reset();
    mHardwareDiscovery.reset();
    mRightMotorFaderBoard.reset();
    mLeftMotorFaderBoard.reset();
    mProcessingBoard.reset();
    mStorage.reset();
}

// ---------------------------------------------------------------- the stage box's answer

void cSurface::InitialEnquiryComplete(cStageBoxDiscoveryObjectBase* stageBox)
{
    if (mSwitchLEDDriver == nullptr || mInitialEnquiryComplete)
    {
        DEBUG_ERR_TRACE(mSwitchLEDDriver == nullptr ? "The surface's hardware failed: nothing more is built"
                                                    : "The surface has completed its initial enquiry already");
        return;
    }
    mInitialEnquiryComplete = true;
    mStageBox = stageBox;
    stageBox = StageBox();
    if (stageBox != nullptr)
    {
        snprintf(mStageBoxPrefix, sizeof(mStageBoxPrefix), "%s", stageBox->GetHostPrefix());
    }
    mRoleManager->Init(mStageBoxPrefix);
    mUserIdentification = std::make_unique<cSurfaceUserIdentification>(
        this, *mStorage, Prefixed(mStageBoxPrefix, kUserProfileManagerName).c_str(), false);
    mUserIdentification->Init();
    if (mRTAControl != nullptr)
    {
        mRTAControl->CreateAssignments(mUnitType);
    }
    CopyConfigurations(stageBox);
    CreateSurfaceModel(stageBox);
    CreatePortBSocketTypeAssignments();
    mPreAmpOptionDiscovery = std::make_unique<cPreAmpOptionDiscovery>(mStageBoxPrefix, this);
    mSwitchManager = std::make_unique<cSurfaceSwitchManager>(cSurfaceSwitchManager::kName, true);
    CreateStageBoxAssignments();
    mSceneSelect = std::make_unique<cSceneSelectNetObject>();
    CreateSoftKeys();
    CreateSceneManagerIntermediate();
    // Last, so that the blocks of every object before them stay where they were.
    mBankSwitcherManager->GetSurfaceChannels()->CreateMIDIStrips(*mStorage, "", mIdentification->GetOfflineMode());
    // After the strips: the controllers' blocks were added to the file after theirs.
    CreateIPCtlrManagerHolder();
    CheckStorage(nSurfaceStorage::INITIAL_ENQUIRY);
}

void cSurface::CreateIPCtlrManagerHolder()
{
    if (!mIPCtlrHolderMaker)
    {
        // The managers' blocks keep their place; the holder still answers by name.
        mStorage->AllocateBBSRAM(size_t(nSurfaceStorage::kIPCtlrManagerHolderBlocks));
        mIPCtlrManagerHolder = std::make_unique<cIPCtlrManagerHolderBase>();
        return;
    }
    mIPCtlrManagerHolder = mIPCtlrHolderMaker(sIPCtlrHolderArguments{
        "", *mStorage, mRecallFilters, mSceneManager->GetManualUpdateFilter(), mUnitType, mStageBoxPrefix,
        mMixerConfiguration, mInputConfiguration, [this] { return GetCurrentRoleID(); }});
}

void cSurface::CreateSoftKeys()
{
    if (!mSoftKeysMaker)
    {
        // The keys' blocks keep their place, so the storage of later objects does not move.
        for (const size_t size : {sizeof(UWORD), size_t(nSurfaceStorage::kSoftKeySettingsSize), sizeof(UWORD)})
        {
            mStorage->AllocateBBSRAM(size);
        }
        return;
    }
    mSoftKeys = mSoftKeysMaker(sSurfaceSoftKeysArguments{"", *mStorage, this,
                                                         mHardwareDiscovery->GetNumberOfSoftKeys(), mUnitType,
                                                         mStageBox});
}

// ---------------------------------------------------------------- surface model

void cSurface::CreateSurfaceModel(cStageBoxDiscoveryObjectBase* stageBox)
{
    // The expander status managers and the channel list join the bank switcher manager here once
    // they exist.
    std::vector<cDisplayADriver*> displays;
    for (const std::unique_ptr<cDisplayADriver>& display : mLCDDrivers)
    {
        displays.push_back(display.get());
    }
    // The strips keep the pointer to this table: it lives as long as the surface, not this call.
    cPortBSocketType** const socketTypes = mPortBSocketTypeTable.data();
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        socketTypes[slot] = mPortBSocketTypes[slot].get();
    }
    mBankSwitcherManager = std::make_unique<cBankSwitcherManager>(
        stageBox, mSwitchLEDDriver.get(), displays.empty() ? nullptr : displays.data(), nullptr, socketTypes,
        *mStorage, mHardwareDiscovery.get(), mStageBoxPrefix);
    mBankSwitcherManager->SetPermissions(this);
    const cPortBSocketType* mapperSocketTypes[kNumberOfPortBSlots] = {socketTypes[0], socketTypes[1]};
    mChannelMapperDiscovery = std::make_unique<cHV5000ChannelMapperDiscovery>(
        cHV5000ChannelMapperDiscovery::kName, stageBox, nullptr, nullptr, mapperSocketTypes);
    mBankSwitcherManager->InitialEnquiryComplete(mChannelMapperDiscovery.get());
    CreateCopyPasteReset(stageBox);
    mFaderCalibrationManager =
        std::make_unique<cFaderCalibrationManager>([this]() { return GetMotorFaderUSBDrivers(); });
    mMixAssignmentsCopyPasteResetManager = std::make_unique<cMixAssignmentsCopyPasteResetManager>(
        mBankSwitcherManager.get(), mBankSwitcherManager->GetSurfaceChannels(), mInputConfiguration);
    CreateFileManagers();
}

void cSurface::CreateCopyPasteReset(cStageBoxDiscoveryObjectBase* stageBox)
{
    // The expander status managers join the channel mapper's once the surface has them.
    cCopyPasteResetHelpers* const helpers = cCopyPasteResetHelpers::Instance();
    helpers->SetHelpers(mChannelMapperDiscovery.get(), nullptr, nullptr);
    helpers->SetStageBox(stageBox);
    mCopyPasteResetManager = std::make_unique<cCopyPasteResetManager>(this);
    // The mix-assignments copy/paste/reset manager comes here, between the two.
    mCopyPasteResetSwitchInterpreter = std::make_unique<cCopyPasteResetSwitchInterpreter>(*mHardwareDiscovery);
}

void cSurface::CreateFileManagers()
{
    mCustomMeteringManager = std::make_unique<cCustomMeteringManager>(mFiles.mCustomMeteringFolder);
    mPreferencesManager = std::make_unique<cPreferencesManager>(mFiles.mPreferencesFile);
    mLibraryFileManager = std::make_unique<cLibraryFileManager>(mFiles.mLibraries);
    mQuickNameManager = std::make_unique<cQuickNameManager>(mFiles.mQuickNameFolder);
    // A show recall hands its copies of these files to the managers.
    cLibraryFileManager* const libraries = mLibraryFileManager.get();
    cCustomMeteringManager* const meters = mCustomMeteringManager.get();
    cQuickNameManager* const names = mQuickNameManager.get();
    cPreferencesManager* const preferences = mPreferencesManager.get();
    nSurfaceFileLoaders::Set({[libraries](QIODevice& file) { libraries->LoadUserLibrariesFromShowFile(file); },
                              [meters](QDir folder) { meters->LoadFromShowFile(folder); },
                              [names](QDir folder) { names->LoadFromShowFile(folder); },
                              [preferences](QTextStream& stream) { preferences->LoadFromShowFile(stream); }});
}

void cSurface::CopyConfigurations(cStageBoxDiscoveryObjectBase* stageBox)
{
    if (stageBox == nullptr)
    {
        return;
    }
    mMixerConfiguration = stageBox->GetMixerConfiguration();
    mInputConfiguration = stageBox->GetInputConfiguration();
}

void cSurface::CreatePortBSocketTypeAssignments()
{
    char name[64];
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        snprintf(name, sizeof(name), kStageBoxPortBNameFormat, slot + 1);
        mPortBSocketTypes[slot]->CreateAssignments(Prefixed(mStageBoxPrefix, name).c_str());
    }
}

void cSurface::CreateStageBoxAssignments()
{
    cQRMSurfaceSceneManager::QueueEngineLinks(mStageBoxPrefix);
    const std::string engineMIDI = Prefixed(mStageBoxPrefix, "MIDI Manager");
    for (const UWORD parameter : {cMIDIManager::OFF_NODE_MIDI, cMIDIManager::OFF_NODE_MIDI_BASE_PARSER})
    {
        cAudioDriver::QueueLinkCommand(engineMIDI.c_str(), parameter, cSurfaceMIDIManager::kName, parameter, false,
                                       false, true);
    }
    char stageBoxName[64];
    char surfaceName[64];
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        snprintf(stageBoxName, sizeof(stageBoxName), kStageBoxPortBNameFormat, slot + 1);
        snprintf(surfaceName, sizeof(surfaceName), cSurfacePortBSocketType::kNameFormat, slot + 1);
        const std::string source = Prefixed(mStageBoxPrefix, stageBoxName);
        for (UWORD input = 0; input < cPortBSocketType::kNumberOfInputs; ++input)
        {
            cAudioDriver::QueueLinkCommand(source.c_str(), UWORD(0x1000 + input), surfaceName,
                                           UWORD(0x1000 + input), false, true, false);
        }
    }
}

void cSurface::CreateShowFileManager()
{
    mShowFileManagerRequested = true;
    if (mShowFileManager != nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    // The IP-controller component of a show finds the holder by name once the initial enquiry has made it.
    mShowFileManager = std::make_unique<cShowFileManager>(true, nullptr);
}

// ---------------------------------------------------------------- notifications

void cSurface::NewMixerConfiguration(bool showRecall, bool changed)
{
    ++mMixerConfigurations;
    // The channel mapper, the banks, the soft keys, copy/paste/reset, the IP controllers and the show
    // file manager's restorers follow once they exist; a show recall without a change only tells the
    // banks, which are not here yet.
    if (mShowFileManager != nullptr)
    {
        mShowFileManager->NewMixerConfiguration(showRecall);
    }
    if (changed)
    {
        if (cStageBoxDiscoveryObjectBase* const stageBox = StageBox())
        {
            mMixerConfiguration = stageBox->GetMixerConfiguration();
        }
        if (mChannelMapperDiscovery != nullptr)
        {
            mChannelMapperDiscovery->NewMixerConfiguration();
        }
        if (mBankSwitcherManager != nullptr)
        {
            mBankSwitcherManager->NewMixerConfiguration(showRecall);
        }
        if (mSoftKeys != nullptr)
        {
            mSoftKeys->MixerConfigurationChanged(showRecall);
        }
        if (mCopyPasteResetManager != nullptr)
        {
            mCopyPasteResetManager->NewMixerConfiguration();
        }
        if (mIPCtlrManagerHolder != nullptr)
        {
            mIPCtlrManagerHolder->MixerConfigurationChanging();
        }
    }
    else if (showRecall && mBankSwitcherManager != nullptr)
    {
        // The strips wait for the recall's input configuration.
        mBankSwitcherManager->ShowRecalling();
    }
}

void cSurface::NewInputConfiguration()
{
    if (cStageBoxDiscoveryObjectBase* const stageBox = StageBox())
    {
        mInputConfiguration = stageBox->GetInputConfiguration();
    }
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->NewInputConfiguration();
    }
    if (mIPCtlrManagerHolder != nullptr)
    {
        mIPCtlrManagerHolder->InputConfigurationChanged();
    }
    if (mMixAssignmentsCopyPasteResetManager != nullptr)
    {
        mMixAssignmentsCopyPasteResetManager->SetInputConfigurationSettings(mInputConfiguration);
    }
    if (mShowFileManager != nullptr)
    {
        mShowFileManager->NewInputConfiguration();
    }
    if (mChannelMapperDiscovery != nullptr)
    {
        mChannelMapperDiscovery->NewInputStereoConfiguration();
    }
    if (mSoftKeys != nullptr)
    {
        mSoftKeys->InputConfigurationChanged();
    }
    if (mCopyPasteResetManager != nullptr)
    {
        mCopyPasteResetManager->NewInputConfiguration();
    }
}

cStageBoxDiscoveryObjectBase* cSurface::StageBox() const
{
    if (mStageBox != nullptr)
    {
        return mStageBox;
    }
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}

void cSurface::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                           const cKessrinStatusManager::sKessrinDeviceStatus&)
{
    if (mBankSwitcherManager != nullptr && mBankSwitcherManager->GetSurfaceChannels() != nullptr)
    {
        ++mExpanderChanges;
        mBankSwitcherManager->GetSurfaceChannels()->KessrinDeviceStatusChanging(location);
    }
}

void cSurface::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                          const cKessrinStatusManager::sKessrinDeviceStatus&)
{
    if (mBankSwitcherManager != nullptr && mBankSwitcherManager->GetSurfaceChannels() != nullptr)
    {
        ++mExpanderChanges;
        mBankSwitcherManager->GetSurfaceChannels()->KessrinDeviceStatusChanged(location);
    }
}

void cSurface::PortBInputSocketTypeChanging(UBYTE slot, UBYTE socket)
{
    if (mBankSwitcherManager != nullptr && mBankSwitcherManager->GetSurfaceChannels() != nullptr)
    {
        ++mPortBChanges;
        mBankSwitcherManager->GetSurfaceChannels()->PortBInputSocketTypeChanging(slot, socket);
    }
}

void cSurface::PortBInputSocketTypeChanged(UBYTE slot, UBYTE socket)
{
    if (mBankSwitcherManager != nullptr && mBankSwitcherManager->GetSurfaceChannels() != nullptr)
    {
        ++mPortBChanges;
        mBankSwitcherManager->GetSurfaceChannels()->PortBInputSocketTypeChanged(slot, socket);
    }
}

void cSurface::RoleChanged()
{
    ++mRoleChanges;
    if (mSceneManagerIntermediate != nullptr)
    {
        mSceneManagerIntermediate->RoleChanged(GetCurrentRoleID());
    }
    if (mSoftKeys != nullptr)
    {
        mSoftKeys->RoleChanged();
    }
}

void cSurface::CurrentRoleProfileChanged()
{
    if (mSceneManagerIntermediate != nullptr)
    {
        mSceneManagerIntermediate->RoleProfileChanged();
    }
}

sRoleProfile cSurface::GetCurrentRoleProfile() const
{
    return mRoleManager != nullptr ? mRoleManager->GetCurrentRoleProfile() : sRoleProfile();
}

UBYTE cSurface::GetCurrentRoleID() const
{
    return mRoleManager != nullptr ? mRoleManager->GetCurrentRoleID() : 0;
}

void cSurface::SetRecallFiltersAndRoleID(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role)
{
    mRecallFilters.Reset();
    if (mSceneSafeManager != nullptr)
    {
        mRecallFilters = mSceneSafeManager->GetSafes();
    }
    mRecallFilters.Or(filter);
    cSurfaceSceneSafeManager* const roleSafes =
        mRoleManager != nullptr ? mRoleManager->GetRoleSafeManager(role) : nullptr;
    if (role != 0 && roleSafes != nullptr)
    {
        mRecallFilters.Or(roleSafes->GetSafes());
    }
    // A safe soft key keeps both its settings through the recall.
    for (UBYTE key = 0; mSoftKeys != nullptr && key < mRecallFilters.mSoftKeys.kNumberOfFlags; ++key)
    {
        mSoftKeys->SetRecallSafe(key, mRecallFilters.mSoftKeys.IsSet(key));
    }
    for (int rotary = 0; mSoftRotaryControlManager != nullptr && rotary < nSoftRotary::kNumberOfRotaries; ++rotary)
    {
        mSoftRotaryControlManager->SetRecallSafe(rotary, mRecallFilters.mSoftRotaries.IsSet(rotary));
    }
    if (mBankSwitcherManager != nullptr && mBankSwitcherManager->GetSurfaceChannels() != nullptr)
    {
        mBankSwitcherManager->GetSurfaceChannels()->SetRecallFilters(mRecallFilters);
    }
    // The MIDI strip names and the analyser take their flags here once they exist.
    typedef sSurfaceSettingsSceneSafeRecallFilter tSettings;
    const tSettings& settings = mRecallFilters.mSurfaceSettings;
    const UWORD bankFlags[] = {tSettings::LEFT_BANK_SWITCHER, tSettings::RIGHT_BANK_SWITCHER};
    for (UBYTE bank = 0; mBankSwitcherManager != nullptr && bank < 2; ++bank)
    {
        if (cBankSwitcher* const switcher = mBankSwitcherManager->GetBankSwitcher(bank))
        {
            switcher->SetRecallFilter(settings.IsSet(bankFlags[bank]));
        }
    }
    if (mLEDBrightnessDriver != nullptr)
    {
        mLEDBrightnessDriver->SetRecallFilter(settings.IsSet(tSettings::LED_BRIGHTNESS));
    }
    // The GPIO units read their flags of mRecallFilters themselves.
    if (mIPCtlrManagerHolder != nullptr)
    {
        mIPCtlrManagerHolder->SetRecallFilter(mRecallFilters.mIPControllers);
    }
}

void cSurface::SetUpdateFilters(const cSurfaceSceneSafesOrRecallFilter&)
{
    // The MIDI strip name and colour manager takes the update flags here once it exists.
}

bool cSurface::GetSoftKeyStoreFilter(UBYTE key) const
{
    return mSceneManager != nullptr && mSceneManager->GetManualUpdateFilter().mSoftKeys.IsSet(key);
}

void cSurface::UserChanged()
{
    // The strips' rotary modes and the graphic-EQ flip follow once the channel list exists.
}

void cSurface::SetSurfaceLock(bool locked)
{
    if (!locked && mUserIdentification != nullptr && !mUserIdentification->IsValidUserLoggedIn())
    {
        DEBUG_ERR_TRACE("Surface unlock refused: no valid user is logged in");
        return;
    }
    mSurfaceLock = locked;
    if (mSwitchLEDDriver != nullptr)
    {
        mSwitchLEDDriver->SetSurfaceLock(locked);
    }
    if (mRotaryDriver != nullptr)
    {
        mRotaryDriver->SetSurfaceLock(locked);
    }
    for (cMotorFaderUSBDriver* faders : GetMotorFaderUSBDrivers())
    {
        faders->SetSurfaceLock(locked);
    }
}

void cSurface::TickEvent()
{
    for (cUSBManager* board : {mProcessingBoard.get(), mLeftMotorFaderBoard.get(), mRightMotorFaderBoard.get()})
    {
        if (board != nullptr)
        {
            board->KickerTick();
        }
    }
}

bool cSurface::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    return mUserIdentification != nullptr && mUserIdentification->GetCurrentUserPermission(permission);
}

void cSurface::NotifyPermissionBlocked()
{
    if (mUserIdentification != nullptr)
    {
        mUserIdentification->PermissionBlocked();
    }
}

void cSurface::CreateSceneManagerIntermediate()
{
    // Its links wait for "Surface Scene Manager" and "Surface Scene Select"; made before those
    // exist, they would hold the system builder up for every other link of the unit.
    if (!HasSurfaceSceneObjects())
    {
        cSceneManagerIntermediate::KeepStoragePlace(*mStorage);
        return;
    }
    mSceneManagerIntermediate =
        std::make_unique<cSceneManagerIntermediate>(*mStorage, this, mFiles.mScenesFolder, mStageBoxPrefix);
    cSceneArchiverRestorer::SetSceneManagerIntermediate(mSceneManagerIntermediate.get());
    mSceneManagerIntermediate->RoleChanged(GetCurrentRoleID());
    mSceneManagerIntermediate->RoleProfileChanged();
}

bool cSurface::GetPreference(ePreference preference) const
{
    return mPreferencesManager != nullptr && mPreferencesManager->GetBoolean(int(preference));
}

void cSurface::ControlBlocked()
{
    if (mPreferencesManager != nullptr)
    {
        mPreferencesManager->ControlBlocked();
    }
}

// ---------------------------------------------------------------- queries

cUserIdentification* cSurface::GetUserIdentification() const
{
    return mUserIdentification.get();
}

std::vector<cMotorFaderUSBDriver*> cSurface::GetMotorFaderUSBDrivers() const
{
    std::vector<cMotorFaderUSBDriver*> drivers;
    if (mLeftMotorFaders != nullptr)
    {
        drivers.push_back(mLeftMotorFaders.get());
    }
    if (mUnitType == TRELON_FULL && mRightMotorFaders != nullptr)
    {
        drivers.push_back(mRightMotorFaders.get());
    }
    return drivers;
}

cSurfacePortBSocketType* cSurface::GetPortBSocketType(UBYTE slot) const
{
    return slot < kNumberOfPortBSlots ? mPortBSocketTypes[slot].get() : nullptr;
}

UWORD cSurface::GetMonoMeterParamPoint() const
{
    const int mode = int(mMixerConfiguration.mMainMixMode);
    if (mode < 2 || mode > 6)
    {
        return 0;
    }
    return UWORD(0x1483 + mMixerConfiguration.GetNumberOfMixChannel(eChannelStripType(8), 2));
}

UWORD cSurface::GetMonoMeterPeakParamPoint() const
{
    const int mode = int(mMixerConfiguration.mMainMixMode);
    if (mode < 2 || mode > 6)
    {
        return 0;
    }
    return UWORD(0x1964 + mMixerConfiguration.GetNumberOfMixChannel(eChannelStripType(8), 2));
}
