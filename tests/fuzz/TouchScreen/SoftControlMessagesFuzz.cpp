// Arbitrary bytes as a message the surface's soft controls (or any peer) send
// the touch screen's soft-key copy: the first byte picks the method (the 48
// settings and a few beyond), the rest is a packed setting. Every key keeps a
// setting; one that arrived whole is then equal to what it reads, one cut
// short leaves the stored setting as it was.
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
constexpr const char* kTarget = "TouchScreenSoftControlMessagesFuzz";
cUISoftControlManager* gManager = nullptr;

QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUISoftControlManager(cUISoftControlManager::kName, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(cUISoftControlManager::kFirstSwitchMethod + data[0] % 52);
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = gManager->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    const UWORD index = UWORD((method - cUISoftControlManager::kFirstSwitchMethod) % 24);
    const bool isSwitch = method < cUISoftControlManager::kFirstLEDMethod;
    const auto stored = [&] {
        return isSwitch ? gManager->GetSoftSwitchSetting(index) : gManager->GetSoftLEDSetting(index);
    };
    const QByteArray before = Packed(*stored());
    {
        cSyscallMessagesPollLocker pollLock;
        gManager->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    if (method >= cUISoftControlManager::kFirstSwitchMethod + 48)
    {
        return 0;
    }
    bool complete = false;
    const cSurfaceSoftSettingFactory factory;
    const std::unique_ptr<cSoftSetting> read(factory.FromJVNetMessage(message, &complete));
    // A whole setting is stored unless it equals the stored one by the setting's own comparison.
    const std::unique_ptr<cSoftSetting> now = stored();
    if (complete ? *now != *read : Packed(*now) != before)
    {
        nFuzz::Fail(kTarget, complete ? "a whole setting was not stored as it reads" : "a setting cut short changed the key");
    }
    return 0;
}
