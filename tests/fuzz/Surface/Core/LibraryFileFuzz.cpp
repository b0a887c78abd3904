// Arbitrary bytes as the user library file (first byte even) or as a message
// to the library file manager (first byte odd: the second byte picks one of
// its methods), read as a start-up and a client do.
//
// No two libraries of a location share a key, and the file written from the
// list reads back as the same libraries.
#include "Surface/Core/LibraryFileManager.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <memory>

namespace
{
using namespace nFileManagerFuzz;
std::unique_ptr<cLibraryFileManager> gManager;
constexpr UWORD kMethods[] = {256,  257,  258,  4096, 4097, 4098, 4099, 4101,
                              4102, 4103, 4104, 4105, 4108, 4110, 4107, 4109};

QString UserFile()
{
    return WorkFolder().filePath("User/Library.dat");
}

void Check()
{
    const QList<cLibraryData*>& list = *gManager->GetLibrariesList(nLibrary::LOCAL_LIBRARIES);
    for (int a = 0; a < list.size(); ++a)
    {
        for (int b = a + 1; b < list.size(); ++b)
        {
            if (list[a]->GetKey() == list[b]->GetKey())
            {
                Fail("LibraryFileFuzz", "two libraries share a key");
            }
        }
    }
    QList<cLibraryData> before;
    for (const cLibraryData* library : list)
    {
        before.append(*library);
    }
    gManager->UpdateLibraryFile(nLibrary::LOCAL_LIBRARIES);
    gManager->RemoveLibrariesByLocation(nLibrary::LOCAL_LIBRARIES);
    QFile file(UserFile());
    gManager->ValidateVersionString(&file, nLibrary::LOCAL_LIBRARIES);
    if (list.size() != before.size())
    {
        Fail("LibraryFileFuzz", "the written file reads back a different number of libraries");
    }
    for (int index = 0; index < list.size(); ++index)
    {
        if (*list[index] != before[index])
        {
            Fail("LibraryFileFuzz", "a written library reads back differently");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    cSyscallMessagesPollLocker pollLock;
    gManager = std::make_unique<cLibraryFileManager>(sLibraryFileLocations{
        WorkFolder().filePath("Factory/Library.dat"), UserFile(), [] { return WorkFolder().filePath("Drive/"); }});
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
        WriteInput("User/Library.dat", data + 1, size - 1);
        gManager->RemoveLibrariesByLocation(nLibrary::LOCAL_LIBRARIES);
        QFile file(UserFile());
        gManager->ValidateVersionString(&file, nLibrary::LOCAL_LIBRARIES);
    }
    else
    {
        Send(gManager->GetHandle(), kMethods[data[1] % 16], data + 2, size - 2);
    }
    Check();
    return 0;
}
