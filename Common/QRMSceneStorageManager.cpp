/*
 * Keeps scenes as numbered files in one folder and defines their byte format through the stream
 * operators at the end. Saves go to disk directly or through a cSceneFileWriter, whose results
 * CollectFinished brings back. Until a queued save has finished, its bytes stay in mPending; with
 * reads on the worker, mHeaders and mCache also remember what is known of a number. Loads ask
 * mPending first, then what is remembered, and the disk last. A change counter, mChanges, keeps a
 * slow read from overwriting newer knowledge.
 */
#include "Common/QRMSceneStorageManager.h"

#include "Common/Misc/FileLocations.h"
#include "Common/SceneFileWriter.h"
#include "Common/Scene.h"
#include "Common/SceneHeader.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>


namespace
{
constexpr int kNameField = cSceneHeader::kMaximumNameLength;
constexpr int kDescriptionField = cSceneHeader::kMaximumDescriptionLength;

QString FolderOf(cQRMSceneStorageManager::eStorageLocation location)
{
    switch (location)
    {
    case cQRMSceneStorageManager::SURFACE_SCENES:
        return cFileLocations::SurfaceScenesDirectory();
    case cQRMSceneStorageManager::STAGEBOX_SCENES:
        return cFileLocations::StageBoxScenesDirectory();
    case cQRMSceneStorageManager::SCENE_IMPORT:
        return cFileLocations::SceneImportScenesDirectory();
    }
    DEBUG_ERR_TRACE("Unknown scene storage location");
    // An empty folder marks a store without files: SaveScene refuses and DeleteScene does nothing.
    return QString();
}

// A text cut to its field (and at an inner NUL), padded with 0 bytes.
void AppendField(QByteArray& block, const QByteArray& text, int field)
{
    // In a field of 4, "AB" is stored as A, B, 0, 0 and "ABCDE" as ABCD. A text that fills its
    // field has no terminator, so FieldText must limit its scan to the field size.
    const int length = std::min(int(qstrnlen(text.constData(), uint(text.size()))), field);
    block.append(text.constData(), length);
    block.append(field - length, '\0');
}

QByteArray FieldText(const char* field, int size)
{
    return QByteArray(field, int(qstrnlen(field, uint(size))));
}

bool ReadByte(QIODevice& device, UBYTE& value)
{
    char byte = 0;
    if (device.read(&byte, 1) != 1)
    {
        return false;
    }
    value = UBYTE(byte);
    return true;
}

void WriteByte(QIODevice& device, UBYTE value)
{
    const char byte = char(value);
    device.write(&byte, 1);
}
} // namespace

cQRMSceneStorageManager::cQRMSceneStorageManager(eStorageLocation location)
    : cQRMSceneStorageManager(location, FolderOf(location))
{
}

cQRMSceneStorageManager::cQRMSceneStorageManager(eStorageLocation location, const QString& folder)
    : mLocation(location), mFolder(folder)
{
    // The folder is made and a stop's leftovers removed by the disk worker, first of all its work. The
    // scene import's folder is its manager's: it empties the tree on the show files' worker and unpacks
    // shows into it, so a store of it starts no worker of its own that would make the folder meanwhile
    // (and see it go from under the making).
    if (!mFolder.isEmpty() && location != SCENE_IMPORT)
    {
        Writer();
    }
}

cQRMSceneStorageManager::~cQRMSceneStorageManager()
{
    if (!mWriter)
    {
        return;
    }
    // Every save handed over is put in place; under the poll lock, only once it is let go.
    std::shared_ptr<cSceneFileWriter> writer = std::move(mWriter);
    // The task gets its own copies of the writer pointer and the folder, because it may run after
    // this object is gone. The shared pointer keeps the writer alive until the wait is over.
    const QString folder = mFolder;
    SyscallRunOutsidePollLock([writer, folder] {
        writer->WaitFor(writer->LastSubmitted());
        std::vector<sFinishedSave> finished;
        writer->TakeFinished(finished);
        if (std::any_of(finished.begin(), finished.end(), [](const sFinishedSave& save) { return !save.mDurable; }))
        {
            DEBUG_ERR_TRACE("Some scenes of %s not saved: they could not be made durable", qPrintable(folder));
        }
    });
}

// Creates the writer on first use and hands it the hooks set so far. The hook setters therefore
// need not start one; they pass a later hook on only if a writer exists.
cSceneFileWriter& cQRMSceneStorageManager::Writer()
{
    if (!mWriter)
    {
        mWriter = std::make_shared<cSceneFileWriter>(mFolder);
        mWriter->SetBeforeWrite(mBeforeWrite);
        mWriter->SetBeforeRead(mBeforeRead);
    }
    return *mWriter;
}

