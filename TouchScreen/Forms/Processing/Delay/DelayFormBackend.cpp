/*
 * Builds the delay page and keeps its current tab in step with the selected channel. The
 * eDelayFormTab value ties the parts together: it indexes kTabs and mFamilies, serves as the tab
 * id and tells each family which strips it holds. A selection change passes through TabOf to the
 * tab model, while each family listens to the dialog for itself.
 */
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include <mutex>

// Outside any namespace: the resource's initialiser is a global function.
static void InitialiseDelayPageResources()
{
    Q_INIT_RESOURCE(delay);
}

namespace
{
struct sTab
{
    const char* mName;
    bool mVisible;
};
// Indexed by eDelayFormTab. The input family has no tab of its own: an input's page shows no tab bar.
const sTab kTabs[] = {
    {"Input Delays", false}, {"Group Delays", true}, {"Aux Delays", true},
    {"Main Delays", true},   {"Matrix Delays", true},
};
} // namespace

cDelayFormBackend::cDelayFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    nProcessingPage::EnsurePageResources();
    static std::once_flag once;
    std::call_once(once, InitialiseDelayPageResources);
    setObjectName(QStringLiteral("DelayForm"));
    mTabs = new cTabModel(this);
    // Runs in enum order, so Input must stay the first value and Matrix the last, with a kTabs row
    // for each.
    for (int tab = Input; tab <= Matrix; ++tab)
    {
        mTabs->appendTab(new cTabInfo(QString::fromLatin1(kTabs[tab].mName), tab, true, kTabs[tab].mVisible, QVariant()));
    }
    mUnitsBackend = new cDelayUnitsBackend(*this, this);
    for (int tab = Input; tab <= Matrix; ++tab)
    {
        mFamilies[tab] = new cChannelDelayFormBackend(tab, *this, this);
    }
    cUserInterfaceDialog* const dialog = nProcessingPage::Dialog(*this);
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cDelayFormBackend::ChangeChannel);
    }
    // Called without a dialog too: null then leaves the page with no current tab.
    ChangeChannel(dialog != nullptr ? dialog->GetSelectedChannel() : nullptr);
}

cDelayFormBackend::~cDelayFormBackend()
{
    DestroyDrivers();
}

cDelayFormBackend::eDelayFormTab cDelayFormBackend::TabOf(eChannelStripType type)
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        return Group;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        return Aux;
    case MAIN_CHANNEL:
        return Main;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return Matrix;
    default:
        // FX sends among them: their delays are set with the inputs'.
        return Input;
    }
}

// Accepts 0 to 4; a value such as -1 or 5 gives nullptr instead of reading past the array.
cChannelDelayFormBackend* cDelayFormBackend::GetFamily(int tab) const
{
    return tab >= Input && tab <= Matrix ? mFamilies[tab] : nullptr;
}

void cDelayFormBackend::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || (!channel->isInput() && !channel->isMixOutput()))
    {
        mTabs->setCurrentIndex(-1);
        return;
    }
    const int id = int(TabOf(channel->GetChannelStripType()));
    cTabInfo* const current = mTabs->currentTab();
    // There is no current tab after an index of -1, hence the null check. Going from a mono aux to
    // a stereo aux keeps id 2 and stops here; going on to a main gives id 3 and switches.
    if (current != nullptr && current->tabId() == id)
    {
        return;
    }
    mTabs->setCurrentTabId(id);
}

void cDelayFormBackend::DestroyDrivers()
{
    // The destructor calls this again after an explicit call, and the flag makes the second pass
    // do nothing.
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    mUnitsBackend->DestroyDrivers();
    for (cChannelDelayFormBackend* const family : mFamilies)
    {
        family->DestroyDrivers();
    }
}
