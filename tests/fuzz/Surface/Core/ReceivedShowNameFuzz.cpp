// Arbitrary bytes as the first file-transfer message of a show arriving from
// another unit: the name its header carries and the show it would be listed
// as, read as the show file manager reads them before anything is written.
//
// A name taken is a bare ".tar.gz" file name whose show name is plain, fits a
// show key and gives a path directly inside the user show folder. A
// difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/ShowManagement/ShowKey.h"
#include "Surface/Core/ShowManagement/ShowTransferNames.h"
#include "tests/Support/SilentEventLogger.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "ReceivedShowNameFuzz: %s\n", what);
    abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    const UWORD length = UWORD(std::min<size_t>(size, 0xFFFF));
    const QString fileName = FileNameInFirstTransferMessage(data, length);
    const QString showName = ReceivedShowName(fileName);
    if (showName.isEmpty())
    {
        return 0;
    }
    if (fileName != showName + ".tar.gz")
    {
        Fail("the show name is not the file name without its suffix");
    }
    if (showName.startsWith('.') || showName.contains('/') || showName.contains('\\') || showName.contains(QChar(0)))
    {
        Fail("a show name that could name another place was taken");
    }
    if (showName.toLocal8Bit().size() >= sShowKey::kNameFieldLength)
    {
        Fail("a show name that its key would cut was taken");
    }
    const QString path = GetShowFilePath(SHOW_LOCATION_USER, showName);
    const QString folder = GetShowDirectory(SHOW_LOCATION_USER);
    if (path.isEmpty() || QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(folder))
    {
        Fail("a taken name gives no path directly in the user show folder");
    }
    return 0;
}
