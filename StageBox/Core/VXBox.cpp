#include "StageBox/Core/VXBox.h"

#include "StageBox/Core/EngineMadeNames.h"

#include "Common/KessrinStatusManager.h"
#include "Common/MIDI/MIDIManager.h"
#include "Common/PendrixHardwareDiscovery.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/FindMe.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "Common/PortBPlusManager.h"
#include "Common/EthernetSwitchSetup.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"
#include "StageBox/Core/ExpansionModule.h"
#include "StageBox/Core/FDSPFxBoardDriver.h"
#include "StageBox/Core/MixFPGASensorsDriver.h"
#include "StageBox/Core/ModMiniTestDriver.h"
#include "StageBox/Core/PendrixFPGAProgramming.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/LastShowRecalledManager.h"
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/PSUStatusMonitorDriver.h"
#include "StageBox/Core/PlaybackManager.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "StageBox/Core/UserProfileManager.h"
#include "StageBox/Core/VXBoxStorageLayout.h"
#include "StageBox/Core/WordClockBNCController.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"

#include <QDir>

#include <cstdio>

namespace
{
constexpr const char* kFindString = "Trelon Find";
constexpr const char* kFindMeTypeTemplate = "{\"V\":[\"%1\",\"%2\",\"%3\"], \"N\":\"%4\"}";
} // namespace

// The order in which the box is built; construction stops after the step
// that leaves a boot status other than 0.
const cVXBox::sStep cVXBox::kSteps[] = {
    {"non-volatile storage", &cVXBox::CreateNonVolatileStorage},
    {"USB manager", &cVXBox::CreateUSBManager},
    {"identification", &cVXBox::CreateIdentification},
    {"hardware flag", &cVXBox::CheckHardwareFlag},
    {"date/time manager", &cVXBox::CreateDateTimeManager},
    {"DSP version", &cVXBox::CopyDSPVersion},
    {"hardware discovery", &cVXBox::CreateHardwareDiscovery},
    {"MAC address manager", &cVXBox::CreateMacAddressManager},
    {"power-supply status monitor driver", &cVXBox::CreatePSUStatusMonitorDriver},
    {"expansion module", &cVXBox::CreateExpansionModule},
    {"hardware bring-up", &cVXBox::BringUpHardware},
    {"embedded scene recall", &cVXBox::CreateEmbeddedPatchRecall},
    {"scene storage", &cVXBox::CreateSceneStorage},
    {"scene manager", &cVXBox::CreateSceneManager},
    {"expander status manager", &cVXBox::CreateExpanderStatusManager},
    {"module test driver", &cVXBox::CreateModMiniTestDriver},
    {"port-B expander status managers", &cVXBox::CreatePortBExpanderStatusManagers},
    {"audio core", &cVXBox::CreateAudioCore},
    {"Ethernet switch ports", &cVXBox::EnableEthernetSwitchPorts},
    {"audio core announced", &cVXBox::AnnounceAudioCore},
    {"expander assignments", &cVXBox::CreateExpanderAssignments},
    {"MIDI manager", &cVXBox::CreateMIDIManager},
    {"MIDI MMC mediator", &cVXBox::CreateMIDIMMCMediator},
    {"clock source selector driver", &cVXBox::CreateClockSourceSelectorDriver},
    {"word clock out selector driver", &cVXBox::CreateWordClockOutSelectorDriver},
    {"word clock BNC controller", &cVXBox::CreateWordClockBNCController},
    {"MIDI links", &cVXBox::LinkMIDIManagerAndMMCMediator},
    {"FPGA sensors driver", &cVXBox::CreateFPGASensorsDriver},
    {"TCP MIDI server thread", &cVXBox::CreateTCPMIDIServerThread},
    {"user profile manager", &cVXBox::CreateUserProfileManager},
    {"last show recalled manager", &cVXBox::CreateLastShowRecalledManager},
    {"playback manager", &cVXBox::CreatePlaybackManager},
    {"custom controller manager", &cVXBox::CreateCustomControllerManager},
    {"option card net objects", &cVXBox::CreateOptionCardNetObjects},
};

cVXBox::cVXBox(cApplicationBase* application, const QString& dataFolder) : cVXBox(application, dataFolder, nullptr)
{
}