void cQRMSceneStorageManager::SetBeforeWrite(std::function<void(UWORD)> hook)
{
    mBeforeWrite = std::move(hook);
    if (mWriter)
    {
        mWriter->SetBeforeWrite(mBeforeWrite);
    }
}

void cQRMSceneStorageManager::SetBeforeRead(std::function<void(UWORD)> hook)
{
    mBeforeRead = std::move(hook);
    if (mWriter)
    {
        mWriter->SetBeforeRead(mBeforeRead);
    }
}

void cQRMSceneStorageManager::SetFinishedNoteHandle(UWORD handle)
{
    Writer().SetNoteHandle(handle);
}

// Queues a save or a removal and makes it visible to readers at once, before the disk has it. A
// newer entry replaces the older one in mPending: if number 7 is queued as sequence 3 and again as
// 5, the end of 3 leaves the entry alone and the end of 5 removes it.
ULONG cQRMSceneStorageManager::SubmitDeferred(UWORD number, const QByteArray& bytes, bool remove)
{
    const ULONG sequence = Writer().Submit(number, GetSceneFilePath(number), bytes, remove);
    mPending[number] = sPending{bytes, sequence, remove};
    Remember(number, bytes, remove);
    return sequence;
}

ULONG cQRMSceneStorageManager::LastDeferredSave() const
{
    return mWriter ? mWriter->LastSubmitted() : 0;
}

bool cQRMSceneStorageManager::HasReadsInFlight() const
{
    return !mReading.empty();
}

bool cQRMSceneStorageManager::HasDeferredSaves() const
{
    // Without a writer nothing was ever queued, so nothing can be outstanding.
    return mWriter && mWriter->LastFinished() < mWriter->LastSubmitted();
}

// Brings the writer's results into this object's maps. Loads, saves, deletes and PrepareRead call
// it first, so that they decide on the current state of mPending.
void cQRMSceneStorageManager::CollectFinished()
{
    if (!mWriter)
    {
        return;
    }
    // Results taken earlier may still wait in mFinished for the owner. Starting behind them keeps
    // them from being handled twice, which could forget a scene that has since been saved well.
    const size_t before = mFinished.size();
    mWriter->TakeFinished(mFinished);
    for (size_t i = before; i < mFinished.size(); ++i)
    {
        const auto pending = mPending.find(mFinished[i].mNumber);
        // A newer save of the number stays until it is finished too.
        if (pending != mPending.end() && pending->second.mSequence <= mFinished[i].mSequence)
        {
            mPending.erase(pending);
        }
        // The file keeps what it held before: known no more.
        if (!mFinished[i].mDurable)
        {
            // If a newer save of the number is still queued, loads go on answering from its entry
            // in mPending.
            Forget(mFinished[i].mNumber);
        }
    }
    CollectReads();
}

// Needs an existing writer, which CollectFinished has checked.
void cQRMSceneStorageManager::CollectReads()
{
    std::vector<cSceneFileWriter::sFinishedRead> reads;
    mWriter->TakeFinishedReads(reads);
    for (const cSceneFileWriter::sFinishedRead& read : reads)
    {
        const auto reading = mReading.find(read.mNumber);
        // mReading counts the reads under way for a number, since a header read and a whole read
        // can overlap. The last one to finish clears both marks; a whole read that finishes
        // earlier clears only its own.
        if (reading != mReading.end() && --reading->second <= 0)
        {
            mReading.erase(reading);
            mReadingWhole.erase(read.mNumber);
        }
        else if (read.mWhole)
        {
            mReadingWhole.erase(read.mNumber);
        }
        const auto changed = mChangedAt.find(read.mNumber);
        // The tag is the value of mChanges when the read was asked for. A read tagged 4 is dropped
        // if the number changed at 5, because its bytes may predate that change; a change at 4 was
        // already known then, and the result is kept.
        if (changed != mChangedAt.end() && changed->second > read.mTag)
        {
            continue;
        }
        Keep(read.mNumber, read.mBytes, read.mExists, read.mWhole);
    }
}

// The result is true even for bytes that do not parse; the header is then left reset.
bool cQRMSceneStorageManager::ParseHeader(UWORD number, const QByteArray& bytes, cSceneHeader& header)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadSceneHeader(number, buffer, header);
    return true;
}

