#pragma once

// The back end of the Utility screen's "Memory" tab: the tab model of its show-manager and
// library-manager pages, which show placeholders until they come. Made on first use by the utility
// back end, its Qt child; GUI thread only, no lock of its own.
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cMemoryFormBackend : public cSetupTabBackend
{
    Q_OBJECT
public:
    enum eMemoryTabs
    {
        SHOW_MANAGER = 0,
        LIBRARY_MANAGER = 1,
    };
    Q_ENUM(eMemoryTabs)

    cMemoryFormBackend(const cControlData& controlData, QObject* parent);

    // Its pages have no drivers.
    void DestroyDrivers() {}
};
