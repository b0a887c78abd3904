// Arbitrary messages to the touch screen's "Chromatic Meter Manager", linked
// by the system builder to a real "Chromatic Meter Settings" on storage in a
// temporary folder, with the GUI thread's queued work between them.
//
// Input: a sequence of records: a source byte (odd: the linked settings
// object, even: an object no link listed), a method byte (0x1000 + the byte
// modulo 8, so most go to the three tables and the rest to the default entry
// point), a length byte n and n bytes of payload; a record cut short by the
// end of the input is sent with what there is.
//
// A table from another object, or not of its full size, must change nothing;
// a full threshold table from the settings object must become the manager's
// thresholds. The sanitizers watch the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Surface/Core/ChromaticMeterSettings.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
QTemporaryDir* gFolder = nullptr;
cNonVolatileStorageManager* gStorage = nullptr;
cChromaticMeterSettings* gSettings = nullptr;
cChromaticMeterManagerBackend* gManager = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("ChromaticMeterManagerFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = new cNonVolatileStorageManager(gFolder->filePath("SurfaceNV.dat"), 0x1000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gSettings = new cChromaticMeterSettings(cChromaticMeterSettings::kName, *gStorage);
        gManager = new cChromaticMeterManagerBackend("", nullptr);
    }
    nFuzz::SettleLinks(200);
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool linked = (data[position] & 1) != 0;
        const UWORD method = UWORD(0x1000 + data[position + 1] % 8);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        const QVariantList before = gManager->GetMeterThresholds();
        const QStringList coloursBefore = gManager->GetMeterColors();
        nFuzz::Post(gManager->GetHandle(), linked ? gSettings->GetHandle() : UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        const bool table = method <= cChromaticMeterManagerBackend::M_PROFILES;
        const bool whole =
            table && length == cChromaticMeterManagerBackend::kTableLengths[method - cChromaticMeterManagerBackend::M_THRESHOLDS];
        if ((!linked || !whole) && (gManager->GetMeterThresholds() != before || gManager->GetMeterColors() != coloursBefore))
        {
            Fail("a table from another object, or not of its size, was taken");
        }
        if (linked && whole && method == cChromaticMeterManagerBackend::M_THRESHOLDS)
        {
            for (int band = 0; band < 6; ++band)
            {
                const int word = payload[2 * band] << 8 | payload[2 * band + 1];
                if (gManager->GetMeterThresholds().value(band).toInt() != word)
                {
                    Fail("a whole threshold table from the settings object was not taken");
                }
            }
        }
        position += 3 + length;
    }
    return 0;
}
