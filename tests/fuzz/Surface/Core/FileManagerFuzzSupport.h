#pragma once

// Shared by the fuzz targets of the surface's file-backed managers: a message
// system delivered on the fuzzing thread, a work folder of its own, and the
// input as a file or as a message to a manager. The managers' writes reach
// the disk through the process's pending files: a file is written or read
// here only once those posted before are done.
#include "tests/Support/PendingFilesWritten.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace nFileManagerFuzz
{
using nFuzz::DeliverAll;
using nFuzz::Fail;

inline QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder;
    return folder;
}

inline void Initialise(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    if (!WorkFolder().isValid())
    {
        Fail("FileManagerFuzz", "no work folder");
    }
}

using nFuzz::Send;

inline QString WriteInput(const QString& relative, const uint8_t* data, size_t size)
{
    if (!PendingFilesWritten())
    {
        Fail("FileManagerFuzz", "the pending files are not written");
    }
    const QString path = WorkFolder().filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        Fail("FileManagerFuzz", "cannot write the input");
    }
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray ReadBack(const QString& path)
{
    if (!PendingFilesWritten())
    {
        Fail("FileManagerFuzz", "the pending files are not written");
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace nFileManagerFuzz
