#pragma once

// The back end of the Utility screen's "Memory" tab: the tab model of its "Show Manager" and
// "Library Manager" pages, whose back ends it builds on first read, on the UI manager holder's show,
// busy-status and library clients, as its Qt children. Made on first use by the utility back end,
// its Qt child; GUI thread only, no lock of its own.
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"


class cLibraryManagerFormBackend;
class cShowManagerFormBackend;

class cMemoryFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cShowManagerFormBackend* showManagerFormBackend READ GetShowManagerFormBackend CONSTANT)
    Q_PROPERTY(cLibraryManagerFormBackend* libraryManagerFormBackend READ GetLibraryManagerFormBackend CONSTANT)
public:
    enum eMemoryTabs
    {
        SHOW_MANAGER = 0,
        LIBRARY_MANAGER = 1,
    };
    Q_ENUM(eMemoryTabs)

    cMemoryFormBackend(const cControlData& controlData, QObject* parent);

    // Each built on first read.
    cShowManagerFormBackend* GetShowManagerFormBackend();
    cLibraryManagerFormBackend* GetLibraryManagerFormBackend();
    bool IsShowManagerBuilt() const { return mShows != nullptr; }
    bool IsLibraryManagerBuilt() const { return mLibraries != nullptr; }

    // Its pages have no drivers.
    void DestroyDrivers() {}

private:
    cShowManagerFormBackend* mShows = nullptr;
    cLibraryManagerFormBackend* mLibraries = nullptr;
};