void cQRMSceneStorageManager::SetReadsOnWorker(bool on)
{
    mReadsOnWorker = on;
    // Keep stores nothing while this is off, so entries left behind would go stale at the next
    // save, yet the loads would still answer from them.
    if (!on)
    {
        mHeaders.clear();
        mCache.clear();
        mCachedBytes = 0;
    }
}

// The change is counted even when Keep has nothing to do, so that a read already under way is
// recognised as outdated.
void cQRMSceneStorageManager::Remember(UWORD number, const QByteArray& bytes, bool removed)
{
    mChangedAt[number] = ++mChanges;
    Keep(number, bytes, !removed, true);
}

// Records what is known of a number, including that it has no scene, which spares a later look at
// the disk. A read of the header alone updates mHeaders and leaves mCache as it was.
void cQRMSceneStorageManager::Keep(UWORD number, const QByteArray& bytes, bool exists, bool whole)
{
    if (!mReadsOnWorker)
    {
        return;
    }
    sKnownHeader& known = mHeaders[number];
    known.mExists = exists;
    known.mHeader.Reset();
    if (exists)
    {
        ParseHeader(number, bytes, known.mHeader);
    }
    if (!whole)
    {
        return;
    }
    // The old entry's size comes off first; otherwise replacing a scene would count its bytes
    // twice and evict others too early.
    const auto old = mCache.find(number);
    if (old != mCache.end())
    {
        mCachedBytes -= old->second.mBytes.size();
    }
    mCache[number] = sCached{exists ? bytes : QByteArray(), exists, ++mUses};
    mCachedBytes += exists ? bytes.size() : 0;
    // The least used go first; the newest stays whatever its size.
    while (mCachedBytes > kCacheBytes && mCache.size() > 1)
    {
        auto oldest = mCache.begin();
        for (auto each = mCache.begin(); each != mCache.end(); ++each)
        {
            oldest = each->second.mUsed < oldest->second.mUsed ? each : oldest;
        }
        mCachedBytes -= oldest->second.mBytes.size();
        mCache.erase(oldest);
    }
}

void cQRMSceneStorageManager::Forget(UWORD number)
{
    // Counted as a change, so that a read asked for earlier cannot put the forgotten bytes back.
    mChangedAt[number] = ++mChanges;
    mHeaders.erase(number);
    const auto cached = mCache.find(number);
    if (cached != mCache.end())
    {
        mCachedBytes -= cached->second.mBytes.size();
        mCache.erase(cached);
    }
}

// Tells whether a load can go ahead now. False means that the worker has been asked, or was
// already, and the caller should try again after the read has finished.
bool cQRMSceneStorageManager::PrepareRead(UWORD number, bool whole)
{
    // These cases have no worker read to wait for, so the caller goes straight to the load.
    if (!mReadsOnWorker || !IsSavedNumber(number) || mFolder.isEmpty())
    {
        return true;
    }
    CollectFinished();
    // A remembered header is enough for a header request, but a whole scene needs its bytes in
    // mPending or mCache.
    if (mPending.count(number) != 0 || mCache.count(number) != 0 || (!whole && mHeaders.count(number) != 0))
    {
        return true;
    }
    // A header request is content with either kind of read under way. A whole request is not
    // served by a header read, so it adds a second one and the count in mReading becomes 2.
    const bool asked = whole ? mReadingWhole.count(number) != 0 : mReading.count(number) != 0;
    if (!asked)
    {
        // The length covers the file version byte, the header version byte and the header block,
        // which is exactly what LoadSceneHeader consumes.
        Writer().SubmitRead(number, GetSceneFilePath(number), whole, 2 + kHeaderBlockLength, mChanges);
        ++mReading[number];
        if (whole)
        {
            mReadingWhole[number] = true;
        }
    }
    return false;
}

void cQRMSceneStorageManager::TakeFinishedSaves(std::vector<sFinishedSave>& into)
{
    // The outcomes are handed out once: the list is emptied after copying.
    CollectFinished();
    into.insert(into.end(), mFinished.begin(), mFinished.end());
    mFinished.clear();
}