cVXBox::cVXBox(cApplicationBase* application, const QString& dataFolder, FILE* deviceStream)
    : mDataFolder(dataFolder), mDeviceStream(deviceStream), mApplication(application)
{
    // The channel families this engine makes are known before any of them is: a link to one numbered
    // beyond them is given up at once, also while the build still runs.
    nEngineMadeNames::Install(this);
    for (const sStep& step : kSteps)
    {
        (this->*step.mCreate)();
        if (mStorageLayout != nullptr)
        {
            // Whatever a step took that it did not label itself goes under the step's name.
            mStorageLayout->Mark(step.mName);
        }
        if (mBootStatus != BOOT_COMPLETE)
        {
            DEBUG_NOTIF_TRACE("Engine box stopped after its %s with boot status %d", step.mName, int(mBootStatus));
            return;
        }
    }
}

cVXBox::~cVXBox()
{
    nEngineMadeNames::Withdraw(this);
    // Normally done already by the owner, outside the message-poll lock that the thread's end takes.
    DestroyTCPMIDIServerThread();
    mCustomController.reset();
    mLastShowRecalledManager.reset();
    mMIDIMMCMediator.reset();
    mMIDIManager.reset();
    mUserProfileManager.reset();
    mAudioCoreDM.reset();
    mWordClockBNCController.reset();
    mClockSourceSelectorDriver.reset();
    mWordClockOutSelectorDriver.reset();
    mEmbeddedPatchRecall.reset();
    mIdentification.reset();
    mFindMe.reset();
    mSceneManager.reset();
    mSceneStorage.reset();
    mDateTimeManager.reset();
    mEthernetSwitchSetup.reset();
    mMacAddressManager.reset();
    mPSUStatusMonitorDriver.reset();
    mFPGASensorsDriver.reset();
    mHardwareDiscovery.reset();
    mModMiniTestDriver.reset();
    mFXBoardDriver.reset();
    mUSBManager.reset();
    mKessrinStatusManager.reset();
    mPlaybackManager.reset();
    mExpansionModule.reset();
    for (std::unique_ptr<cKessrinStatusManager>& manager : mPortBKessrinStatusManagers)
    {
        manager.reset();
    }
    mStorageLayout.reset();
    mStorage.reset();
}

void cVXBox::DestroyTCPMIDIServerThread()
{
    if (mTCPMidiServerThread == nullptr)
    {
        return;
    }
    if (mTCPMidiServerThread->Stop())
    {
        mTCPMidiServerThread.reset();
        return;
    }
    // Deleting a running thread would end the process and waiting longer could hang the shut-down: it is left to
    // end with the process.
    DEBUG_ERR_TRACE("The TCP MIDI server thread is left running");
    static_cast<void>(mTCPMidiServerThread.release());
}

void cVXBox::Tick()
{
    if (mUSBManager != nullptr && mUSBManager->GetDeviceFile() != nullptr)
    {
        mUSBManager->KickerTick();
    }
}

void cVXBox::CreateFindMe()
{
    if (mFindMe != nullptr || mIdentification == nullptr)
    {
        return;
    }
    const QString type = QString::fromLatin1(kFindMeTypeTemplate)
                             .arg(QChar('1'))
                             .arg(QChar('3'))
                             .arg(QChar('0'))
                             .arg(QStringLiteral("Trelon"));
    // A rename arrives on the syscall thread under the message-poll lock, which guards the name and
    // the beacon's pointer here too.
    QString name;
    {
        cSyscallMessagesPollLocker pollLock;
        name = QString::fromLatin1(mIdentification->GetUnitName());
    }
    auto findMe = std::make_unique<cFindMe>(QString::fromLatin1(kFindString), name, type, nullptr, true);
    cSyscallMessagesPollLocker pollLock;
    mFindMe = std::move(findMe);
    const QString now = QString::fromLatin1(mIdentification->GetUnitName());
    if (now != name)
    {
        mFindMe->SetUnitName(now);
    }
}

void cVXBox::UnitNameChanged(const char* name)
{
    cFindMe* const findMe = mFindMe.get();
    if (findMe == nullptr)
    {
        return;
    }
    const QString unitName = QString::fromLatin1(name);
    QMetaObject::invokeMethod(findMe, [findMe, unitName] { findMe->SetUnitName(unitName); }, Qt::QueuedConnection);
}

