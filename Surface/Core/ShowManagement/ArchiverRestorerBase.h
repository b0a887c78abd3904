#pragma once

// What the show file manager asks of each component of a show: write its part
// into a show folder on a store, read it back on a recall, and how far either
// has gone. A component that completes at once keeps these defaults; a failed
// component only traces and is left out of the show, or left as it was.
// Made and deleted by the show file manager under the message-poll lock; every
// call after construction comes on the syscall thread (or under that lock).
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

class QTextStream;
class cStageBoxDiscoveryObjectBase;

// The process's stage-box discovery object, whose configurations, assignments and MIDI channel some
// components keep; null, traced, when there is none.
cStageBoxDiscoveryObjectBase* StageBoxDiscoveryObject();

class cArchiverRestorerBase
{
public:
    virtual ~cArchiverRestorerBase() = default;

    virtual bool GetArchiveComplete() const { return true; }
    virtual bool GetRestoreComplete() const { return true; }
    // Whether the last store or recall ended without doing all of its work (read once complete).
    virtual bool HasFailed() const { return false; }
    // Whether the last store lost something it had got, for a file that could not be written: a
    // show packed now would lack it (read once complete).
    virtual bool HasWriteFailed() const { return false; }
    // The units this component adds to the progress of a whole show.
    virtual UWORD GetProgressTotal() const { return 1; }
    virtual UWORD GetArchiveProgress() const { return GetArchiveComplete() ? 1 : 0; }
    virtual UWORD GetRestoreProgress() const { return GetRestoreComplete() ? 1 : 0; }
    // Returns at once; the archive may end later, when a reply arrives.
    virtual void Archive(QDir showFolder) = 0;
    // showVersion: the version of the show being recalled.
    virtual void Restore(QDir showFolder, UBYTE showVersion) = 0;
};

// An archiver/restorer that is also a net object and finds, by name, the one
// object whose state it keeps (its target). The answer to the find comes later
// as a message; a target that is not found stays not found. Syscall thread.
class cArchiverRestorerSeekObjectBase : public cArchiverRestorerBase, public cSeekObject
{
public:
    // tickScan: for a member that gives up on a silent target after a time-out.
    explicit cArchiverRestorerSeekObjectBase(const char* name, bool tickScan = false);
    ~cArchiverRestorerSeekObjectBase() override;

    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool IsTargetFound() const { return mFound; }
    UWORD GetTargetConnectionId() const { return mTargetConnectionId; }
    UWORD GetTargetHandle() const { return mTargetHandle; }

protected:
    // Whether a reply came from the found target: anything else is not taken as its answer.
    bool IsFromTarget(const cJVNetMessage& message) const;
    // Nothing is sent while the target has not been found, nor data longer than a message: false.
    bool SendToTarget(UWORD method, const QByteArray& data);

    bool mFound = false;
    UWORD mTargetConnectionId = kNoConnection;
    UWORD mTargetHandle = kNoHandle;
};

// The status file shared by the status archivers: the file version on line 1,
// then the status bytes as decimals each followed by a comma on line 2.
namespace nStatusFile
{
// 1 and 3 give "1,3,"; no bytes give an empty line.
QString StatusLine(const QByteArray& status);
// Splits at every comma, keeping empty pieces; the piece after the last comma is dropped.
QStringList StatusPieces(const QString& line);
// A piece as a decimal integer (0 when it is no number), surrounding blanks and a carriage return ignored.
int Number(const QString& text);
// Each piece as a byte: its low 8 bits.
QByteArray StatusBytes(const QString& line);
// The next line as a file version: its low 8 bits.
UBYTE ReadVersion(QTextStream& stream);
} // namespace nStatusFile
