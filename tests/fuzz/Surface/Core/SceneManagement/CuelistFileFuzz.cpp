// Arbitrary bytes as a cue-list file in the scenes folder, read as the scene
// manager intermediate reads one, and as a name field.
//
// What is read holds only scenes up to 500 and empty slots; writing it and
// reading that back gives the same list; a name never leads out of the
// folder.
#include "JVNet/Core/MethodNumbers.h"
#include "Surface/Core/SceneManagement/CuelistFiles.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <atomic>
#include <memory>

using namespace nFileManagerFuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const cCuelistFolder folder(WorkFolder().filePath("Scenes"));
    const QString path = WriteInput("Scenes/Cuelist.dat", data, size);
    nCuelist::tList list;
    if (folder.Read(path, list) != cCuelistFolder::READ)
    {
        Fail("CuelistFileFuzz", "the file written was not read");
    }
    for (UWORD entry : list)
    {
        if (entry > nCuelist::kLargestEntry && entry != nCuelist::kEmpty)
        {
            Fail("CuelistFileFuzz", "an entry beyond the scenes was kept");
        }
    }
    auto written = std::make_shared<std::atomic<bool>>(false);
    folder.Write(path, list, [written](bool done) { written->store(done); });
    nCuelist::tList again;
    // Read back at once, from the write still on its way, and once it is on the disk.
    folder.Read(path, again);
    if (nCuelist::FromFileBytes(nCuelist::ToFileBytes(list)) != again)
    {
        Fail("CuelistFileFuzz", "the list about to be written does not read back");
    }
    if (!PendingFilesWritten() || !written->load())
    {
        Fail("CuelistFileFuzz", "the list could not be written");
    }
    folder.Read(path, again);
    if (nCuelist::FromFileBytes(nCuelist::ToFileBytes(list)) != again)
    {
        Fail("CuelistFileFuzz", "the list written does not read back");
    }
    QByteArray name;
    if (nCuelist::NameFromField(data, int(size), name) && nCuelist::IsAcceptableName(name))
    {
        // A name may still be refused by where it resolves to (":x" is no file name at all).
        const QString named = folder.NamedPath(name);
        if (!named.isEmpty() && QFileInfo(named).absolutePath() != QDir(folder.GetFolder()).absolutePath())
        {
            Fail("CuelistFileFuzz", "an accepted name leads out of the folder");
        }
    }
    return 0;
}
