// Arbitrary bytes as a configuration CSV file to import, then the rows it gave
// written back out.
//
// Every row must carry a status from 0 to 16 and a summary; there are never
// more rows than lines; every written line must have exactly 28 fields. A
// difference aborts; the sanitizers watch the rest.
#include "Common/CSVImport/CSVDataLines.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "ConfigCSVFileFuzz: %s\n", what);
    abort();
}

QTemporaryDir* gFolder = nullptr;
cImportDataManager* gManager = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    InitialiseSyscall();
    gFolder = new QTemporaryDir();
    SyscallMessagesPollLock();
    gManager = new cImportDataManager(cImportDataManager::kName);
    SyscallMessagesPollUnLock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = gFolder->filePath(QStringLiteral("in.csv"));
    const QString out = gFolder->filePath(QStringLiteral("out.csv"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        {
            Fail("cannot write the input file");
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    gManager->Reset();
    cConfigCSVFile csv(nullptr, in, gManager, true);
    const int lines = QByteArray(reinterpret_cast<const char*>(data), int(size)).count('\n') + 1;
    QList<const cCSVDataLineBase*> rows;
    for (int row = 0; row < csv.GetParsedData()->size(); ++row)
    {
        const cCSVDataLineBase* line = csv.GetParsedData()->at(row);
        if (line->GetStatus() < 0 || line->GetStatus() > nCSVImportDefines::PREAMP_DATA_OVERWRITTEN)
        {
            Fail("status out of range");
        }
        if (line->summary().isEmpty())
        {
            Fail("empty summary");
        }
        rows << line;
    }
    if (rows.size() > lines)
    {
        Fail("more rows than lines");
    }
    if (!cConfigCSVFile::WriteLines(out, rows))
    {
        Fail("cannot write the rows");
    }
    QFile written(out);
    if (!written.open(QIODevice::ReadOnly))
    {
        Fail("cannot read the rows back");
    }
    while (!written.atEnd())
    {
        if (written.readLine().count(',') != 27)
        {
            Fail("a written line without 28 fields");
        }
    }
    return 0;
}
