#pragma once

// "Last Show Recalled Manager": remembers, across restarts, the name of the
// show recalled last, in a one-line text file of the data folder, for the
// show file managers. Its messages come with the show files; so far it keeps
// the file. Created by the engine box under the message-poll lock and owned
// by it; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cLastShowRecalledManager : public cNetObject
{
public:
    static constexpr const char* kName = "Last Show Recalled Manager";
    static constexpr UWORD kNumberOfParameters = 2;

    // filePath is the file's place, cFileLocations::StageBoxLastRecalledShowFilePath() in the
    // editor; the file is read at once.
    explicit cLastShowRecalledManager(const QString& filePath);
    ~cLastShowRecalledManager() override;

    // When the file exists, its first line, when not empty, becomes the name. An
    // unreadable file is traced and leaves the name as it was.
    void ReadLastShowRecalled();
    // Writes the name with a line end in place of the file's content, making the file's
    // folder with its parents first. A failure is traced; the name held is never touched.
    void WriteLastShowRecalled(const QString& name);

    // Empty until the file or a recall gives a name.
    QString GetLastShowRecalled() const { return mLastShowRecalled; }

private:
    const QString mFilePath;
    QString mLastShowRecalled;
};
