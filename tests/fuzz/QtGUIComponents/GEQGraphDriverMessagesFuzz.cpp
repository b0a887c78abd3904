// Arbitrary messages to the net objects of two graphic-EQ graph drivers (28 bands and one band),
// delivered through the registry as the engine's would be, with the GUI thread's queued work and
// the graph's timer after each; a response graph draws the first driver.
//
// Input: a sequence of records. Each starts with a selector byte (the driver, modulo two), then a
// method byte (0x1000 + the byte modulo four), a length byte n and n bytes of payload; a record cut
// short by the end of the input is sent with what there is.
//
// A band record changes only through a band message of at least 21 bytes naming a band below the
// driver's count, and then holds the message's words; the graph's curve stays finite.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"
#include "QtGUIComponents/qml/GEQNetObject.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("QtGUIComponentsGEQGraphDriverMessagesFuzz", what);
}

std::vector<cGEQDriver*> gDrivers;
cGEQGraphBackend* gGraph = nullptr;

std::vector<sGEQBandCoefficients> Snapshot(const cGEQDriver& driver)
{
    std::vector<sGEQBandCoefficients> bands;
    for (int band = 0; band < driver.GetNumberOfBands(); ++band)
    {
        bands.push_back(driver.GetBandData(UBYTE(band)));
    }
    return bands;
}

SLONG Word(const uint8_t* data, int offset)
{
    return SLONG(ULONG(data[offset]) << 24 | ULONG(data[offset + 1]) << 16 | ULONG(data[offset + 2]) << 8 |
                 ULONG(data[offset + 3]));
}

void Check(const cGEQDriver& driver, const std::vector<sGEQBandCoefficients>& before, UWORD method,
           const uint8_t* data, size_t length)
{
    const std::vector<sGEQBandCoefficients> after = Snapshot(driver);
    for (size_t band = 0; band < after.size(); ++band)
    {
        if (after[band] == before[band])
        {
            continue;
        }
        if (method != cGEQNetObject::kBandDataParameter || length < cGEQNetObject::kBandDataLength ||
            data[0] != band)
        {
            Fail("a band record changed without a band message for it");
        }
        const sGEQBandCoefficients sent{Word(data, 1), Word(data, 5), Word(data, 9), Word(data, 13),
                                        Word(data, 17)};
        if (after[band] != sent)
        {
            Fail("a band record does not hold the words sent");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gDrivers.push_back(new cGEQDriver("Fuzz GEQ Graph 28", 28, nullptr));
    gDrivers.push_back(new cGEQDriver("Fuzz GEQ Graph One", 1, nullptr));
    gGraph = new cGEQGraphBackend();
    gGraph->setWidth(64);
    gGraph->setHeight(54);
    gGraph->setDriver(gDrivers[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        cGEQDriver* const driver = gDrivers[data[position] % gDrivers.size()];
        const UWORD method = UWORD(0x1000 + data[position + 1] % 4);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const std::vector<sGEQBandCoefficients> before = Snapshot(*driver);
        nFuzz::Post(driver->GetNetObject()->GetHandle(), 77, method, data + position + 3, length, 3);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        Check(*driver, before, method, data + position + 3, length);
        for (double dB : gGraph->GetTotalResponse())
        {
            if (!std::isfinite(dB))
            {
                Fail("the curve holds a value that is not finite");
            }
        }
        position += 3 + length;
    }
    return 0;
}
