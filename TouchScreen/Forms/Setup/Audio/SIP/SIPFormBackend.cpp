/*
 * Builds one tab and one channel list per member type that the DCA manager names for SIP, and
 * offers the list picked by the tab id to the page. Construction fills the tabs first and then
 * subscribes to the mixer and input configuration signals, which lead back to the same build step.
 * Tab model, list map and tab id are the shared state: a rebuild replaces the contents of the
 * first two and leaves the id as it was.
 */
#include "TouchScreen/Forms/Setup/Audio/SIP/SIPFormBackend.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QPointer>

cSIPFormBackend::cSIPFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mTabModel(new cTabModel(this))
{
    setObjectName(QStringLiteral("SIPFormBackend"));
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(sipsetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    ConstructSIPTabs();
    ConnectSignalSlots();
}

QQmlObjectListModel<cChannel>* cSIPFormBackend::GetChannelListModel() const
{
    // Looked up with find, so an id without a list adds no null entry to the map; ConstructSIPTabs
    // dereferences each entry when it clears the lists.
    const auto found = mChannelLists.find(UBYTE(mTabId));
    return found != mChannelLists.end() ? found->second : nullptr;
}

void cSIPFormBackend::showSoftKeySetup()
{
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::SURFACE_SOFT_KEY_STATE);
        return;
    }
    DEBUG_ERR_TRACE("SIP page: no screen to show the soft-key set-up on");
}

void cSIPFormBackend::setTabId(int tabId)
{
    // Setting the current id again emits nothing, so a binding that writes the value back can't
    // loop.
    if (tabId == mTabId)
    {
        return;
    }
    mTabId = tabId;
    emit sipSafeChannelListModelChanged();
}

void cSIPFormBackend::Reconstruct()
{
    ConstructSIPTabs();
}

void cSIPFormBackend::ConstructSIPTabs()
{
    // The old tabs and lists go once control is back in the event loop: the page may still show them.
    for (cTabInfo* const tab : mTabModel->tabs()->toList())
    {
        // The guard turns null if removeTab already deleted the tab, so deleteLater only reaches
        // one that still exists.
        const QPointer<cTabInfo> held(tab);
        mTabModel->removeTab(tab);
        if (held != nullptr)
        {
            held->deleteLater();
        }
    }
    for (const auto& entry : mChannelLists)
    {
        entry.second->deleteLater();
    }
    // Emptied at once, so GetChannelListModel can't hand out a list already due for deletion.
    mChannelLists.clear();

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a holder or channel manager the tabs are still made, each with an empty list.
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    int tabId = 0;
    for (const cDCAManager::eMemberType type : cDCAManager::GetRelevantChannelTypesSIP())
    {
        auto* const list = new QQmlObjectListModel<cChannel>(this);
        mChannelLists[UBYTE(type)] = list;
        QList<cChannel*> listed;
        if (channels != nullptr)
        {
            for (cChannel* const channel : channels->GetChannels(cDCAManager::ChannelTypeToStripType(type)))
            {
                // A stereo pair once, by its left channel.
                if (channel != nullptr && channel->IsValid() && channel->LeftHandSide())
                {
                    listed.append(channel);
                }
            }
        }
        list->append(listed);
        mTabModel->appendTab(
            new cTabInfo(cDCAManager::DescribeMemberType(type), tabId, true, true, QVariant::fromValue(list)));
        ++tabId;
    }
    emit mTabModel->currentTabChanged(mTabModel->currentTab());
    // The id may be unchanged while the list behind it is a new object, so QML has to read the
    // property again.
    emit sipSafeChannelListModelChanged();
}

void cSIPFormBackend::ConnectSignalSlots()
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // More or fewer groups, or other inputs paired.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cSIPFormBackend::Reconstruct,
                Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cSIPFormBackend::Reconstruct,
                Qt::QueuedConnection);
    }
}
