// Arbitrary messages to the scene manager intermediate, as the touch screen,
// the scene keys and a paired unit send them: any of its methods, any length,
// from the registry's connection or another.
//
// Input: records of a method byte, a length byte and that many payload bytes
// (cut at the input's end). The method byte picks one of the handled methods
// or, past them, a parameter.
//
// Nothing may crash or read past a message's data, and no file may appear
// outside the scenes folder; the sanitizers abort on the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <QDirIterator>

#include <memory>

namespace
{
using namespace nFileManagerFuzz;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cSceneManagerIntermediate> gIntermediate;

constexpr UWORD kMethods[] = {M_REPLY_OK, M_REPLY_FAIL, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265,
                              266,        267,          268, 269, 270, 271, 272};
constexpr size_t kNumberOfMethods = sizeof(kMethods) / sizeof(kMethods[0]);
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    // No surface here: the intermediate's links are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    QDir().mkpath(WorkFolder().filePath("Scenes"));
    cSyscallMessagesPollLocker pollLock;
    gStorage = std::make_unique<cNonVolatileStorageManager>(WorkFolder().filePath("SRAM"), 0x1000, false, true);
    gIntermediate = std::make_unique<cSceneManagerIntermediate>(*gStorage, nullptr, WorkFolder().filePath("Scenes"),
                                                                "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE pick = data[position];
        const UWORD method = pick < kNumberOfMethods
                                 ? kMethods[pick]
                                 : UWORD(PARAMETER_BASE + (pick - kNumberOfMethods) %
                                                              cSceneManagerIntermediate::kNumberOfParameters);
        const size_t length = std::min<size_t>(size_t(data[position + 1]) * 8, size - position - 2);
        Send(gIntermediate->GetHandle(), method, data + position + 2, length);
        position += 2 + length;
    }
    QDirIterator files(WorkFolder().path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        const QString file = files.next();
        // The storage file keeps the record of its block layout beside it.
        if (!file.contains("/Scenes/") && !file.endsWith("/SRAM") && !file.endsWith("/SRAM.layout"))
        {
            Fail("SceneManagerIntermediateMessagesFuzz", "a file appeared outside the scenes folder");
        }
    }
    return 0;
}
