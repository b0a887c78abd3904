/*
 * Keeps a list model of assign switches, one for each visible mix output channel of the chosen
 * strip types that can be given a mix parameter and a driver name. Data flows in one direction:
 * the strip types select mChannels, and UpdateLayout turns those channels into linked widgets
 * through MakeSwitch. A change of types or of the mixer configuration discards all the widgets and
 * builds new ones. The write gate is kept outside the widgets, so it outlasts such a rebuild.
 */
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <cstdio>
#include <cstring>

namespace
{
// Copies a name that must fit whole; false, with a trace, for none or one too long.
bool CopyName(char* to, size_t size, const char* name, const char* what)
{
    if (name == nullptr || name[0] == '\0')
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: no %s", what);
        return false;
    }
    // strlen leaves out the terminator, so a buffer of 16 takes at most 15 characters. A refused
    // name leaves the target untouched.
    if (std::strlen(name) >= size)
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: %s \"%s\" is longer than %d characters", what, name,
                        int(size - 1));
        return false;
    }
    std::snprintf(to, size, "%s", name);
    return true;
}
} // namespace

cChannelStripAssignContainerWidget::cChannelStripAssignContainerWidget(const char* namePrefix, const char* linkObject,
                                                                       unsigned short parameterOffset,
                                                                       const cControlData& data, QObject* parent,
                                                                       QList<eChannelStripType> stripTypes)
    : QObject(parent),
      cControlData(data),
      mParameterOffset(parameterOffset),
      mModel(new QQmlObjectListModel<cChannelStripAssignWidget>(this))
{
    SetStripTypes(stripTypes);
    // Checked one by one rather than in a single && expression, so that two bad names give two
    // traces.
    const bool prefixValid = CopyName(mNamePrefix, sizeof(mNamePrefix), namePrefix, "name prefix");
    const bool linkValid = CopyName(mLinkObject, sizeof(mLinkObject), linkObject, "link object");
    mNamesValid = prefixValid && linkValid;
    UpdateChannelList();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // With this object as the receiver, Qt drops the connection when the container is
        // destroyed.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cChannelStripAssignContainerWidget::MixerConfigurationChanged);
    }
    else
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: no UI manager holder to tell of configuration changes");
    }
    UpdateLayout();
}

// The widgets are children of this object and are deleted later, by the QObject base, when this
// class's own members are already gone. Their drivers are therefore taken down here.
cChannelStripAssignContainerWidget::~cChannelStripAssignContainerWidget()
{
    DestroyDrivers();
}

void cChannelStripAssignContainerWidget::SetStripTypes(const QList<eChannelStripType>& stripTypes)
{
    mStripTypes.clear();
    for (const eChannelStripType type : stripTypes)
    {
        // A type outside the enumeration would index the type-name tables further on.
        if (type < 0 || type >= kNumberOfStripTypes)
        {
            DEBUG_ERR_TRACE("Channel-strip assign container: invalid channel strip type %d", int(type));
            continue;
        }
        mStripTypes.append(type);
    }
}

// The order matters: the channel list is built from the types, and the layout from the channel
// list.
void cChannelStripAssignContainerWidget::SetChannelStripTypes(QList<eChannelStripType> stripTypes)
{
    SetStripTypes(stripTypes);
    UpdateChannelList();
    UpdateLayout();
}

// Both steps are needed: the first picks up which channels are visible now, the second reads their
// mix numbers from the new configuration.
void cChannelStripAssignContainerWidget::MixerConfigurationChanged()
{
    UpdateChannelList();
    UpdateLayout();
}

void cChannelStripAssignContainerWidget::UpdateChannelList()
{
    // Cleared before the manager is looked up, so without one the list is empty and the next
    // layout has no switches.
    mChannels.clear();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const manager = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (manager == nullptr)
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: no channel manager, no channels");
        return;
    }
    const ListModelHelper<cChannel> visible = manager->GetVisibleMixOutputChannels();
    // The types form the outer loop, so channels are grouped in the order the types were given,
    // and within a type they keep the manager's order.
    for (const eChannelStripType type : mStripTypes)
    {
        for (cChannel* const channel : visible)
        {
            if (channel != nullptr && channel->GetChannelStripType() == type)
            {
                mChannels.append(channel);
            }
        }
    }
}