bool cQRMSceneStorageManager::CommitDeferredSaves(std::vector<UWORD>* lost)
{
    if (!mWriter)
    {
        return true;
    }
    SyscallCheckLockRule(!SyscallMessagesPollLockHeldByThisThread(),
                         "scene saves are waited for outside the message-poll lock");
    // Both waits come before the collecting, so that CollectFinished sees the outcome of
    // everything queued up to here.
    mWriter->WaitFor(mWriter->LastSubmitted());
    mWriter->WaitForReads();
    // What finished stays for the owner to take.
    CollectFinished();
    bool durable = true;
    // The list also holds failures from before this call that the owner has not taken, so they
    // count here as well. A number that failed twice is listed twice in lost.
    for (const sFinishedSave& save : mFinished)
    {
        if (!save.mDurable)
        {
            durable = false;
            if (lost != nullptr)
            {
                lost->push_back(save.mNumber);
            }
        }
    }
    if (!durable)
    {
        DEBUG_ERR_TRACE("Some scenes of %s not saved: they could not be made durable", qPrintable(mFolder));
    }
    return durable;
}

QString cQRMSceneStorageManager::GetSceneFilePath(UWORD number) const
{
    // File names count from 1: number 0 is "Scene 1.dat". The folder is put in front as it stands,
    // so it has to end with a separator.
    return mFolder + QStringLiteral("Scene %1.dat").arg(ULONG(number) + 1);
}

bool cQRMSceneStorageManager::IsSavedNumber(UWORD number)
{
    return sSceneNumber::IsStoredScene(number) || number == sSceneNumber::LOOPBACK_SCENE ||
           number == sSceneNumber::COPY_BUFFER;
}

bool cQRMSceneStorageManager::SaveScene(UWORD number, cScene& scene)
{
    // These numbers have no file; saving them counts as done without writing.
    if (number == sSceneNumber::CURRENT_SETTINGS || number == sSceneNumber::UNDO_SCENE ||
        number == sSceneNumber::UPDATE_BASE || number == sSceneNumber::PREVIEW_SCENE)
    {
        return true;
    }
    if (!IsSavedNumber(number))
    {
        DEBUG_ERR_TRACE("SaveScene called with unhandled scene number: %d", int(number));
        return false;
    }
    if (mFolder.isEmpty())
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(QDir(mFolder).absolutePath()));
        return false;
    }
    CollectFinished();
    // Framed in memory first: the file gets it in one write.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bytes << scene;
    if (mDeferring)
    {
        // True means only that the save was handed over. Its outcome comes later, through
        // TakeFinishedSaves or CommitDeferredSaves.
        SubmitDeferred(number, bytes.buffer(), false);
        return true;
    }
    if (mPending.count(number) != 0)
    {
        // Queued behind the number's outstanding save, in the worker's order, so that it is the
        // one that stays; never waited for here. Its outcome is a finished save like any other.
        SubmitDeferred(number, bytes.buffer(), false);
        return true;
    }
    const QString absolute = QDir(mFolder).absolutePath();
    if (!QDir().mkpath(absolute))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(absolute));
        return false;
    }
    // The old file stays until the new one is whole, so a failed write never
    // leaves half a scene under the number.
    const QString path = GetSceneFilePath(number);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return false;
    }
    // The result of the write is not needed here: QSaveFile remembers a write error, and commit
    // then fails.
    file.write(bytes.buffer());
    if (!file.commit())
    {
        DEBUG_ERR_TRACE("Could not write file %s: %s", qPrintable(path), qPrintable(file.errorString()));
        // What was remembered is dropped, so the next load looks at the file itself.
        Forget(number);
        return false;
    }
    Remember(number, bytes.buffer(), false);
    return true;
}

// Finds the newest bytes of a number and passes them to read as an open device. The result says
// whether a scene exists, not whether its bytes could be parsed.
template <typename tRead>
bool cQRMSceneStorageManager::ReadStored(UWORD number, tRead&& read)
{
    const QByteArray* known = nullptr;
    const auto pending = mPending.find(number);
    const auto cached = mCache.find(number);
    // A queued save is newer than the file, so it is asked first. A queued removal hides the scene
    // even while its file is still there.
    if (pending != mPending.end())
    {
        if (pending->second.mRemoved)
        {
            return false;
        }
        known = &pending->second.mBytes;
    }
    else if (cached != mCache.end())
    {
        if (!cached->second.mExists)
        {
            return false;
        }
        // Marks the entry as just used, so that Keep evicts others before it.
        cached->second.mUsed = ++mUses;
        known = &cached->second.mBytes;
    }
    if (known != nullptr)
    {
        QBuffer buffer;
        buffer.setData(*known);
        buffer.open(QIODevice::ReadOnly);
        read(buffer);
        return true;
    }
    QFile file(GetSceneFilePath(number));
    if (!file.exists())
    {
        // The absence is remembered too, and the next load of this number need not ask the disk.
        Keep(number, QByteArray(), false, true);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        // The device is passed on closed. Both callers test isOpen and leave their target reset,
        // while the result still reports that the scene exists.
        read(file);
        return true;
    }
    const QByteArray bytes = file.readAll();
    Keep(number, bytes, true, true);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    read(buffer);
    return true;
}

