#pragma once

// "Last Show Recalled Manager": remembers, across restarts, the name of the
// show recalled last, in a one-line text file of the data folder, for the
// show file managers: a recall's completion (parameter 0, two-way, passed on
// to the other show file managers) or a name set directly (parameter 1)
// replaces it; a new subscriber of parameter 1 is sent it. Created by the engine box under the message-poll lock and owned
// by it; syscall thread only; no lock. A name taken by message is written by the process's file
// worker (cJVNetPendingFiles), in the order taken, never under the poll lock; the job keeps only
// the path and the name, so the manager may go before it runs. Until it has run, a manager made on
// the same file reads the name it will hold.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <functional>

class cLastShowRecalledManager : public cNetObject
{
public:
    static constexpr const char* kName = "Last Show Recalled Manager";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kShowRecalledMethod = 0x1000;
    static constexpr UWORD kShowNameMethod = 0x1001;
    // What a subscriber is sent: the name cut to this many bytes, then a NUL.
    static constexpr int kSentNameBytes = 16;

    // filePath is the file's place, cFileLocations::StageBoxLastRecalledShowFilePath() in the
    // editor; the file is read at once.
    explicit cLastShowRecalledManager(const QString& filePath);
    ~cLastShowRecalledManager() override;

    // When the file exists, its first line, when not empty, becomes the name. An
    // unreadable file is traced and leaves the name as it was.
    void ReadLastShowRecalled();
    // Writes the name with a line end in place of the file's content, making the file's
    // folder with its parents first, on the calling thread. A failure is traced; the name held is
    // never touched.
    void WriteLastShowRecalled(const QString& name) { WriteFile(mFilePath, name); }
    // Runs on the file worker before each write it makes: a test's stand-in for a slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }

    // Empty until the file or a recall gives a name.
    QString GetLastShowRecalled() const { return mLastShowRecalled; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    // The NUL-terminated name from offset on; a name without its NUL ends with the message.
    static QString NameAt(const cJVNetMessage& message, int offset);
    void TakeName(const QString& name);
    static void WriteFile(const QString& path, const QString& name);

    const QString mFilePath;
    QString mLastShowRecalled;
    std::function<void()> mBeforeWrite;
};
