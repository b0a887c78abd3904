#include "Surface/Core/SceneManagement/CuelistFiles.h"

#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace nCuelist
{
tList EmptyList()
{
    tList list;
    list.fill(kEmpty);
    return list;
}

QByteArray ToFileBytes(const tList& list)
{
    QByteArray bytes(1, char(CUELIST_FILE_VERSION_1));
    for (UWORD entry : list)
    {
        if (entry != kEmpty)
        {
            bytes.append(char(entry & 0xFF));
            bytes.append(char(entry >> 8));
        }
    }
    return bytes;
}

tList FromFileBytes(const QByteArray& bytes)
{
    tList list = EmptyList();
    int slot = 0;
    for (int offset = 1; offset + 1 < bytes.size() && slot < kLength; offset += 2)
    {
        const UWORD entry = UWORD(UBYTE(bytes[offset]) | (UBYTE(bytes[offset + 1]) << 8));
        if (entry <= kLargestEntry)
        {
            list[size_t(slot++)] = entry;
        }
    }
    return list;
}

QByteArray ToWireBytes(const tList& list)
{
    QByteArray bytes;
    bytes.reserve(kListBytes);
    for (UWORD entry : list)
    {
        bytes.append(char(entry >> 8));
        bytes.append(char(entry & 0xFF));
    }
    return bytes;
}

tList FromWireBytes(const UBYTE* data)
{
    tList list;
    for (int slot = 0; slot < kLength; ++slot)
    {
        list[size_t(slot)] = UWORD((data[2 * slot] << 8) | data[2 * slot + 1]);
    }
    return list;
}

QByteArray NameField(const QByteArray& name)
{
    QByteArray field = name.left(kNameMaximum);
    field.append(QByteArray(kNameField - field.size(), '\0'));
    return field;
}

bool NameFromField(const UBYTE* data, int length, QByteArray& name)
{
    const int limit = length < kNameField ? length : kNameField;
    for (int i = 0; i < limit; ++i)
    {
        if (data[i] == 0)
        {
            name = QByteArray(reinterpret_cast<const char*>(data), i);
            return true;
        }
    }
    return false;
}

bool IsAcceptableName(const QByteArray& name, const char** why)
{
    const char* reason = nullptr;
    if (name.isEmpty())
    {
        reason = "empty";
    }
    else if (name.size() > kNameMaximum)
    {
        reason = "longer than 20 bytes";
    }
    else if (name.contains('/') || name.contains('\\'))
    {
        reason = "holds a path separator";
    }
    else if (name.contains(".."))
    {
        reason = "holds \"..\"";
    }
    else if (name.startsWith('.'))
    {
        reason = "begins with '.'";
    }
    else if (QString::fromLocal8Bit(name).toLocal8Bit() != name)
    {
        reason = "is not text of the local encoding";
    }
    else
    {
        for (char c : name)
        {
            if (UBYTE(c) < 0x20 || UBYTE(c) == 0x7F)
            {
                reason = "holds a control character";
                break;
            }
        }
    }
    if (why != nullptr)
    {
        *why = reason;
    }
    return reason == nullptr;
}
} // namespace nCuelist

QString cCuelistFolder::WorkingPath() const
{
    return QDir(mFolder).filePath(nCuelist::kWorkingFile);
}

QString cCuelistFolder::NamedPath(const QByteArray& name) const
{
    const char* why = nullptr;
    if (!nCuelist::IsAcceptableName(name, &why))
    {
        DEBUG_ERR_TRACE("Cue list name refused: %s", why);
        return QString();
    }
    const QString folder = QDir::cleanPath(QDir(mFolder).absolutePath());
    const QString path =
        QDir::cleanPath(QDir(folder).absoluteFilePath(QString::fromLocal8Bit(name) + nCuelist::CuelistExtension));
    if (QFileInfo(path).absolutePath() != folder)
    {
        DEBUG_ERR_TRACE("Cue list name refused: it lies outside the scenes folder");
        return QString();
    }
    return path;
}

cCuelistFolder::eRead cCuelistFolder::Read(const QString& path, nCuelist::tList& list) const
{
    list = nCuelist::EmptyList();
    QFile file(path);
    if (!file.exists())
    {
        return MISSING;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return UNREADABLE;
    }
    // A list file is at most 1001 bytes; more is never read.
    list = nCuelist::FromFileBytes(file.read(1 + nCuelist::kListBytes));
    return READ;
}

bool cCuelistFolder::Write(const QString& path, const nCuelist::tList& list) const
{
    if (!QDir().mkpath(mFolder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qPrintable(mFolder));
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = nCuelist::ToFileBytes(list);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return false;
    }
    SyncFS();
    return true;
}

bool cCuelistFolder::Remove(const QString& path) const
{
    QFile file(path);
    if (file.exists() && !file.remove())
    {
        DEBUG_ERR_TRACE("Unable to delete file %s", qPrintable(path));
        return false;
    }
    return true;
}

QList<QByteArray> cCuelistFolder::Names() const
{
    QList<QByteArray> names;
    const QStringList files =
        QDir(mFolder).entryList(QStringList{nCuelist::CUE_FILE_FILTER}, QDir::Files, QDir::Unsorted);
    for (const QString& file : files)
    {
        const QByteArray name = file.left(file.size() - nCuelist::CUE_FILE_EXTENSION_LENGTH).toLocal8Bit();
        if (nCuelist::IsAcceptableName(name))
        {
            names.append(name);
        }
    }
    return names;
}