bool cQRMSceneStorageManager::LoadScene(UWORD number, cScene& scene)
{
    // Reset before anything can fail, so a missing or unreadable scene never leaves the previous
    // contents behind.
    scene.Reset();
    CollectFinished();
    return ReadStored(number, [&](QIODevice& device) {
        if (device.isOpen())
        {
            ReadScene(device, scene);
        }
    });
}

bool cQRMSceneStorageManager::LoadSceneHeader(UWORD number, cSceneHeader& header)
{
    header.Reset();
    CollectFinished();
    const auto known = mHeaders.find(number);
    // A number with a queued save is read from its pending bytes, not from mHeaders.
    if (mPending.count(number) == 0 && known != mHeaders.end())
    {
        header = known->second.mHeader;
        return known->second.mExists;
    }
    return ReadStored(number, [&](QIODevice& device) {
        if (device.isOpen())
        {
            LoadSceneHeader(number, device, header);
        }
    });
}

// The removal goes through the writer even when saves are not deferred. A SaveScene that follows
// finds the number in mPending and queues behind it, so the removal cannot take the new file away.
void cQRMSceneStorageManager::DeleteScene(UWORD number)
{
    // A store without a folder has no files; its numbers' names would be in the working folder.
    if (mFolder.isEmpty())
    {
        return;
    }
    CollectFinished();
    // The disk worker removes the file, behind any outstanding save of the number (which must not
    // put the scene back); readers see it gone at once.
    SubmitDeferred(number, QByteArray(), true);
}

void cQRMSceneStorageManager::LoadScene(QIODevice& device, cScene& scene)
{
    scene.Reset();
    ReadScene(device, scene);
}

// Reads no further than the header block, so it works on the short result of a header read as well
// as on a whole file.
void cQRMSceneStorageManager::LoadSceneHeader(UWORD number, QIODevice& device, cSceneHeader& header)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Version: %d, Num: %d", int(version), int(number));
        header.Reset();
        return;
    }
    if (!ReadHeader(device, header))
    {
        header.Reset();
    }
}

// On a wrong version or a short block it returns false before touching a field; resetting the
// header is left to the caller.
bool cQRMSceneStorageManager::ReadHeader(QIODevice& device, cSceneHeader& header)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kHeaderVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Header Version: %d", int(version));
        return false;
    }
    const QByteArray block = device.read(kHeaderBlockLength);
    if (block.size() != kHeaderBlockLength)
    {
        DEBUG_ERR_TRACE("Truncated Scene Header Required %d Actual %d", kHeaderBlockLength, int(block.size()));
        return false;
    }
    const char* in = block.constData();
    header.mName = FieldText(in, kNameField);
    header.mDescription = FieldText(in + kNameField, kDescriptionField);
    const UBYTE* rest = reinterpret_cast<const UBYTE*>(in + kNameField + kDescriptionField);
    // High byte first: 0x01 and 0x2C give 0x012C, which is 300.
    header.mCrossFadeTime = UWORD((rest[0] << 8) | rest[1]);
    header.mLocked = UBYTEToBool(rest[2]);
    header.mHasData = UBYTEToBool(rest[3]);
    header.mHasFilters = UBYTEToBool(rest[4]);
    header.mHasEmbeddedRecalls = UBYTEToBool(rest[5]);
    // A wrong sentinel is only traced and the header is kept, whereas the data's sentinel decides
    // whether the data is kept.
    if (rest[6] != kHeaderSentinel)
    {
        DEBUG_ERR_TRACE("Unexpected SceneHeader Data sentinel: %d", int(rest[6]));
    }
    return true;
}

bool cQRMSceneStorageManager::ReadScene(QIODevice& device, cScene& scene)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Version: %d", int(version));
        return false;
    }
    // A header that cannot be read leaves nothing after it in its place.
    if (!ReadHeader(device, scene.mHeader))
    {
        return false;
    }
    // The filters carry no length in this format, so RestoreRecallFilters must consume exactly
    // what StoreRecallFilters wrote, or the data's version byte is looked for in the wrong place.
    scene.RestoreRecallFilters(device);
    device >> scene.mSceneData;
    return true;
}