void cVXBox::SetRecallFiltersAndRoleID(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE roleID)
{
    if (mAudioCoreDM != nullptr)
    {
        mAudioCoreDM->SetRecallFilters(filter, roleID);
    }
    if (mEmbeddedPatchRecall != nullptr)
    {
        mEmbeddedPatchRecall->SetRoleID(roleID);
    }
}

void cVXBox::SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter)
{
    if (mAudioCoreDM != nullptr)
    {
        mAudioCoreDM->SetUpdateFilters(filter);
    }
}

cKessrinStatusManager* cVXBox::GetPortBKessrinStatusManager(UBYTE slot) const
{
    return slot < mPortBKessrinStatusManagers.size() ? mPortBKessrinStatusManagers[slot].get() : nullptr;
}

void cVXBox::SceneManagerNewMixerConfiguration(bool keepSceneMarks)
{
    if (mSceneManager != nullptr)
    {
        mSceneManager->NewMixerConfiguration(keepSceneMarks);
    }
}

void cVXBox::SceneManagerNewInputStereoConfiguration()
{
    if (mSceneManager != nullptr)
    {
        mSceneManager->NewInputStereoConfiguration();
    }
}

UBYTE cVXBox::GetInputAudioBoardID()
{
    if (mAudioCoreDM == nullptr)
    {
        DEBUG_ERR_TRACE("GetInputAudioBoardID, mAudioCoreDM is NULL");
        return 255;
    }
    return 0;
}

// ---------------------------------------------------------------- the steps

void cVXBox::CreateNonVolatileStorage()
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(QDir(mDataFolder).filePath(kStorageFile), kStorageSize,
                                                            false, true);
    mStorageLayout = std::make_unique<cVXBoxStorageLayout>(*mStorage);
}

void cVXBox::CreateUSBManager()
{
    mUSBManager = std::make_unique<cUSBManager>(kBoardDevice, kBoardVersion, mDeviceStream);
}

void cVXBox::CreateIdentification()
{
    mIdentification =
        std::make_unique<cVXIdentification>(this, *mStorage, QDir(mDataFolder).filePath(kUnitNameFile));
    gVXIdentification = mIdentification.get();
    mStorageLayout->Mark(cVXIdentification::kName);
}

void cVXBox::CheckHardwareFlag()
{
    if (mUSBManager->GetFailed())
    {
        mBootStatus = BOOT_HARDWARE_FLAG;
    }
}

void cVXBox::CreateDateTimeManager()
{
    mDateTimeManager = std::make_unique<cDateTimeManager>(cDateTimeManager::kName, mUSBManager.get());
}

void cVXBox::CopyDSPVersion()
{
    mIdentification->SetDSPVersion(mUSBManager->GetBoardVersion());
}

void cVXBox::CreateMacAddressManager()
{
    mMacAddressManager = std::make_unique<cStageBoxMacAddressManager>(mUSBManager.get());
}

void cVXBox::CreatePSUStatusMonitorDriver()
{
    mPSUStatusMonitorDriver = std::make_unique<cPSUStatusMonitorDriver>(mUSBManager.get());
}

void cVXBox::CreateExpansionModule()
{
    mExpansionModule = std::make_unique<cExpansionModule>(mUSBManager.get());
}

void cVXBox::CreateHardwareDiscovery()
{
    mHardwareDiscovery = std::make_unique<cPendrixHardwareDiscovery>(mUSBManager.get());
}

UBYTE cVXBox::GetMainBoardID()
{
    if (mHardwareDiscovery == nullptr)
    {
        DEBUG_ERR_TRACE("GetMainBoardID, mPendrixHardwareDiscovery is NULL");
        return 0;
    }
    return mHardwareDiscovery->GetHardwareIdentifier();
}

