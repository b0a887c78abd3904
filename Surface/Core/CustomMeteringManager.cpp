/*
 * Keeps a fixed number of custom meter layouts, each a list of rows of channel keys, and mirrors
 * them between memory, one text file per layout and network messages. mLayouts is the copy
 * everything else is made from: files are read into it at construction or from a show folder, and
 * messages replace an entry once they parse. A layout taken from a message is written to its file
 * and then passed on to subscribers, while one loaded from a file is announced directly. File and
 * message input is built up in a local layout first, so bad input leaves the current one standing.
 */
#include "Surface/Core/CustomMeteringManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/VersionedTextFile.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

cCustomMeteringManager::cCustomMeteringManager() : cCustomMeteringManager(cFileLocations::CustomMetersDirectory())
{
}

cCustomMeteringManager::cCustomMeteringManager(QString folder)
    : cNetObject(kName, kNumberOfLayouts), mFolder(std::move(folder))
{
    // A missing folder is made with the first file written, by the file worker.
    for (UBYTE index = 0; index < kNumberOfLayouts; ++index)
    {
        // The QFile only carries the path to ReadFile, which takes its name. GetFile makes it with
        // new, so it has to be deleted here.
        QFile* const file = GetFile(index, mFolder);
        ReadFile(index, file);
        delete file;
    }
}

cCustomMeteringManager::~cCustomMeteringManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- files

QFile* cCustomMeteringManager::GetFile(UBYTE index, const QString& folder) const
{
    // File numbers start at 1: layout 0 is in the file numbered 1.
    return new QFile(QDir(folder).filePath(QString(kFileNameFormat).arg(index + 1)));
}

cCustomMeteringManager::tRow cCustomMeteringManager::ReadRowIn(QTextStream& stream)
{
    tRow row;
    // Each key ends in a semicolon, so the empty piece after the last one is dropped. The line
    // "3,0;3,7;" gives two keys of type 3, numbers 0 and 7, and an empty line gives an empty row.
    const QStringList pieces = stream.readLine().split(';', Qt::SkipEmptyParts);
    for (const QString& piece : pieces)
    {
        const QStringList parts = piece.split(',');
        if (parts.size() != 2)
        {
            DEBUG_ERR_TRACE("Invalid channel (%s) from file", qPrintable(piece));
            // Only the malformed piece is left out; the other keys of the row are kept.
            continue;
        }
        sChannelStripKey key;
        key.mChannelStripType = eChannelStripType(parts[0].toInt());
        key.mChannelStripTypeNumber = UBYTE(parts[1].toInt());
        row.append(key);
    }
    return row;
}

void cCustomMeteringManager::WriteRowOut(QTextStream& stream, const tRow& row)
{
    for (const sChannelStripKey& key : row)
    {
        // The casts to int write both values as decimal digits, which is what ReadRowIn parses.
        stream << int(key.mChannelStripType) << ',' << int(key.mChannelStripTypeNumber) << ';';
    }
    stream << '\n';
}

bool cCustomMeteringManager::Fits(const tLayout& layout)
{
    int keys = 0;
    for (const tRow& row : layout)
    {
        keys += row.size();
    }
    // The key limit is for the whole layout, not for each row, and both limits may be reached
    // exactly.
    return layout.size() <= kMaximumRows && keys <= kMaximumKeys;
}

void cCustomMeteringManager::ReadFile(UBYTE index, QFile* file)
{
    if (file == nullptr || index >= kNumberOfLayouts)
    {
        return;
    }
    TakeFile(index, file->fileName(), nVersionedTextFile::ReadLive);
}

void cCustomMeteringManager::TakeFile(UBYTE index, const QString& path, tReader reader)
{
    tLayout layout;
    const auto readRows = [&layout](QTextStream& stream) {
        // Reads at most one row beyond the limit: enough for Fits to refuse the layout without
        // reading a long file to its end.
        while (!stream.atEnd() && layout.size() <= kMaximumRows)
        {
            layout.append(ReadRowIn(stream));
        }
    };
    // A file that cannot be opened says nothing of the layout: keep it, and the file, as they are.
    switch (reader(path, kFileVersion, readRows))
    {
    case nVersionedTextFile::READ_MISSING:
    case nVersionedTextFile::READ_OTHER_VERSION:
        // With no usable file the current layout is written out in the present version. The layout
        // itself has not changed, so nobody is informed.
        WriteFile(index);
        return;
    case nVersionedTextFile::READ_NOT_OPENED:
        return;
    case nVersionedTextFile::READ_DONE:
        break;
    }
    if (!Fits(layout))
    {
        DEBUG_ERR_TRACE("Custom meter file %s holds more than %d rows or %d keys: not loaded", qPrintable(path),
                        kMaximumRows, kMaximumKeys);
        // Neither the layout in memory nor the file is changed.
        return;
    }
    mLayouts[index] = layout;
    InformCustomMeter(index);
}

void cCustomMeteringManager::WriteFile(UBYTE index)
{
    if (index >= kNumberOfLayouts)
    {
        return;
    }
    // The text is built in full before it is handed over, so a later change to mLayouts does not
    // alter what this call writes.
    const QByteArray text = nVersionedTextFile::Text(kFileVersion, [this, index](QTextStream& stream) {
        for (const tRow& row : mLayouts[index])
        {
            WriteRowOut(stream, row);
        }
    });
    cJVNetPendingFiles::Write(QDir(mFolder).filePath(QString(kFileNameFormat).arg(index + 1)), text, 0644,
                              mBeforeWrite);
}

