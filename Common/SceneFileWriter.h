#pragma once

// The scene store's disk work: writes whole scene files, removes them, and
// makes the folder ready (created, a stop's leftover ".saving" files gone), on
// the file workers' pool (cJVNetFileWorker), in the order it was asked for, so
// that the message thread never waits for the disk. Each write goes to the
// scene's name plus a suffix, is flushed with fsync, then renamed over the
// scene; the writes that follow each other in a run are all written before
// the first is flushed, so that their flushes share the journal's commits,
// and renamed in order. Once a run of them is in place the folder is flushed
// once, and only
// then do they count as finished, and the owner's scene manager is sent the
// file worker's work-done note. Reads of scene files go the same way, in
// order behind the writes before them: the message thread takes their bytes
// once the note tells.
//
// The stores of one folder share one worker, so their work never overlaps: a
// store made while another of the folder still has work waits behind it.
// Letting a writer go never waits: its work carries on and keeps what it uses
// alive (WaitFor, after the poll lock is let go, is the owner's way to see it
// done). Owned by one scene store, on the syscall thread; every call may come
// from any thread. Two locks, never held together: mLock for the work and its
// outcomes, mNoteLock for the note's handle, held only while the note is
// posted (which takes the registry's queue lock, never the poll lock).
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class cSceneFileWriter
{
public:
    // folder is the scenes' folder (its path ends with a separator). The first work is making it
    // and removing a stop's leftover ".saving" files.
    explicit cSceneFileWriter(const QString& folder);
    ~cSceneFileWriter();

    cSceneFileWriter(const cSceneFileWriter&) = delete;
    cSceneFileWriter& operator=(const cSceneFileWriter&) = delete;

    // The whole file bytes for target, or a removal when remove is true; the job's sequence
    // number, counting from 1.
    ULONG Submit(UWORD number, const QString& target, const QByteArray& bytes, bool remove = false);
    // Blocks until the folder is ready and every job up to sequence is finished and its note
    // posted. Never under the message-poll lock.
    void WaitFor(ULONG sequence);
    ULONG LastSubmitted() const;
    ULONG LastFinished() const;
    // The jobs finished since the last call, in order.
    void TakeFinished(std::vector<sFinishedSave>& into);
    // The handle sent the work-done note after each run of jobs; kNoHandle for none. Once this
    // returns, no note goes to an earlier handle.
    void SetNoteHandle(UWORD handle);
    // Runs on the worker before each file is written or removed, for tests that stand in a slow disk.
    void SetBeforeWrite(std::function<void(UWORD number)> hook);

    // One read as the worker finished it.
    struct sFinishedRead
    {
        UWORD mNumber = 0;
        // The asker's mark, handed back.
        ULONG mTag = 0;
        bool mWhole = false;
        // False when there is no such file (or it could not be opened, traced).
        bool mExists = false;
        QByteArray mBytes;
    };
    // Reads target on the worker behind the work submitted so far: the whole file, or only its
    // first headerBytes bytes. Takes no sequence number of the saves.
    void SubmitRead(UWORD number, const QString& target, bool whole, int headerBytes, ULONG tag);
    void TakeFinishedReads(std::vector<sFinishedRead>& into);
    // Blocks until every read submitted so far is finished and its note posted. Never under the
    // message-poll lock.
    void WaitForReads();
    // Runs on the worker before each file is read, for tests that stand in a slow disk.
    void SetBeforeRead(std::function<void(UWORD number)> hook);

private:
    struct sJob;
    struct sShared;

    std::shared_ptr<sShared> mShared;
};