void cVXBox::BringUpHardware()
{
    mFXBoardType = kFXBoardTypeWithoutDevice;
    if (mUSBManager->GetDeviceFile() == nullptr)
    {
        return;
    }
    mEthernetSwitchSetup = std::make_unique<cEthernetSwitchSetup>(mUSBManager.get());
    ULONG status = 0;
    {
        const cPendrixFPGAProgramming programming(mUSBManager.get(), GetMainBoardID());
        status = programming.GetErrorCode();
        mFXBoardType = UBYTE(programming.GetFXBoardType());
    }
    if (status != 0)
    {
        mBootStatus = UBYTE(status);
        return;
    }
    if (mFXBoardType < cPendrixFPGAProgramming::FX_BOARD_TYPE_SPLITTER_16FX ||
        mFXBoardType > cPendrixFPGAProgramming::FX_BOARD_TYPE_SPLITTER_16FX_LATTICE)
    {
        return;
    }
    const UBYTE devices = mFXBoardType == cPendrixFPGAProgramming::FX_BOARD_TYPE_SPLITTER ? 6 : 4;
    mFXBoardDriver = std::make_unique<cFDSPFxBoardDriver>(mUSBManager.get(), devices);
    if (!mFXBoardDriver->GetFXBootStatus())
    {
        DEBUG_ERR_TRACE("Not all FX devices booted.");
        mBootStatus = BOOT_FX_DEVICES_NOT_BOOTED;
    }
}

void cVXBox::CreateModMiniTestDriver()
{
    mModMiniTestDriver = std::make_unique<cModMiniTestDriver>(mUSBManager.get());
}

void cVXBox::EnableEthernetSwitchPorts()
{
    if (mEthernetSwitchSetup == nullptr || mAudioCoreDM->GetPortBPlusManager() == nullptr)
    {
        return;
    }
    for (UBYTE slot = 0; slot < 2; ++slot)
    {
        const UBYTE card = mAudioCoreDM->GetPortBPlusManager()->GetCardID(slot);
        if (card == 0 || card == 17 || card == 25)
        {
            mEthernetSwitchSetup->SetPortEnabledState(slot, true);
        }
    }
}

void cVXBox::CreateFPGASensorsDriver()
{
    mFPGASensorsDriver =
        std::make_unique<cMixFPGASensorsDriver>(mUSBManager.get(), 62, 224, "Kintex", 2, true, false, 0);
}

void cVXBox::CreateEmbeddedPatchRecall()
{
    mEmbeddedPatchRecall = std::make_unique<cEmbeddedPatchRecall>(cEmbeddedPatchRecall::kName);
}

void cVXBox::CreateSceneStorage()
{
    mSceneStorage = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
}

void cVXBox::CreateSceneManager()
{
    mSceneManager =
        std::make_unique<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, this, mSceneStorage.get());
    mStorageLayout->Mark(cQRMStageBoxSceneManager::kName);
}

void cVXBox::CreateExpanderStatusManager()
{
    // No parent yet: the application does not take the managers' notices.
    mKessrinStatusManager = std::make_unique<cKessrinStatusManager>(
        nullptr, cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT, cKessrinStatusManager::kStageBoxName,
        cKessrinStatusManager::kNumberOfParameters);
}

void cVXBox::CreatePortBExpanderStatusManagers()
{
    static constexpr cKessrinStatusManager::eKessrinLocation kLocations[] = {
        cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2};
    for (size_t slot = 0; slot < mPortBKessrinStatusManagers.size(); ++slot)
    {
        char name[64];
        snprintf(name, sizeof(name), cKessrinStatusManager::kStageBoxPortBNameFormat, int(slot) + 1);
        mPortBKessrinStatusManagers[slot] = std::make_unique<cKessrinStatusManager>(
            nullptr, kLocations[slot], name, cKessrinStatusManager::kNumberOfParameters);
    }
}

void cVXBox::CreateAudioCore()
{
    cAudioCoreDM::sExpanderStatusManagers expanders;
    expanders.mPZPort = mKessrinStatusManager.get();
    expanders.mPortB[0] = mPortBKessrinStatusManagers[0].get();
    expanders.mPortB[1] = mPortBKessrinStatusManagers[1].get();
    expanders.mPZSourceMAC = mMacAddressManager != nullptr ? mMacAddressManager->GetMacAddress() : 0;
    mAudioCoreDM = std::make_unique<cAudioCoreDM>(*mUSBManager, *mStorage, *mIdentification,
                                                  mSceneManager->GetSceneFilter(), mFXBoardType,
                                                  mExpansionModule->GetExpansionModuleType(), mStorageLayout.get(),
                                                  expanders);
}

void cVXBox::AnnounceAudioCore()
{
    mIdentification->SetACDM(mAudioCoreDM.get());
}

