// Arbitrary text as the files of the show components that keep linked
// parameters, read as a recall reads them: the AMM PAFL source point, an
// input-flags file (preamp option, processing ordering), virtual sound check,
// talkback, PAFL settings and gain tracking.
//
// Input: one selector byte (its value modulo 6 picks the file), then the text.
//
// A file that is refused leaves the values as they were; PAFL settings that
// are read write back as a line that reads the same again. A difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/ShowManagement/AMMPAFLSourcePointArchiverRestorer.h"
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/InputFlagsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PAFLSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/TalkbackArchiverRestorer.h"
#include "Surface/Core/ShowManagement/VirtualSoundCheckArchiverRestorer.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
using cPAFL = cPAFLSettingsArchiverRestorer;

void Fail(const char* what)
{
    fprintf(stderr, "LinkedArchiverFilesFuzz: %s\n", what);
    abort();
}

void ReadPAFL(QTextStream& stream)
{
    cPAFL::sValues values;
    values.mPAFLNumber = 0xA5;
    const QString untouched = cPAFL::SettingsLine(values);
    if (cPAFL::ReadFile(stream, values) != cPAFL::READ_OK)
    {
        if (cPAFL::SettingsLine(values) != untouched)
        {
            Fail("refused PAFL settings changed the values");
        }
        return;
    }
    const QString line = cPAFL::SettingsLine(values);
    if (line.count(',') != cPAFL::kNumberOfFields)
    {
        Fail("PAFL settings write a line of another length");
    }
    QString again = "1\n" + line + "\n";
    QTextStream second(&again);
    cPAFL::sValues reread;
    if (cPAFL::ReadFile(second, reread) != cPAFL::READ_OK || cPAFL::SettingsLine(reread) != line)
    {
        Fail("written PAFL settings read back differently");
    }
}

void ReadTalkback(QTextStream& stream)
{
    cTalkbackArchiverRestorer::sValues values;
    values.mGain = 0x1234;
    if (!cTalkbackArchiverRestorer::ReadFile(stream, values) && values.mGain != 0x1234)
    {
        Fail("a refused talkback file changed the values");
    }
}

void ReadGainTracking(QTextStream& stream)
{
    cGainTrackingArchiverRestorer::tInputFlags inputs{};
    cGainTrackingArchiverRestorer::tMixFlags mixes{};
    cGainTrackingArchiverRestorer::ReadFile(stream, inputs, mixes);
}

void Read(int selector, QTextStream& stream)
{
    switch (selector)
    {
    case 0:
    {
        UBYTE point = 0;
        cAMMPAFLSourcePointArchiverRestorer::ReadFile(stream, point);
        return;
    }
    case 1:
    {
        cInputFlagsArchiverRestorer::tFlags flags{};
        cInputFlagsArchiverRestorer::ReadFile(stream, "Invalid Version", flags);
        return;
    }
    case 2:
    {
        SLONG mode = 0;
        cVirtualSoundCheckArchiverRestorer::ReadFile(stream, mode);
        return;
    }
    case 3:
        ReadTalkback(stream);
        return;
    case 4:
        ReadPAFL(stream);
        return;
    default:
        ReadGainTracking(stream);
        return;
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
    QByteArray text(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QTextStream stream(&text, QIODevice::ReadOnly);
    Read(data[0] % 6, stream);
    return 0;
}
