// Arbitrary bytes as a show's "ChannelQuickName.dat" (first byte even) or as
// a message to the quick name manager (first byte odd: the second byte picks
// 256 or one of the 15 name methods), read as a recall and a client do.
//
// The names never hold a control character, and the live file always holds
// the version line and one line a name that reads back as the same names.
#include "Surface/Core/QuickNameManager.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <QTextStream>

#include <memory>

namespace
{
using namespace nFileManagerFuzz;
std::unique_ptr<cQuickNameManager> gManager;

void Check()
{
    for (const QString& name : gManager->GetNames())
    {
        if (cQuickNameManager::CleanName(name) != name)
        {
            Fail("QuickNameFileFuzz", "a stored name holds a control character");
        }
    }
    QByteArray text = ReadBack(QDir(gManager->GetFolder()).filePath(cQuickNameManager::kFileName));
    QTextStream stream(&text, QIODevice::ReadOnly);
    if (stream.readLine() != "1")
    {
        Fail("QuickNameFileFuzz", "the live file lost its version line");
    }
    for (const QString& name : gManager->GetNames())
    {
        if (stream.readLine() != name)
        {
            Fail("QuickNameFileFuzz", "the live file does not hold the names");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    cSyscallMessagesPollLocker pollLock;
    gManager = std::make_unique<cQuickNameManager>(WorkFolder().filePath("QuickName"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    if ((data[0] & 1) == 0)
    {
        WriteInput("show/ChannelQuickName.dat", data + 1, size - 1);
        gManager->LoadFromShowFile(QDir(WorkFolder().filePath("show")));
    }
    else
    {
        const UWORD method = data[1] % 16 == 15 ? UWORD(256) : UWORD(4096 + data[1] % 16);
        Send(gManager->GetHandle(), method, data + 2, size - 2);
    }
    Check();
    return 0;
}
