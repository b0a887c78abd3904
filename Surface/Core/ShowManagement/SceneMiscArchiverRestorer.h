#pragma once

// The files a show carries beside its scenes, chosen by name from the data
// folder's scenes folder: the saved cue lists, the current cue list, the name
// of the cue list loaded last and the scene update filters. A store copies
// them into the show's "Scenes" folder; a recall replaces the live ones with
// the show's and tells the scene manager intermediate which cue list was
// loaded last. Complete at once. Made and deleted by the show file manager;
// Archive and Restore run on the syscall thread, taking no lock. The live
// files are read as they are about to be and replaced through the process's
// pending files, in order with the cue lists' own writes; the show's copies
// are read from what its unpack held.
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QList>
#include <QRegExp>
#include <QString>

class cSceneMiscArchiverRestorer : public cArchiverRestorerBase
{
public:
    cSceneMiscArchiverRestorer();
    ~cSceneMiscArchiverRestorer() override;

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // Whether a file of that name travels with a show.
    bool Qualifies(const QString& fileName) const;
    // Copies the qualifying files lying directly in source into target; an existing file is never replaced.
    void WriteLastLoadedCuelistNameToFile() const;
    void ReadLastLoadedCuelistNameFromFile() const;
    QString GetArchiveDirectory(const QDir& showFolder) const;

private:
    QList<QRegExp> mPatterns;
};
