// Arbitrary bytes as a message the surface's copy/paste/reset manager and
// switch interpreter (or any peer) send the touch screen's copy/paste/reset
// manager: the first byte picks the method (the 6 parameters and a few
// beyond), the rest is the payload; a tick follows. The pending task stays
// within 0 to 3 and the copied target within the known ones; a short or
// unknown report changes nothing; nothing ever goes back to the surface.
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenCopyPasteResetMessagesFuzz";
cUICopyPasteResetManager* gManager = nullptr;
bool gSent = false;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUICopyPasteResetManager(cUICopyPasteResetManager::kName, nullptr, "");
    QObject::connect(gManager, &cUICopyPasteResetManager::CurrentActiveTarget,
                     [](nCopyPasteReset::eTarget target, sChannelStripKey) {
                         if (!cUICopyPasteResetManager::IsKnownTarget(target))
                         {
                             nFuzz::Fail(kTarget, "an unknown target was made active");
                         }
                         gSent = true;
                     });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 10);
    const size_t payload = size - 1;
    const nCopyPasteReset::eTask taskBefore = gManager->GetPendingTask();
    const nCopyPasteReset::eTarget copiedBefore = gManager->GetMostRecentlyCopiedTarget();
    gSent = false;
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gManager->GetHandle(), 0x40, method, data + 1, payload);
        gManager->EntrypointMessage(message);
        gManager->ActionTick();
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    if (gManager->GetPendingTask() >= nCopyPasteReset::NUMBER_OF_TASKS)
    {
        nFuzz::Fail(kTarget, "an unknown pending task was stored");
    }
    const nCopyPasteReset::eTarget copied = gManager->GetMostRecentlyCopiedTarget();
    if (copied != copiedBefore && !cUICopyPasteResetManager::IsKnownTarget(copied))
    {
        nFuzz::Fail(kTarget, "an unknown copied target was stored");
    }
    const bool pendingTask = method == cUICopyPasteResetManager::PENDING_TASK_PARAMETER;
    if (pendingTask && (payload < 1 || data[1] > 3) && gManager->GetPendingTask() != taskBefore)
    {
        nFuzz::Fail(kTarget, "a short or unknown pending task changed the task");
    }
    const bool actionDone = method == cUICopyPasteResetManager::ACTION_DONE_PARAMETER;
    if (actionDone && payload < cUICopyPasteResetManager::kActionDoneLength && (gSent || copied != copiedBefore))
    {
        nFuzz::Fail(kTarget, "a short action-done report was acted on");
    }
    if (!actionDone && gSent)
    {
        nFuzz::Fail(kTarget, "a report other than action done made a target active");
    }
    return 0;
}
