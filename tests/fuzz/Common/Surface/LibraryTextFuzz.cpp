// The library text readers, the version 2 block and the legacy version 1
// block, fed arbitrary text.
//
// Input: byte 0 chooses the reader in its low bit (0: the block, 1: the
// legacy block); the rest is the text.
//
// Whatever is read, the library keeps one slot per object of its type; a
// block that passed its header writes back and reads again to an equal
// library. A difference aborts; the sanitizers watch the rest.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "LibraryTextFuzz: %s\n", what);
    abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QTextStream stream(&text);
    cLibraryData library(sLibraryKey(QStringLiteral("start"), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE));
    if ((data[0] & 1) == 0)
    {
        stream >> library;
    }
    else
    {
        library.ConvertLegacyV1Library(stream);
    }
    if (library.GetDataSize() != sLibraryKey::GetLibraryObjects(library.GetKey().mType).size())
    {
        Fail("the slots do not follow the type");
    }
    // Names with line ends cannot travel as one line; everything else must come back as it was.
    if (library.GetKey().mName.contains(QLatin1Char('\n')) || library.GetKey().mName.contains(QLatin1Char('\r')))
    {
        return 0;
    }
    QString written;
    QTextStream out(&written);
    out << library;
    out.flush();
    cLibraryData back(sLibraryKey(QStringLiteral("other"), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_COMP));
    QTextStream in(&written);
    in >> back;
    if (!(back == library))
    {
        Fail("a library read does not write back to itself");
    }
    cJVNetMessage message;
    library.PutLibraryInMessage(message, 0x1000);
    return 0;
}
