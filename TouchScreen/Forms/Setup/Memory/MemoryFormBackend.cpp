/*
 * Builds each page's back end the first time its getter is called and returns the same object
 * afterwards. Both take their clients from the manager holder at that moment, so a client that
 * appears later is not picked up.
 */
#include "TouchScreen/Forms/Setup/Memory/MemoryFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Show Manager", cMemoryFormBackend::SHOW_MANAGER, true},
    {"Library Manager", cMemoryFormBackend::LIBRARY_MANAGER, true},
};
} // namespace

cMemoryFormBackend::cMemoryFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, nullptr, kTabs)
{
}

cShowManagerFormBackend* cMemoryFormBackend::GetShowManagerFormBackend()
{
    if (mShows == nullptr)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        // This object is passed twice: as the control data and as the Qt parent that deletes the
        // page.
        mShows = new cShowManagerFormBackend(*this, holder != nullptr ? holder->GetShowManagerClient() : nullptr,
                                             holder != nullptr ? holder->GetSystemBusyStatus() : nullptr, this);
    }
    return mShows;
}

cLibraryManagerFormBackend* cMemoryFormBackend::GetLibraryManagerFormBackend()
{
    if (mLibraries == nullptr)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        // Without a holder the page is still made, with a null client: it traces that, shows empty
        // lists and refuses operations.
        mLibraries = new cLibraryManagerFormBackend(*this, holder != nullptr ? holder->libraryManager() : nullptr, this);
    }
    return mLibraries;
}
