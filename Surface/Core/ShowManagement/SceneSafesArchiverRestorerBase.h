#pragma once

// What the engine and the surface scene-safes archivers share: on a store,
// asks the target for its status and waits for it (a refusal or a silence past
// the time-out leaves the set out of the show, traced), then writes the file
// "SceneSafes/<file>"; on a recall reads that file and, only when the whole of
// it was read, sends the set back. How the status arrives, how the set is
// written and read and how it is sent are each archiver's own. The file is
// written by the show files' disk worker (nShowFileWriter); the store is
// complete once the worker reports it. Made by the show file manager under the
// message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <QDir>
#include <QString>

class QIODevice;

class cSceneSafesArchiverRestorerBase : public cArchiverRestorerSeekObjectBase
{
public:
    static constexpr const char* kSubFolder = "SceneSafes";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UWORD kReplyTimeoutTicks = 250;
    ~cSceneSafesArchiverRestorerBase() override;

    bool GetArchiveComplete() const override { return mArchiveComplete; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    QString GetRelativePathFilename() const { return QString(kSubFolder) + "/" + mFileName; }

    // The file's content: archiver version, status version, the set.
    virtual void WriteToStream(QIODevice& device) const = 0;
    // False, traced, unless the whole content was read; then the kept set and version are taken.
    virtual bool ReadFromStream(QIODevice& device) = 0;

protected:
    // targetPath: the target's full name. awaited: what the time-out trace says did not come.
    cSceneSafesArchiverRestorerBase(const char* ownName, const QString& targetPath, const QString& fileName,
                                    const char* awaited);

    // A store starts: whatever an earlier one collected is forgotten.
    virtual void BeginCollecting() {}
    // A reply from the target during a store; completes the archive once the status is whole or damaged.
    virtual void StoreStatus(const cJVNetMessage& reply) = 0;
    // The kept set to the target, after a whole file was read.
    virtual void SendStatus() = 0;
    // Hands the file to the disk worker: the store completes when it reports.
    void WriteFile();

    QString mTargetPath;
    UBYTE mStatusVersion = 0;
    bool mArchiveComplete = false;
    UWORD mTicksWaiting = 0;

private:
    QString mFileName;
    QDir mShowFolder;
    // The disk worker's note: the file is written (or traced).
    void TakeFileWritten(const cJVNetMessage& message);

    const char* mAwaited;
    int mState = 0;
    // The file is with the disk worker: no time-out and no further status counts.
    bool mWriting = false;
    // Counts the stores; the disk worker's report carries the one it wrote for.
    ULONG mStoreNumber = 0;
    const nShowFileWriter::tReports mFileReports = std::make_shared<nShowFileWriter::cReports>();
};
