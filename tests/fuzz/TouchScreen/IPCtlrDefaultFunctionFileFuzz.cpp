// A controller quick set-up default-function file as the controller UI manager reads it.
//
// Input: the file's bytes, written to a file of a fresh temporary folder, then read as a key
// function file (0 to 37, restored to 2) and as a shift function file (0 to 1, restored to 1).
//
// No input may crash; the value read is always in range; a file put back in range holds the
// restored value as a decimal number afterwards, and any other file is left as it was. The number
// the reader takes is the one its first line holds.
#include "Common/TouchScreen/UIManagers/IPCtlrDefaultFunctionFile.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QByteArray& input)
{
    fprintf(stderr, "IPCtlrDefaultFunctionFileFuzz: %s for \"%s\"\n", what, input.toHex(' ').constData());
    abort();
}

QTemporaryDir* gFolder = nullptr;

QString Path()
{
    return gFolder->filePath(QStringLiteral("IPControllerDefault.dat"));
}

void Check(const nIPCtlrDefaultFunctionFile::sFile& file, const QByteArray& input)
{
    QFile output(Path());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(input) != input.size())
    {
        return;
    }
    output.close();
    int parsed = 0;
    const bool number = nIPCtlrDefaultFunctionFile::Parse(input, parsed);
    int value = file.mRestored;
    if (!nIPCtlrDefaultFunctionFile::Read(file, value))
    {
        Fail("an existing file could not be read", input);
    }
    if (!nIPCtlrDefaultFunctionFile::InRange(file, value))
    {
        Fail("a value out of range was kept", input);
    }
    QFile after(Path());
    if (!after.open(QIODevice::ReadOnly))
    {
        Fail("the file went", input);
    }
    const QByteArray held = after.readAll();
    const bool repaired = number && !nIPCtlrDefaultFunctionFile::InRange(file, parsed);
    if (repaired && (value != file.mRestored || held != QByteArray::number(file.mRestored)))
    {
        Fail("an out-of-range number was not put back", input);
    }
    if (!repaired && (held != input || value != (number ? parsed : 0)))
    {
        Fail("a file in range was changed or misread", input);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    static QTemporaryDir folder;
    gFolder = &folder;
    return folder.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const nIPCtlrDefaultFunctionFile::sFile key = {&Path, 37, 2, "Unknown Soft Function Type", "cannot open"};
    const nIPCtlrDefaultFunctionFile::sFile shift = {&Path, 1, 1, "Unknown CC Shift Function Type", "cannot open"};
    Check(key, input);
    Check(shift, input);
    return 0;
}
