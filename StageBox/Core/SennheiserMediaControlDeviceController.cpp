#include "StageBox/Core/SennheiserMediaControlDeviceController.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/SennheiserMediaControlDeviceWorker.h"

#include <QMetaType>

cSennheiserMediaControlDeviceController::cSennheiserMediaControlDeviceController(
    cSennheiserMediaControlManager* manager)
    : cThreadController(QThread::LowPriority), mManager(manager), mWorker(nullptr)
{
    // The queued requests carry these; the application registers them too, an engine alone needs them here,
    // before the worker connects to them.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<SBYTE>("SBYTE");
    qRegisterMetaType<sAudioSource>("sAudioSource");
    qRegisterMetaType<sAudioTarget>("sAudioTarget");
    mWorker = new cSennheiserMediaControlDeviceWorker(manager);
    SetThreadWorkerAndStartThread(mWorker);
}

// The base then quits the thread and waits for it; the worker is deleted on its thread.
cSennheiserMediaControlDeviceController::~cSennheiserMediaControlDeviceController() = default;
