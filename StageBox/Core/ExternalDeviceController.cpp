#include "StageBox/Core/ExternalDeviceController.h"

#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ExternalDeviceWorker.h"

#include <QMetaType>

cExternalDeviceController::cExternalDeviceController(cExternalDeviceManager* manager)
    : cThreadController(QThread::LowPriority), mManager(manager), mWorker(nullptr)
{
    // The queued requests carry these; the application registers them too, an engine alone needs them
    // here, before the worker connects to them.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<SBYTE>("SBYTE");
    qRegisterMetaType<sAudioSource>("sAudioSource");
    mWorker = new cExternalDeviceWorker(manager);
    SetThreadWorkerAndStartThread(mWorker);
}

cExternalDeviceController::~cExternalDeviceController()
{
    // The base then quits the thread and waits for it; the worker is deleted on its thread.
    mWorker->WakeLibStartedWait();
}