void cCustomMeteringManager::LoadFromShowFile(QDir showFolder)
{
    for (UBYTE index = 0; index < kNumberOfLayouts; ++index)
    {
        TakeFile(index, showFolder.filePath(QString(kFileNameFormat).arg(index + 1)), nVersionedTextFile::ReadShowCopy);
        // Whatever TakeFile made of the show's copy, the layout now in memory goes to the
        // manager's own folder, so that file matches it at the next start.
        WriteFile(index);
    }
}

// ---------------------------------------------------------------- payloads

void cCustomMeteringManager::AddCustomeMetersToMessage(cJVNetMessage& message, UBYTE index) const
{
    // The payload is a row count, then for each row a key count and two bytes a key. Rows of 2 and
    // 1 keys take 1 + 5 + 3 = 9 bytes. The index is used as given, so it must be below
    // kNumberOfLayouts.
    const tLayout& layout = mLayouts[index];
    // mOutgoing is reused from call to call, so the previous payload has to be cleared first.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(UBYTE(layout.size()));
    for (const tRow& row : layout)
    {
        message.AppendDataBufferUBYTE(UBYTE(row.size()));
        for (const sChannelStripKey& key : row)
        {
            message.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType & 0xFF));
            message.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
        }
    }
}

bool cCustomMeteringManager::ParseLayout(const cJVNetMessage& message, tLayout& layout)
{
    const UWORD length = message.GetLength();
    if (length < 1)
    {
        return false;
    }
    const UBYTE* data = message.GetDataBuffer();
    size_t position = 1;
    int keys = 0;
    tLayout parsed;
    for (int row = 0; row < data[0]; ++row)
    {
        // Each count is checked before it is read, as data[0] may promise more rows than the
        // message holds.
        if (position >= length)
        {
            return false;
        }
        const int count = data[position++];
        // The whole row must fit before its keys are read. With 4 bytes in all, position 2 and a
        // count of 2, the row would end at 6 and is refused.
        if (position + size_t(count) * 2 > length)
        {
            return false;
        }
        keys += count;
        tRow keysOfRow;
        for (int key = 0; key < count; ++key, position += 2)
        {
            sChannelStripKey channel;
            channel.mChannelStripType = eChannelStripType(data[position]);
            channel.mChannelStripTypeNumber = data[position + 1];
            keysOfRow.append(channel);
        }
        parsed.append(keysOfRow);
    }
    if (keys > kMaximumKeys)
    {
        return false;
    }
    // The caller's layout is set only once everything has parsed.
    layout = parsed;
    return true;
}

// Stores and saves the layout but informs nobody; that is left to EntrypointMessage, which does it
// differently for its two method ranges.
bool cCustomMeteringManager::GetCustomeMetersFromMessage(const cJVNetMessage& message, UBYTE index)
{
    tLayout layout;
    if (index >= kNumberOfLayouts || !ParseLayout(message, layout))
    {
        DEBUG_ERR_TRACE("Custom meter layout %u: %u bytes that do not hold a layout", index, message.GetLength());
        return false;
    }
    mLayouts[index] = layout;
    WriteFile(index);
    return true;
}

void cCustomMeteringManager::InformCustomMeter(UBYTE index)
{
    const UWORD method = UWORD(kFirstLayoutMethod + index);
    // Packing is skipped when nobody listens to this layout's method.
    if (!HasSubscribers(method))
    {
        return;
    }
    AddCustomeMetersToMessage(mOutgoing, index);
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mDestination = 0xFFFF;
    mOutgoing.mMethod = method;
    InformOtherObjects(mOutgoing);
}

// ---------------------------------------------------------------- messages

void cCustomMeteringManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= kFirstLayoutMethod && method < kFirstLayoutMethod + kNumberOfLayouts)
    {
        // The low byte of the method is the layout index, which holds as long as both method
        // ranges start at a multiple of 256. The message is passed on as it came, and only if it
        // parsed.
        if (GetCustomeMetersFromMessage(message, UBYTE(method & 0xFF)))
        {
            InformOtherObjects(message);
        }
    }
    else if (method >= kFirstClientSetMethod && method < kFirstClientSetMethod + kNumberOfLayouts)
    {
        // The sending client hears its own layout back, packed anew.
        if (GetCustomeMetersFromMessage(message, UBYTE(method & 0xFF)))
        {
            InformCustomMeter(UBYTE(method & 0xFF));
        }
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

// Sends a new subscriber the current layout straight away, to that object alone. Methods outside
// the layout range go to the base class.
void cCustomMeteringManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod < kFirstLayoutMethod || sourceMethod >= kFirstLayoutMethod + kNumberOfLayouts)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    AddCustomeMetersToMessage(mOutgoing, UBYTE(sourceMethod - kFirstLayoutMethod));
    mOutgoing.mConnectionId = connectionId;
    mOutgoing.mDestination = handle;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = destinationMethod;
    SyscallSendMessage(mOutgoing);
}
