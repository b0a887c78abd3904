/*
 * Supplies the eight rows of the tab bar and a lazy holder that builds the quick widget when first
 * resolved. The page's resources are registered once per process, however many of these back ends
 * are made.
 */
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsFormBackend.h"

#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"

namespace
{
// Ids run from 0, so the tab labelled "8" has id 7, the highest group number the quick widget
// accepts.
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"1", 0, true}, {"2", 1, true}, {"3", 2, true}, {"4", 3, true},
    {"5", 4, true}, {"6", 5, true}, {"7", 6, true}, {"8", 7, true},
};
static_assert(sizeof(kTabs) / sizeof(kTabs[0]) == cMuteGroupsFormBackend::kNumberOfMuteGroups, "one tab per group");
} // namespace

cMuteGroupsFormBackend::cMuteGroupsFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "UtilitySetupForm", kTabs)
{
    // The page's QML, from this library, before the page loads.
    static const bool pagesRegistered = [] {
        Q_INIT_RESOURCE(mutegroups);
        return true;
    }();
    Q_UNUSED(pagesRegistered);
    const cControlData& data = *this;
    mQuickWidget = MakeLazy<cMuteGroupsQuickWidget, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
}
