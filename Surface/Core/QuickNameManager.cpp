/*
 * Keeps the quick names in memory, mirrors them to a file and tells net subscribers of changes. A
 * name can come from the live file, a show's copy or a client message, and each route ends in
 * StoreName, which cleans it. Client changes are then posted to the file as a whole list. Outgoing
 * names are built in one shared message, mOutgoing, so its length and addresses have to be set
 * afresh before each send.
 */
#include "Surface/Core/QuickNameManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/VersionedTextFile.h"

#include <QFile>
#include <QTextStream>

namespace
{
// The text from offset up to its NUL or the end of the data, as 8-bit text.
QString NameAt(const cJVNetMessage& message, UWORD offset)
{
    // The length bounds the scan, so the text needs no closing NUL. For the bytes 0, 3, 'A', 'B',
    // 0 and offset 2, the scan stops at 4 and gives "AB".
    const UBYTE* data = message.GetDataBuffer();
    UWORD end = offset;
    while (end < message.GetLength() && data[end] != 0)
    {
        ++end;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(data) + offset, end - offset);
}
} // namespace

cQuickNameManager::cQuickNameManager() : cQuickNameManager(cFileLocations::QuickNameDirectory())
{
}

cQuickNameManager::cQuickNameManager(QString folder)
    : cNetObject(kName, kNumberOfNames), mFolder(std::move(folder))
{
    // All entries must exist before the file is read: TakeFile and StoreName index the list
    // directly, and a missing file is written from it as empty lines.
    for (UWORD index = 0; index < kNumberOfNames; ++index)
    {
        mNames.append(QString());
    }
    // A missing folder is made with the file, by the file worker.
    QFile* const file = GetFile(CHANNEL_QUICK_NAMES, mFolder);
    // Only the path is taken from the QFile, which is not opened here; the object still has to be
    // deleted by this caller.
    ReadFile(CHANNEL_QUICK_NAMES, file);
    delete file;
}

cQuickNameManager::~cQuickNameManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

QString cQuickNameManager::CleanName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar character : name)
    {
        // This category also covers tab and the codes 0x7F to 0x9F, so "A<tab>B" is kept as "AB".
        // Spaces stay.
        if (character.category() != QChar::Other_Control)
        {
            clean.append(character);
        }
    }
    return clean;
}

void cQuickNameManager::PutWireName(cJVNetMessage& message, const QString& name)
{
    // Latin-1 has one byte a character, so the cut falls between characters. The kept name may be
    // longer than the sent one: "Lead Vocal" travels as "Lead Voc".
    const QByteArray bytes = name.toLatin1().left(kWireNameLength);
    // The message is reused, so without this the name would be appended to the previous one.
    message.SetLength(0);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
    message.AppendDataBufferUBYTE(0);
}

// ---------------------------------------------------------------- files

QFile* cQuickNameManager::GetFile(eQuickNameType kind, const QString& folder) const
{
    if (kind != CHANNEL_QUICK_NAMES)
    {
        DEBUG_ERR_TRACE("Unknown Quick Name type");
        return nullptr;
    }
    return new QFile(QDir(folder).filePath(kFileName));
}

void cQuickNameManager::ReadFile(eQuickNameType kind, QFile* file)
{
    if (file == nullptr || kind != CHANNEL_QUICK_NAMES)
    {
        return;
    }
    QStringList lines;
    const nVersionedTextFile::eReadResult result =
        nVersionedTextFile::ReadLive(file->fileName(), kFileVersion, ReadLinesInto(lines));
    TakeFile(kind, result, lines);
}

// The returned function holds a reference to lines, so it must run while the caller's list is
// still alive.
nVersionedTextFile::tBody cQuickNameManager::ReadLinesInto(QStringList& lines)
{
    return [&lines](QTextStream& stream) {
        while (!stream.atEnd())
        {
            lines.append(stream.readLine());
        }
    };
}

void cQuickNameManager::TakeFile(eQuickNameType kind, nVersionedTextFile::eReadResult result, const QStringList& lines)
{
    // A missing file or one of another version is replaced by the names in memory. A file that
    // could not be opened is left as it is here, and the names stay unchanged.
    switch (result)
    {
    case nVersionedTextFile::READ_MISSING:
    case nVersionedTextFile::READ_OTHER_VERSION:
        WriteFile(kind);
        return;
    case nVersionedTextFile::READ_NOT_OPENED:
        return;
    case nVersionedTextFile::READ_DONE:
        break;
    }
    // A list of any other length is refused whole, so 14 lines do not overwrite the first 14
    // names.
    if (lines.size() != kNumberOfNames)
    {
        WriteFile(kind);
        return;
    }
    for (UBYTE index = 0; index < kNumberOfNames; ++index)
    {
        // The line is cleaned before comparing, since the stored name is clean too; otherwise a
        // stray control character would announce a name that has not changed.
        if (mNames[index] != CleanName(lines[index]))
        {
            SetQuickNameAndInform(kind, index, lines[index]);
        }
    }
}

