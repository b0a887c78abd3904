// Arbitrary bytes as a show's "Custom1.dat" (first byte even) or as a layout
// message to the custom metering manager (first byte odd: the second byte
// picks one of its eight set methods), read as a recall and a client do.
//
// Every layout held fits the payload's one-byte counts, and packed and parsed
// again it comes back the same.
#include "Surface/Core/CustomMeteringManager.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <memory>

namespace
{
using namespace nFileManagerFuzz;
std::unique_ptr<cCustomMeteringManager> gManager;

bool Same(const cCustomMeteringManager::tLayout& a, const cCustomMeteringManager::tLayout& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (int row = 0; row < a.size(); ++row)
    {
        if (a[row].size() != b[row].size())
        {
            return false;
        }
        for (int key = 0; key < a[row].size(); ++key)
        {
            if ((a[row][key].mChannelStripType & 0xFF) != (b[row][key].mChannelStripType & 0xFF) ||
                a[row][key].mChannelStripTypeNumber != b[row][key].mChannelStripTypeNumber)
            {
                return false;
            }
        }
    }
    return true;
}

void Check()
{
    for (UBYTE index = 0; index < cCustomMeteringManager::kNumberOfLayouts; ++index)
    {
        const cCustomMeteringManager::tLayout& layout = gManager->GetLayout(index);
        if (!cCustomMeteringManager::Fits(layout))
        {
            Fail("CustomMeterLayoutFuzz", "a layout beyond the payload's counts is held");
        }
        cJVNetMessage packed;
        gManager->AddCustomeMetersToMessage(packed, index);
        cCustomMeteringManager::tLayout again;
        if (!cCustomMeteringManager::ParseLayout(packed, again) || !Same(layout, again))
        {
            Fail("CustomMeterLayoutFuzz", "a packed layout reads back differently");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    cSyscallMessagesPollLocker pollLock;
    gManager = std::make_unique<cCustomMeteringManager>(WorkFolder().filePath("CustomMetering"));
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
        WriteInput("show/Custom1.dat", data + 1, size - 1);
        gManager->LoadFromShowFile(QDir(WorkFolder().filePath("show")));
    }
    else
    {
        const UWORD method = (data[1] & 4) ? UWORD(4096 + data[1] % 4) : UWORD(256 + data[1] % 4);
        Send(gManager->GetHandle(), method, data + 2, size - 2);
    }
    Check();
    return 0;
}
