#include "StageBox/Core/VXBox.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/FindMe.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/VXBoxStorageLayout.h"

#include <QDir>
#include <QThread>

#include <utility>

namespace
{
constexpr const char* kFindString = "Trelon Find";
constexpr const char* kFindMeTypeTemplate = "{\"V\":[\"%1\",\"%2\",\"%3\"], \"N\":\"%4\"}";
// A thread that does not end within this is reported and left running rather than deleted under it.
constexpr unsigned long kTCPMIDIStopTimeOutMs = 5000;
} // namespace

// The order in which the box is built; construction stops after the step
// that leaves a boot status other than 0. Steps of objects still to come are
// left out: the date/time manager, the hardware discovery, MAC address,
// power-supply and expansion-module drivers, the embedded scene recall, the
// module test driver, the port-B Ethernet switch ports, the clock drivers and
// the FPGA sensors driver.
const cVXBox::sStep cVXBox::kSteps[] = {
    {"non-volatile storage", &cVXBox::CreateNonVolatileStorage},
    {"USB manager", &cVXBox::CreateUSBManager},
    {"identification", &cVXBox::CreateIdentification},
    {"hardware flag", &cVXBox::CheckHardwareFlag},
    {"DSP version", &cVXBox::CopyDSPVersion},
    {"hardware bring-up", &cVXBox::BringUpHardware},
    {"scene storage", &cVXBox::CreateSceneStorage},
    {"scene manager", &cVXBox::CreateSceneManager},
    {"expander status manager", &cVXBox::CreateExpanderStatusManager},
    {"port-B expander status managers", &cVXBox::CreatePortBExpanderStatusManagers},
    {"audio core", &cVXBox::CreateAudioCore},
    {"audio core announced", &cVXBox::AnnounceAudioCore},
    {"expander assignments", &cVXBox::CreateExpanderAssignments},
    {"MIDI manager", &cVXBox::CreateMIDIManager},
    {"MIDI MMC mediator", &cVXBox::CreateMIDIMMCMediator},
    {"MIDI links", &cVXBox::LinkMIDIManagerAndMMCMediator},
    {"TCP MIDI server thread", &cVXBox::CreateTCPMIDIServerThread},
    {"user profile manager", &cVXBox::CreateUserProfileManager},
    {"last show recalled manager", &cVXBox::CreateLastShowRecalledManager},
    {"playback manager", &cVXBox::CreatePlaybackManager},
    {"custom controller manager", &cVXBox::CreateCustomControllerManager},
    {"option card net objects", &cVXBox::CreateOptionCardNetObjects},
};

cVXBox::cVXBox(cApplicationBase* application, const QString& dataFolder)
    : mDataFolder(dataFolder), mApplication(application)
{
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
    DestroyTCPMIDIServerThread();
    mMIDIManager.reset();
    mAudioCoreDM.reset();
    mIdentification.reset();
    mFindMe.reset();
    mUSBManager.reset();
    mStorageLayout.reset();
    mStorage.reset();
}

void cVXBox::DestroyTCPMIDIServerThread()
{
    QThread* thread = std::exchange(mTCPMidiServerThread, nullptr);
    if (thread == nullptr)
    {
        return;
    }
    thread->quit();
    if (!thread->wait(kTCPMIDIStopTimeOutMs))
    {
        // Deleting a running thread would end the process.
        DEBUG_ERR_TRACE("The TCP MIDI server thread did not stop within %d ms: left running",
                        int(kTCPMIDIStopTimeOutMs));
        return;
    }
    delete thread;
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
    mFindMe = std::make_unique<cFindMe>(QString::fromLatin1(kFindString),
                                        QString::fromLatin1(mIdentification->GetUnitName()), type, nullptr, true);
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
    mUSBManager = std::make_unique<cUSBManager>(kBoardDevice, kBoardVersion);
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

void cVXBox::CopyDSPVersion()
{
    mIdentification->SetDSPVersion(mUSBManager->GetBoardVersion());
}

void cVXBox::BringUpHardware()
{
    // With a device file the Ethernet switch, the FPGA programming and the FX board driver would
    // settle the FX board type and may stop construction; they come with the rack's drivers.
    mFXBoardType = kFXBoardTypeWithoutDevice;
}

void cVXBox::CreateSceneStorage()
{
    // The scene storage manager comes with the scene management's least forms.
}

void cVXBox::CreateSceneManager()
{
    // "StageBox Scene Manager" comes with the scene management's least forms; until then the box's own
    // filter set stands for its safes and recall filters.
}

void cVXBox::CreateExpanderStatusManager()
{
    // "Stagebox Kessrin Status Manager" comes with the option cards' least forms.
}

void cVXBox::CreatePortBExpanderStatusManagers()
{
    // "Stagebox PortB Kessrin Status Manager, 1" and ", 2" come with the option cards' least forms.
}

void cVXBox::CreateAudioCore()
{
    mAudioCoreDM = std::make_unique<cAudioCoreDM>(*mUSBManager, *mStorage, *mIdentification, mSceneFilter,
                                                  mFXBoardType, mStorageLayout.get());
}

void cVXBox::AnnounceAudioCore()
{
    mIdentification->SetACDM(mAudioCoreDM.get());
}

void cVXBox::CreateExpanderAssignments()
{
    // The expander status managers link to the PZ and port-B option card objects once all of them exist.
}

void cVXBox::CreateMIDIManager()
{
    // The FX mixers and the channel mapper are not built yet.
    mMIDIManager = std::make_unique<cStageBoxMIDIManager>(
        cStageBoxMIDIManager::kName, mAudioCoreDM->GetInputMixerDriver()->GetInputMixer(),
        mAudioCoreDM->GetMixMixerDriver()->GetMixMixer(), mAudioCoreDM->GetDCALevelsAndMutes(), mAudioCoreDM.get(),
        nullptr, nullptr, nullptr, *mStorage);
}

void cVXBox::CreateMIDIMMCMediator()
{
    // "MIDI MMC Mediator" comes with the MIDI side's least forms.
}

void cVXBox::LinkMIDIManagerAndMMCMediator()
{
    // Linked once both are net objects: the mediator's 0x1006 to the manager's 0x1001, and the manager's
    // 0x1000 to the mediator's 0x1007 with its present value.
}

void cVXBox::CreateTCPMIDIServerThread()
{
    // The TCP MIDI server thread comes with the MIDI side's least forms; it is held in mTCPMidiServerThread.
}

void cVXBox::CreateUserProfileManager()
{
    // The user profile manager comes with the scene management's least forms.
}

void cVXBox::CreateLastShowRecalledManager()
{
    // The last-show-recalled manager comes with the scene management's least forms.
}

void cVXBox::CreatePlaybackManager()
{
    // The playback manager comes with the system services' least forms.
}

void cVXBox::CreateCustomControllerManager()
{
    // The custom-controller configuration manager comes with its least form; the audio core is handed it.
}

void cVXBox::CreateOptionCardNetObjects()
{
    mAudioCoreDM->CreateNetObjects(*mStorage);
}