void cVXBox::CreateExpanderAssignments()
{
    mKessrinStatusManager->CreateAssignments(cKessrinStatusManager::kStageBoxSourceName);
    for (size_t slot = 0; slot < mPortBKessrinStatusManagers.size(); ++slot)
    {
        char source[64];
        snprintf(source, sizeof(source), cKessrinStatusManager::kStageBoxPortBSourceNameFormat, int(slot) + 1);
        mPortBKessrinStatusManagers[slot]->CreateAssignments(source);
    }
}

void cVXBox::CreateMIDIManager()
{
    mMIDIManager = std::make_unique<cStageBoxMIDIManager>(
        cStageBoxMIDIManager::kName, mAudioCoreDM->GetInputMixerDriver()->GetInputMixer(),
        mAudioCoreDM->GetMixMixerDriver()->GetMixMixer(), mAudioCoreDM->GetDCALevelsAndMutes(), mAudioCoreDM.get(),
        mAudioCoreDM->GetFXMixerDriver(), mAudioCoreDM->GetFXSendMixerDriver(), mAudioCoreDM->GetChannelMapper(),
        *mStorage);
}

void cVXBox::CreateMIDIMMCMediator()
{
    mMIDIMMCMediator = std::make_unique<cMIDIMMCMediatorNetObj>();
}

void cVXBox::CreateClockSourceSelectorDriver()
{
    mClockSourceSelectorDriver = std::make_unique<cClockSourceSelectorDriver>(mUSBManager.get(), *mStorage);
    mStorageLayout->Mark(cClockSourceSelector::kName);
}

void cVXBox::CreateWordClockOutSelectorDriver()
{
    mWordClockOutSelectorDriver = std::make_unique<cWordClockOutSelectorDriver>(mUSBManager.get(), *mStorage);
    mStorageLayout->Mark(cWordClockOutSelector::kName);
}

void cVXBox::CreateWordClockBNCController()
{
    mWordClockBNCController = std::make_unique<cWordClockBNCController>(
        mUSBManager.get(), cWordClockBNCController::kStageBoxName, cWordClockBNCController::kStageBoxPin, *mStorage);
    mStorageLayout->Mark(cWordClockBNCController::kStageBoxName);
}

void cVXBox::LinkMIDIManagerAndMMCMediator()
{
    // The mediator's machine-control messages go to the manager; the manager's base channel is the mediator's
    // device ID from the start.
    cAudioDriver::QueueLinkCommand(cMIDIMMCMediatorNetObj::kName, cMIDIMMCMediatorNetObj::OFF_NODE_MESSAGE,
                                   cStageBoxMIDIManager::kName, cMIDIManager::OFF_NODE_MIDI, false, false, false);
    cAudioDriver::QueueLinkCommand(cStageBoxMIDIManager::kName, cMIDIManager::BASE_CHANNEL,
                                   cMIDIMMCMediatorNetObj::kName, cMIDIMMCMediatorNetObj::DEVICE_ID, false, true,
                                   false);
    // Program changes recall scenes; recalls made elsewhere leave as program changes.
    mMIDIManager->CreateAssignments(cQRMStageBoxSceneManager::kName);
}

void cVXBox::CreateTCPMIDIServerThread()
{
    mTCPMidiServerThread = std::make_unique<cTCPMidiServerThread>(nullptr);
    mTCPMidiServerThread->start(QThread::InheritPriority);
}

void cVXBox::CreateUserProfileManager()
{
    // The unit input pin reads false without a device.
    // Its files lie in the box's data folder, beside the box's other small files.
    mUserProfileManager =
        std::make_unique<cUserProfileManager>(false, QDir(mDataFolder).filePath(cUserProfileManager::kFolderName));
}

void cVXBox::CreateLastShowRecalledManager()
{
    mLastShowRecalledManager =
        std::make_unique<cLastShowRecalledManager>(QDir(mDataFolder).filePath(nSmallFiles::kLastShowRecalledFile));
}

void cVXBox::CreatePlaybackManager()
{
    mPlaybackManager = std::make_unique<cPlaybackManager>(*mStorage);
    mStorageLayout->Mark(cPlaybackManager::kName);
}

void cVXBox::CreateCustomControllerManager()
{
    mCustomController =
        std::make_unique<CustomController::cConfigManagerQRM>(mUserProfileManager.get(), mSceneManager.get());
    mAudioCoreDM->SetCustomControllerManager(mCustomController.get());
}

void cVXBox::CreateOptionCardNetObjects()
{
    mAudioCoreDM->CreateNetObjects(*mStorage);
}
