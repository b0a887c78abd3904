#pragma once

// The status-file mechanism that the status archivers share: on a store it
// asks its target for its whole status and writes the bytes as a two-line
// text file (file version, then the bytes as decimals each followed by a
// comma) into its sub-folder of the show folder; on a recall it sends the
// bytes back as the target's new status. The bytes are the target's own. A
// target that is not found, refuses, or stays silent past the time-out is
// left out of the show, traced. Registered for ticks to count that time-out.
// The file is written by the show files' disk worker (nShowFileWriter), and
// the store is complete once the worker reports it in place. Reads on a
// recall stay on the syscall thread: the status must reach its target in
// the recall's order. Made by the show file manager under the message-poll
// lock; syscall thread.
#include "JVNet/Core/MethodNumbers.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <QByteArray>
#include <QString>

class QTextStream;

class cStatusArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
public:
    // Five seconds of 20 ms ticks: a target that has not answered by then is not going to.
    static constexpr UWORD kDefaultReplyTimeoutTicks = 250;

    struct sFile
    {
        const char* mClassName;
        QString mSubFolder;
        QString mFileName;
        UBYTE mVersion;
    };

    // targetPath: the target's full name, with any unit prefix. Starts the find at once.
    cStatusArchiverRestorer(const char* ownName, const QString& targetPath, const sFile& file,
                            UWORD getMethod = M_ALL_GET_CURRENT_STORE, UWORD setMethod = M_ALL_SET_CURRENT_STORE);
    ~cStatusArchiverRestorer() override;

    bool GetArchiveComplete() const override { return mArchiveComplete; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    // Counts the wait for a reply and gives up at the time-out.
    void ActionTick() override;

    // Asks the target for its status.
    void GetStatus();
    void SetReplyTimeoutTicks(UWORD ticks) { mReplyTimeoutTicks = ticks; }

    const QString& GetTargetPath() const { return mTargetPath; }
    const QString& GetSubFolder() const { return mFile.mSubFolder; }
    const QString& GetFileName() const { return mFile.mFileName; }
    // 0 idle, 1 once a status has been asked for.
    SLONG GetState() const { return mState; }

protected:
    // What the trace says when the target was not found at a store.
    virtual QString SeekFailureText() const;
    // The trace for a file that exists but cannot be opened; %1 is the file.
    virtual QString OpenFailureText() const { return QStringLiteral("Could not open file %1"); }
    virtual bool AcceptsVersion(UBYTE version) const { return version == mFile.mVersion; }
    // False, traced, for a reply that cannot be written as this file holds it.
    virtual bool IsStatusWritable(const cJVNetMessage& reply) const;
    // Line 2 and any further lines.
    virtual void WriteStatus(QTextStream& stream, const cJVNetMessage& reply);
    // Reads line 2 (and any further lines) and sends it to the target.
    virtual void SetStatus(QTextStream& stream);
    // The file to restore from; empty when the show has none.
    virtual QString FindRestoreFile(const QDir& showFolder) const;
    virtual void RestoreFileMissing() {}
    // After the version line, and the status when it matched.
    virtual void AfterVersionRead(bool /*matched*/) {}

    // The status bytes of the file's line 2, sent as the new status.
    void SendStatus(const QByteArray& status);
    QString FilePath(const QDir& showFolder) const;

private:
    void StoreStatus(const cJVNetMessage& reply);
    // The file handed to the disk worker; false, traced, when its bytes could not be made.
    bool WriteFile(const cJVNetMessage& reply);
    // The disk worker's note: the status file is written (or traced).
    void TakeFileWritten(const cJVNetMessage& message);
    void TakeReplyFailure(cJVNetMessage& message);
    void TakeReply(const cJVNetMessage& message);

    const sFile mFile;
    const QString mTargetPath;
    const UWORD mGetMethod;
    const UWORD mSetMethod;
    bool mArchiveComplete = false;
    SLONG mState = 0;
    QDir mShowFolder;
    // Status requests not yet answered; a reply with none outstanding came too late and is dropped.
    int mOutstanding = 0;
    UWORD mTicksWaiting = 0;
    UWORD mReplyTimeoutTicks = kDefaultReplyTimeoutTicks;
    // Counts the stores; the disk worker's report carries the one it wrote for.
    ULONG mStoreNumber = 0;
    const nShowFileWriter::tReports mFileReports = std::make_shared<nShowFileWriter::cReports>();
};