// Must mirror ReadHeader byte for byte. After the two text fields come 2 bytes of cross-fade time,
// 4 flags and the sentinel, so kHeaderBlockLength has to be both field sizes plus 7.
QIODevice& operator<<(QIODevice& device, const cSceneHeader& header)
{
    QByteArray block;
    block.reserve(cQRMSceneStorageManager::kHeaderBlockLength);
    AppendField(block, header.mName, kNameField);
    AppendField(block, header.mDescription, kDescriptionField);
    block.append(char(header.mCrossFadeTime >> 8));
    block.append(char(header.mCrossFadeTime & 0xFF));
    block.append(char(BoolToUBYTE(header.mLocked)));
    block.append(char(BoolToUBYTE(header.mHasData)));
    block.append(char(BoolToUBYTE(header.mHasFilters)));
    block.append(char(BoolToUBYTE(header.mHasEmbeddedRecalls)));
    block.append(char(cQRMSceneStorageManager::kHeaderSentinel));
    WriteByte(device, cQRMSceneStorageManager::kHeaderVersion);
    device.write(block);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneHeader& header)
{
    cQRMSceneStorageManager::ReadHeader(device, header);
    return device;
}

QIODevice& operator<<(QIODevice& device, const cSceneData& data)
{
    const ULONG length = data.GetLength();
    // One version byte and the length, high byte first: 74565 (0x00012345) is written as 00 01 23
    // 45.
    const char block[] = {char(cQRMSceneStorageManager::kDataVersion), char(length >> 24), char(length >> 16),
                          char(length >> 8), char(length)};
    device.write(block, sizeof(block));
    device.write(reinterpret_cast<const char*>(data.GetData()), qint64(length));
    WriteByte(device, cQRMSceneStorageManager::kDataSentinel);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneData& data)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != cQRMSceneStorageManager::kDataVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Data Version: %d", int(version));
        return device;
    }
    const QByteArray lengthBytes = device.read(4);
    if (lengthBytes.size() != 4)
    {
        DEBUG_ERR_TRACE("Truncated Scene Required %d Actual %d", 4, int(lengthBytes.size()));
        data.Reset();
        return device;
    }
    const UBYTE* l = reinterpret_cast<const UBYTE*>(lengthBytes.constData());
    // Widened before shifting, so that a first byte of 0x80 or more is not moved into the sign bit
    // of an int.
    const ULONG length = (ULONG(l[0]) << 24) | (ULONG(l[1]) << 16) | (ULONG(l[2]) << 8) | ULONG(l[3]);
    // Refused before reading: no declared length may make the reader take
    // more than a scene can hold.
    if (!cSceneData::IsAcceptableLength(length))
    {
        DEBUG_ERR_TRACE("Scene data length %u is more than a scene holds (%u)", unsigned(length),
                        unsigned(cSceneData::kMaximumLength));
        data.Reset();
        return device;
    }
    // Straight into the scene's own buffer: whatever is read there before a
    // fault is dropped with the length below.
    const qint64 got = std::max<qint64>(device.read(reinterpret_cast<char*>(data.GetData()), qint64(length)), 0);
    // A failed read returns -1, which was raised to 0 above, so it is treated like a short one.
    if (got != qint64(length))
    {
        DEBUG_ERR_TRACE("Truncated Scene Required %d Actual %d", int(length), int(got));
    }
    UBYTE sentinel = 0;
    // The sentinel is read only after the full length has arrived; in a short file there is none
    // to find.
    if (got != qint64(length) || !ReadByte(device, sentinel) || sentinel != cQRMSceneStorageManager::kDataSentinel)
    {
        DEBUG_ERR_TRACE("Invalid Scene SentinelData: %d, Bytes: %d", int(sentinel), int(length));
        data.Reset();
        return device;
    }
    // Set last: the bytes count as scene data only once the sentinel has confirmed them.
    data.SetLength(length);
    return device;
}

// Fixes the file's order: version, header, recall filters, data. ReadScene takes the parts in the
// same order, so a change here needs the same change there.
QIODevice& operator<<(QIODevice& device, cScene& scene)
{
    WriteByte(device, cQRMSceneStorageManager::kFileVersion);
    device << scene.mHeader;
    scene.StoreRecallFilters(device);
    device << scene.mSceneData;
    return device;
}

QIODevice& operator>>(QIODevice& device, cScene& scene)
{
    // The result is dropped, so a caller that must know about a failed read has to use ReadScene
    // itself.
    cQRMSceneStorageManager::ReadScene(device, scene);
    return device;
}