void cQuickNameManager::WriteFile(eQuickNameType kind)
{
    if (kind != CHANNEL_QUICK_NAMES)
    {
        DEBUG_ERR_TRACE("Unknown Quick Name type");
        return;
    }
    // The text is built at once on this thread, so names changed later do not alter a file already
    // posted.
    const QByteArray text = nVersionedTextFile::Text(kFileVersion, [this](QTextStream& stream) {
        for (const QString& name : mNames)
        {
            stream << name << '\n';
        }
    });
    cJVNetPendingFiles::Write(QDir(mFolder).filePath(kFileName), text, 0644, mBeforeWrite);
}

void cQuickNameManager::LoadFromShowFile(QDir showFolder)
{
    QStringList lines;
    const nVersionedTextFile::eReadResult result =
        nVersionedTextFile::ReadShowCopy(showFolder.filePath(kFileName), kFileVersion, ReadLinesInto(lines));
    TakeFile(CHANNEL_QUICK_NAMES, result, lines);
    // An accepted copy changes only memory in TakeFile, so this post is what carries the show's
    // names to the live file.
    WriteFile(CHANNEL_QUICK_NAMES);
}

// ---------------------------------------------------------------- names

void cQuickNameManager::StoreName(UBYTE index, const QString& name)
{
    mNames[index] = CleanName(name);
}

void cQuickNameManager::SetQuickNameAndInform(UBYTE kind, UBYTE index, const QString& name)
{
    if (kind != CHANNEL_QUICK_NAMES || index >= kNumberOfNames)
    {
        DEBUG_ERR_TRACE("No quick name %u of kind %u", index, kind);
        return;
    }
    // Stored before the subscriber check, so the name is kept even when nobody listens.
    StoreName(index, name);
    // Name 3 of kind 0 gives 4096 + 0 * 15 + 3 = 4099.
    const UWORD method = UWORD(kFirstNameMethod + kind * kNumberOfNames + index);
    if (!HasSubscribers(method))
    {
        return;
    }
    PutWireName(mOutgoing, mNames[index]);
    // An earlier UpdateNewObject may have left one subscriber's connection and handle in the
    // shared message, so both are overwritten.
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mDestination = 0xFFFF;
    mOutgoing.mMethod = method;
    InformOtherObjects(mOutgoing);
}

void cQuickNameManager::SetFromClient(const cJVNetMessage& message)
{
    // Kind, index and at least one byte of text are needed; a lone NUL as the third byte clears
    // the name.
    if (message.GetLength() < 3)
    {
        DEBUG_ERR_TRACE("Quick name set of %u bytes is too short", message.GetLength());
        return;
    }
    const UBYTE kind = message.GetDataBufferUBYTE(0);
    const UBYTE index = message.GetDataBufferUBYTE(1);
    // Checked here as well as in the setter, so that a refused message does not go on to post the
    // file.
    if (kind != CHANNEL_QUICK_NAMES || index >= kNumberOfNames)
    {
        DEBUG_ERR_TRACE("No quick name %u of kind %u", index, kind);
        return;
    }
    SetQuickNameAndInform(kind, index, NameAt(message, 2));
    WriteFile(eQuickNameType(kind));
}

void cQuickNameManager::SetByParameter(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Quick name message %u has no name", message.mMethod);
        return;
    }
    // EntrypointMessage lets through only 4096 to 4110, so the parameter is 0 to 14: the remainder
    // is the index and the quotient is kind 0.
    const UWORD parameter = UWORD(message.mMethod - kFirstNameMethod);
    StoreName(UBYTE(parameter % kNumberOfNames), NameAt(message, 0));
    WriteFile(eQuickNameType(parameter / kNumberOfNames));
    // The message is relayed as received, not rebuilt in mOutgoing.
    InformOtherObjects(message);
}

void cQuickNameManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSetFromClient)
    {
        SetFromClient(message);
    }
    else if (message.mMethod >= kFirstNameMethod && message.mMethod < kFirstNameMethod + kNumberOfNames)
    {
        SetByParameter(message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cQuickNameManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod < kFirstNameMethod || sourceMethod >= kFirstNameMethod + kNumberOfNames)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // A new subscriber gets the current name at once, addressed to it alone and under its own
    // method number, which may differ from the source's.
    PutWireName(mOutgoing, mNames[sourceMethod - kFirstNameMethod]);
    mOutgoing.mConnectionId = connectionId;
    mOutgoing.mDestination = handle;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = destinationMethod;
    SyscallSendMessage(mOutgoing);
}
