// A factory shows' or libraries' version file as the firmware-version report reads it.
//
// Input: the file's bytes.
//
// No input may crash, and the text is one line: no line break, NUL or undecodable character, no
// white space at either end or twice in a row.
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QString& text)
{
    fprintf(stderr, "VersionFileFuzz: %s in \"%s\"\n", what, qPrintable(text));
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
    QBuffer buffer;
    buffer.setData(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return 0;
    }
    const QString text = cUIFirmwareVersions::ReadVersionLine(buffer);
    if (text != text.simplified())
    {
        Fail("white space not simplified", text);
    }
    if (text.contains(QChar(0)) || text.contains(QChar(QChar::ReplacementCharacter)))
    {
        Fail("NUL or undecodable character kept", text);
    }
    return 0;
}
