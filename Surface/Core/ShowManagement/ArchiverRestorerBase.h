#pragma once

// What the show file manager asks of each component of a show: write its part
// into a show folder on a store, read it back on a recall (after the mixer and
// input configurations are applied), and how far either has gone. A component
// that completes at once keeps these defaults. Archive returns at once and
// completes at once or later; neither reports failure, only traces. Called on
// the syscall thread.
#include "JVNet/Core/Types.h"

#include <QDir>

class cArchiverRestorerBase
{
public:
    virtual ~cArchiverRestorerBase() = default;

    virtual bool GetArchiveComplete() const { return true; }
    virtual bool GetRestoreComplete() const { return true; }
    // The units this component adds to a whole show's progress.
    virtual UWORD GetProgressTotal() const { return 1; }
    virtual UWORD GetArchiveProgress() const { return GetArchiveComplete() ? 1 : 0; }
    virtual UWORD GetRestoreProgress() const { return GetRestoreComplete() ? 1 : 0; }
    virtual void Archive(QDir showFolder) = 0;
    // showVersion: the version of the show being recalled.
    virtual void Restore(QDir showFolder, UBYTE showVersion) = 0;
};
