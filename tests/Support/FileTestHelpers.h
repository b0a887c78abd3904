#pragma once

// Shared by the file-transfer tests, in one process and between two: contents
// to send, files written from them, and checksums to compare what arrived.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The SHA-256 of a file's bytes, or an empty array when it cannot be read.
inline QByteArray Checksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return QByteArray();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// size bytes that are the same for the same seed.
inline QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
    {
        bytes[i] = char(generator.bounded(256));
    }
    return bytes;
}

// Writes content as the file name in folder, replacing any; its path.
inline QString WriteFile(const QString& folder, const QString& name, const QByteArray& content)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(content), content.size()) << path.toStdString();
    return path;
}

// Every file in folder, hidden ones (a partial file under any name) included.
inline QStringList FileEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A fresh folder to send from and one to receive into, for a test fixture to derive from.
class cSourceAndTargetFolders
{
protected:
    bool FoldersAreValid() const { return mSourceFolder.isValid() && mTargetFolder.isValid(); }

    QString WriteSource(const QString& name, const QByteArray& content)
    {
        return WriteFile(mSourceFolder.path(), name, content);
    }
    QString TargetPath(const QString& name) const { return QDir(mTargetFolder.path()).filePath(name); }
    QStringList TargetEntries() const { return FileEntries(mTargetFolder.path()); }

    QTemporaryDir mSourceFolder;
    QTemporaryDir mTargetFolder;
};
