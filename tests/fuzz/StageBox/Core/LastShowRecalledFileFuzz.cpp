// Arbitrary bytes as the last-show-recalled file of the data folder, read as
// the engine box reads it when it starts.
//
// Input: the whole file.
//
// The name read holds no line end. Written back and read again, as a restart
// after a recall of that show would, it comes back the same. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/LastShowRecalledManager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "LastShowRecalledFileFuzz: %s\n", what);
    abort();
}

QTemporaryDir* gFolder = nullptr;

QString ReadBack(const QString& path)
{
    cLastShowRecalledManager manager(path);
    return manager.GetLastShowRecalled();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QStandardPaths::setTestModeEnabled(true);
    gFolder = new QTemporaryDir();
    if (!QDir().mkpath(gFolder->filePath("Data")))
    {
        Fail("cannot make the data folder");
    }
    InitialiseSyscall();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = gFolder->filePath("Data/StageBoxLastShowRecalled.dat");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        {
            Fail("cannot write the input");
        }
    }
    cLastShowRecalledManager manager(path);
    const QString name = manager.GetLastShowRecalled();
    if (name.contains(QLatin1Char('\n')))
    {
        Fail("a line end in the name");
    }
    if (name.isEmpty())
    {
        return 0;
    }
    manager.WriteLastShowRecalled(name);
    if (ReadBack(path) != name)
    {
        Fail("the name written does not come back");
    }
    return 0;
}