QByteArray cChannelStripAssignContainerWidget::DriverName(const cChannel& channel) const
{
    const QByteArray type = channel.GetChannelTypeShortName().toLatin1();
    // The key counts from 0 and the name from 1: prefix "Assign", type "Aux" and number 0 give
    // "Assign Aux 1".
    const int number = int(channel.GetKey().mChannelStripTypeNumber) + 1;
    const QByteArray name = QByteArray(mNamePrefix) + ' ' + type + ' ' + QByteArray::number(number);
    // The name must leave room for the screen prefix and the terminator. One that is too long is
    // refused, not cut, since cut names could coincide.
    if (type.isEmpty() || name.size() > sScreenObjectName::kCapacity - 1 - kScreenPrefixLength)
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: no driver name for \"%s\" (type %d)", name.constData(),
                        int(channel.GetChannelStripType()));
        return QByteArray();
    }
    return name;
}

// Every check comes before the widget is created, so a refused channel returns null with nothing
// to undo.
cChannelStripAssignWidget* cChannelStripAssignContainerWidget::MakeSwitch(
    cChannel* channel, const sMixerConfigurationSettings& configuration)
{
    const sChannelStripKey key = channel->GetKey();
    const UBYTE mix = configuration.GetNumberOfMixChannel(key);
    if (mix == sMixerConfigurationSettings::kNoMixNumber)
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: strip type %d number %d has no mix, no switch",
                        int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
        return nullptr;
    }
    // Added in a wider type so that an overflow shows: offset 0xFFFE with mix 1 gives 0xFFFF and
    // passes, while mix 2 gives 0x10000 and is refused instead of wrapping to parameter 0.
    const unsigned parameter = unsigned(mParameterOffset) + mix;
    if (parameter > 0xFFFFu)
    {
        DEBUG_ERR_TRACE("Channel-strip assign container: parameter 0x%X of mix %d is beyond 16 bits, no switch",
                        parameter, int(mix));
        return nullptr;
    }
    const QByteArray name = DriverName(*channel);
    if (name.isEmpty())
    {
        return nullptr;
    }
    auto* const widget = new cChannelStripAssignWidget(channel, *this, this);
    widget->CreateSwitchDriver(name.constData());
    // The gate is set before linking, so it is in place by the time the link starts carrying the
    // switch's changes.
    if (mWriteGate)
    {
        widget->switchDriver()->SetWriteGate(mWriteGate);
    }
    // Sends the engine's state at once, then carries the switch's changes back.
    widget->switchDriver()->Link(mLinkObject, UWORD(parameter), 0, 1, true);
    return widget;
}

void cChannelStripAssignContainerWidget::UpdateLayout()
{
    // The old widgets live on until the event loop deletes them, but their drivers must go now:
    // the new switches can have the same driver names.
    DestroyDrivers();
    // Copied before the model is cleared, as the widgets are still needed for deletion.
    // deleteLater keeps a widget valid if one of its own calls led here.
    const QList<cChannelStripAssignWidget*> old = mModel->toList();
    mModel->clear();
    for (cChannelStripAssignWidget* const widget : old)
    {
        widget->deleteLater();
    }
    // Tested only after the old switches are gone, so bad names always leave an empty model.
    if (!mNamesValid)
    {
        return;
    }
    // Read once, so that all switches of this layout get their mix numbers from the same
    // configuration.
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    for (cChannel* const channel : mChannels)
    {
        if (channel == nullptr)
        {
            continue;
        }
        if (cChannelStripAssignWidget* const widget = MakeSwitch(channel, configuration))
        {
            mModel->append(widget);
        }
    }
}

void cChannelStripAssignContainerWidget::DestroyDrivers()
{
    for (cChannelStripAssignWidget* const widget : mModel->toList())
    {
        widget->DestroyDrivers();
    }
}

void cChannelStripAssignContainerWidget::SetWriteGate(cQtBooleanSwitchDriver::tWriteGate gate)
{
    // Stored for switches made by later layouts, then passed to the present ones. An empty gate is
    // passed on to these as well, whereas MakeSwitch leaves it out.
    mWriteGate = std::move(gate);
    for (cChannelStripAssignWidget* const widget : mModel->toList())
    {
        if (widget->switchDriver() != nullptr)
        {
            widget->switchDriver()->SetWriteGate(mWriteGate);
        }
    }
}
