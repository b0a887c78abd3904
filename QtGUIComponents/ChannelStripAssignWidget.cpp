/*
 * Builds an assign switch in two steps: the constructor stores the channel and the screen context,
 * then CreateSwitchDriver makes the driver under a name of this screen's own and announces it.
 */
#include "QtGUIComponents/ChannelStripAssignWidget.h"

#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

cChannelStripAssignWidget::cChannelStripAssignWidget(cChannel* channel, const cControlData& data, QObject* parent)
    : QObject(parent), cControlData(data), mChannel(channel)
{
}

cChannelStripAssignWidget::~cChannelStripAssignWidget()
{
    // The driver is a child, deleted after this; its net object goes first, while this is whole.
    DestroyDrivers();
}

void cChannelStripAssignWidget::CreateSwitchDriver(const char* name)
{
    if (mSwitchDriver != nullptr)
    {
        DEBUG_ERR_TRACE("SwitchWidgetDriver already exists!");
        return;
    }
    if (name == nullptr || name[0] == '\0')
    {
        DEBUG_ERR_TRACE("A channel-strip assign switch needs a driver name");
        return;
    }
    const char* const type = GetTouchScreenTypeString(GetPosition());
    const size_t typeLength = std::strlen(type);
    // The blank belongs to the test: on the left screen "Le Mix 1" is kept, while "Left 1" becomes
    // "Le Left 1".
    const bool prefixed = typeLength > 0 && std::strncmp(name, type, typeLength) == 0 && name[typeLength] == ' ';
    sScreenObjectName objectName;
    if (prefixed)
    {
        std::snprintf(objectName.mText, sizeof(objectName.mText), "%s", name);
    }
    else
    {
        objectName = ApplyPrefix(GetPosition(), name);
    }
    mSwitchDriver = new cQtBooleanSwitchDriver(objectName.Text(), kReadDivider, true, this);
    emit switchDriverChanged();
}

void cChannelStripAssignWidget::DestroyDrivers()
{
    // The pointer stays set afterwards, so CreateSwitchDriver still refuses, and the destructor
    // calls DestroyDriver again if the container already has.
    if (mSwitchDriver != nullptr)
    {
        mSwitchDriver->DestroyDriver();
    }
}
