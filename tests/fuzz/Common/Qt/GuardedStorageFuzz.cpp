// A non-volatile storage image, as a previous run (or a damaged file) left
// it, under guarded blocks: first a plain guarded block, then engine objects
// that keep their settings in guarded blocks take theirs from the same image
// in their fixed order, and are asked for everything they keep.
//
// Input: the image's first bytes (the rest of the image is zero).
//
// The plain block's guards are found intact exactly when the image holds
// their values, and the image is then left as it was; otherwise the bytes
// from its begin guard up to its end guard are cleared and the end guard is
// left alone. The objects must take what the image holds, or their defaults,
// and answer every parameter and question from it; the sanitizers watch the
// rest. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AESModeSelector.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SourceSelectorController.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("GuardedStorageFuzz", what);
}

constexpr qint64 kImageSize = 1 << 14;
constexpr UWORD kBeginValue = 0x5A17;
constexpr UWORD kEndValue = 0xC3E1;
// The plain block as the storage lays it out with 8-byte alignment: begin guard at 0, the three
// pieces at 8, 16 and 24, end guard at 32.
constexpr size_t kBeginGuardOffset = 0;
constexpr size_t kEndGuardOffset = 32;

struct sPiece
{
    UBYTE mBytes[7];
};

UWORD ReadWord(const UBYTE* bytes)
{
    UWORD value;
    memcpy(&value, bytes, sizeof(value));
    return value;
}

void CheckPlainBlock(const std::vector<UBYTE>& image, cNonVolatileStorageManager& storage)
{
    const UBYTE* area = storage.AllocateBBSRAM(0);
    cGuardedStorageBlock<sPiece, UWORD, ULONG> block;
    const bool intact = block.Take(storage, kBeginValue, kEndValue, "Fuzz Plain Block");
    const bool held =
        ReadWord(&image[kBeginGuardOffset]) == kBeginValue && ReadWord(&image[kEndGuardOffset]) == kEndValue;
    if (intact != held)
    {
        Fail("the guards were judged otherwise than the image holds them");
    }
    if (storage.OffsetOf(&block.Get<0>()) != 8 || storage.OffsetOf(&block.Get<2>()) != 24)
    {
        Fail("a piece is not where the block rule puts it");
    }
    static const UBYTE kZeros[kEndGuardOffset - kBeginGuardOffset] = {};
    const UBYTE* expected = intact ? &image[kBeginGuardOffset] : kZeros;
    if (memcmp(area + kBeginGuardOffset, expected, sizeof(kZeros)) != 0)
    {
        Fail(intact ? "a byte between intact guards changed" : "a byte between damaged guards was not cleared");
    }
    if (memcmp(area, image.data(), kBeginGuardOffset) != 0 ||
        memcmp(area + kEndGuardOffset, &image[kEndGuardOffset], image.size() - kEndGuardOffset) != 0)
    {
        Fail("a byte outside the cleared range changed");
    }
    if (!intact)
    {
        block.Get<0>() = sPiece{};
        block.Get<1>() = 0;
        block.Get<2>() = 0;
        block.WriteGuards();
    }
}

// Every parameter sent to a new subscriber, every question asked, then a few ticks.
void AskEverything(cNetObject& object, UWORD parameters, const nFuzz::cAsker& asker)
{
    for (UWORD parameter = PARAMETER_BASE; parameter < PARAMETER_BASE + parameters; ++parameter)
    {
        object.UpdateNewObject(kLocalConnection, asker.GetHandle(), parameter, parameter);
    }
    for (UWORD query = NON_PARAMETER_BASE; query < NON_PARAMETER_BASE + 0x10; ++query)
    {
        nFuzz::Post(object.GetHandle(), asker.GetHandle(), query, nullptr, 0);
    }
    gRegistryRouter->SyscallPoll();
    for (int tick = 0; tick < 3; ++tick)
    {
        object.ActionTick();
    }
}

QTemporaryDir* gFolder = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<UBYTE> image(size_t(kImageSize), 0);
    memcpy(image.data(), data, std::min<size_t>(size, image.size()));
    const QString path = gFolder->filePath("SRAM");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(image.data()), kImageSize) != kImageSize)
        {
            Fail("the image could not be written");
        }
    }

    cSyscallMessagesPollLocker pollLock;
    cNonVolatileStorageManager storage(path, kImageSize, false, true);
    if (!storage.IsMapped())
    {
        Fail("the image could not be mapped");
    }
    CheckPlainBlock(image, storage);
    {
        nFuzz::cAsker asker("Fuzz Storage Asker");
        cSourceSelectorController selector("Fuzz Source Selector 1", storage);
        cRoleManager roles(storage);
        cMainPAFLGains pafl(storage);
        cAESModeSelector aes(storage, nullptr);
        AskEverything(selector, cSourceSelectorController::kNumberOfParameters, asker);
        AskEverything(roles, cRoleManager::kNumberOfParameters, asker);
        AskEverything(pafl, cMainPAFLGains::kNumberOfParameters, asker);
        AskEverything(aes, cAESModeSelector::kNumberOfParameters, asker);
    }
    // The objects' links are for objects that are gone.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->AbortAllLinksAndExitbusy();
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
