// Arbitrary bytes as a report the engine's receiver registries (a console, online) send the
// touch screen's receiver mirrors of both makes: the first byte picks the mirror (either
// manager, or the first device of either), the second the method (every parameter and a few
// beyond), the rest is the payload; the queued signals then run. A text report without its NUL
// changes no name.
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kTarget = "TouchScreenExternalDeviceMirrorMessagesFuzz";
cUIExternalDeviceManager* gShure = nullptr;
cUISennheiserMediaControlManager* gSennheiser = nullptr;

QString Names()
{
    const cUIExternalDevice& shure = *gShure->GetExternalDevice(0);
    const cUISennheiserMediaControlDevice& sennheiser = *gSennheiser->GetExternalDevice(0);
    return shure.NodeName() + "|" + shure.DeviceName() + "|" + shure.ModelName() + "|" + shure.ChannelName(0) + "|" +
           sennheiser.GetInitId() + "|" + sennheiser.DeviceName() + "|" + gSennheiser->GetAvailableDevices().join(",");
}

// The reports that carry a text, by mirror (as the first byte picks it) and method.
bool IsText(int target, UWORD method)
{
    switch (target)
    {
    case 1:
        return method == cUIExternalDevice::kNodeName || method == cUIExternalDevice::kModelName ||
               method == cUIExternalDevice::kDeviceName ||
               (method >= cUIExternalDevice::kChannelName && method < cUIExternalDevice::kChannelName + 4);
    case 2:
        return method == cUISennheiserMediaControlManager::AvailableDeviceTypes;
    case 3:
        return method == cUISennheiserMediaControlDevice::kInitId || method == cUISennheiserMediaControlDevice::kDeviceName;
    default:
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gShure = new cUIExternalDeviceManager(nullptr);
    gSennheiser = new cUISennheiserMediaControlManager(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    cNetObject* const targets[] = {gShure, gShure->GetExternalDevice(0), gSennheiser, gSennheiser->GetExternalDevice(0)};
    const int which = data[0] % 4;
    cNetObject& target = *targets[which];
    const UWORD method = UWORD(PARAMETER_BASE + data[1] % (target.GetNumberOfParameters() + 3));
    const bool unterminated =
        IsText(which, method) && (size == 2 || std::memchr(data + 2, 0, size - 2) == nullptr);
    const QString before = Names();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(target.GetHandle(), 0x40, method, data + 2, size - 2);
        target.EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    if (unterminated && Names() != before)
    {
        nFuzz::Fail(kTarget, "a text without its NUL changed a name");
    }
    return 0;
}
