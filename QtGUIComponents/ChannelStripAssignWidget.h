#pragma once

// One switch of a channel-strip assign grid: the mix channel it stands for and
// the boolean switch driver that carries its on/off state to one parameter of
// an engine object. Made by its container, with the container as parent; not
// creatable from QML. The driver's net object goes with DestroyDrivers, which
// the container calls before it lets the widget go. GUI thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <QObject>
#include <QPointer>

class cChannelStripAssignWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* switchDriver READ switchDriver NOTIFY switchDriverChanged)
public:
    static constexpr UBYTE kReadDivider = 50;

    cChannelStripAssignWidget(cChannel* channel, const cControlData& data, QObject* parent);
    ~cChannelStripAssignWidget() override;

    cChannel* channel() const { return mChannel; }
    cQtBooleanSwitchDriver* switchDriver() const { return mSwitchDriver; }

    // Names the driver's net object with this screen's prefix, added once: a name that already
    // starts with the prefix is taken as it is. A second call is refused with a trace.
    void CreateSwitchDriver(const char* name);
    void DestroyDrivers();

signals:
    void switchDriverChanged();

private:
    QPointer<cChannel> mChannel;
    cQtBooleanSwitchDriver* mSwitchDriver = nullptr;
};
