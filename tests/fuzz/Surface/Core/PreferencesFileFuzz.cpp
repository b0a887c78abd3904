// Arbitrary bytes as a show's "Preferences.dat" (first byte even) or as a
// message to the preferences manager (first byte odd: the second byte picks
// one of its 23 methods), read as a recall and a client do.
//
// Whatever was read, the live file written afterwards reads back as the same
// values, and reading it changes nothing.
#include "Surface/Core/PreferencesManager.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <QTextStream>

#include <array>
#include <memory>

namespace
{
using namespace nFileManagerFuzz;
std::unique_ptr<cPreferencesManager> gManager;

std::array<int, cPreferencesManager::kNumberOfBooleans + 1> Values()
{
    std::array<int, cPreferencesManager::kNumberOfBooleans + 1> values{};
    for (int index = 0; index < cPreferencesManager::kNumberOfBooleans; ++index)
    {
        values[size_t(index)] = gManager->GetBoolean(index) ? 1 : 0;
    }
    values.back() = gManager->GetSortMode();
    return values;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    cSyscallMessagesPollLocker pollLock;
    gManager = std::make_unique<cPreferencesManager>(WorkFolder().filePath("Preferences/Preferences.dat"));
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
        QByteArray text(reinterpret_cast<const char*>(data + 1), int(size - 1));
        QTextStream stream(&text, QIODevice::ReadOnly);
        gManager->LoadFromShowFile(stream);
    }
    else
    {
        Send(gManager->GetHandle(), UWORD(4096 + data[1] % cPreferencesManager::kNumberOfParameters), data + 2,
             size - 2);
    }
    gManager->WriteFile();
    const auto before = Values();
    QByteArray written = ReadBack(gManager->GetFilePath());
    QTextStream stream(&written, QIODevice::ReadOnly);
    gManager->ReadFile(stream);
    if (Values() != before)
    {
        Fail("PreferencesFileFuzz", "the written file reads back differently");
    }
    return 0;
}
