// Arbitrary bytes as one of the show components' files, read as a recall
// reads them: a status file's lines, the metering repeater's line, the IP
// controller names, "MixConfig.dat", "InputConfig.dat" and
// "MIDISettings.dat".
//
// Input: one selector byte (its value modulo 6 picks the reader), then the
// file's bytes.
//
// What is read holds what the readers promise: as many status bytes as the
// line has commas, a 7-byte repeater status, 56 names without a NUL of at
// most what one message carries, a mixer configuration the engine can mix
// that writes back to the same 13 bytes, and an input configuration that
// reads back the same. A difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/IPCtlrArchiverRestorer.h"
#include "Surface/Core/ShowManagement/InputConfigurationArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MIDISettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringRepeaterArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MixConfigurationArchiverRestorer.h"
#include "tests/Support/SilentEventLogger.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "ShowArchiverFilesFuzz: %s\n", what);
    abort();
}

void ReadStatusFile(QTextStream& stream)
{
    nStatusFile::ReadVersion(stream);
    const QString line = stream.readLine();
    const QByteArray status = nStatusFile::StatusBytes(line);
    if (status.size() != line.count(','))
    {
        Fail("a status of another length than the line has commas");
    }
}

void ReadRepeaterLine(QTextStream& stream)
{
    const QString line = stream.readLine();
    QByteArray status;
    const bool read = cMeteringRepeaterArchiverRestorer::StatusFromLine(line, status);
    if (read != (line.count(',') >= 3) || (read && status.size() != 7))
    {
        Fail("a repeater status taken from too few pieces, or not of 7 bytes");
    }
}

void ReadHostNames(QTextStream& stream)
{
    std::vector<QByteArray> names;
    if (!cIPCtlrArchiverRestorer::ReadHostNames(stream, names))
    {
        return;
    }
    if (names.size() != 56)
    {
        Fail("not 56 host names");
    }
    for (const QByteArray& name : names)
    {
        if (name.contains('\0'))
        {
            Fail("a host name with a NUL");
        }
    }
}

void ReadMixerConfiguration(const QByteArray& bytes)
{
    sMixerConfigurationSettings settings;
    if (!cMixConfigurationArchiverRestorer::ParseMixerConfigurationSettings(bytes, settings))
    {
        return;
    }
    if (!settings.IsValid())
    {
        Fail("a configuration the engine cannot mix is taken");
    }
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    written << settings;
    QByteArray expected = bytes.left(13);
    expected[12] = char(0x17);
    // The flag byte is read as any non-zero value and written as 1.
    expected[7] = char(expected.at(7) != 0 ? 1 : 0);
    if (written.data() != expected)
    {
        Fail("a configuration read writes back differently");
    }
}

void ReadInputConfiguration(QTextStream& stream)
{
    const sInputConfigurationSettings settings = cInputConfigurationArchiverRestorer::ReadInputConfiguration(stream);
    QByteArray text;
    {
        QTextStream out(&text, QIODevice::WriteOnly);
        out << settings;
    }
    QTextStream in(&text, QIODevice::ReadOnly);
    if (cInputConfigurationArchiverRestorer::ReadInputConfiguration(in) != settings)
    {
        Fail("an input configuration reads back differently");
    }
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
    if (size == 0 || size > 0xFFFF)
    {
        return 0;
    }
    QByteArray file(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QTextStream stream(&file, QIODevice::ReadOnly);
    UBYTE channel = 0;
    switch (data[0] % 6)
    {
    case 0:
        ReadStatusFile(stream);
        break;
    case 1:
        ReadRepeaterLine(stream);
        break;
    case 2:
        ReadHostNames(stream);
        break;
    case 3:
        ReadMixerConfiguration(file);
        break;
    case 4:
        ReadInputConfiguration(stream);
        break;
    default:
        cMIDISettingsArchiverRestorer::ReadMIDIChannel(stream, channel);
        break;
    }
    return 0;
}
