#pragma once

// The list behind a grid of per-mix on/off switches on a set-up page (talkback
// or the signal generator routed to a mix): one switch per visible mix output
// channel of the wanted strip types, grouped by type in the order given, each
// driving the parameter "mix number + offset" of one named engine object, and
// offered to QML as the list model assignObjects. The whole list is rebuilt on
// every mixer-configuration change and every SetChannelStripTypes: the old
// switches' net objects go first, so no two drivers of one name exist, and the
// old widgets are deleted later (QML may still hold them until the model reset
// reaches it). Not creatable from QML; a page back end makes it and calls
// DestroyDrivers before deleting it.
//
// Refused with a trace, making no switch: a strip type outside the enumeration
// (dropped from the list), a channel without a mix in the stage box's
// configuration (mix number 255), a parameter beyond 16 bits, a driver name too
// long for a net object, and an empty or too long prefix or link object (then
// the list is empty). GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QObject>

class cChannel;

class cChannelStripAssignContainerWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannelStripAssignWidget>* assignObjects READ assignObjects CONSTANT)
public:
    static constexpr int kNamePrefixLength = 64;
    static constexpr int kLinkObjectLength = 128;
    // The strip types the mixer configuration knows: 0 to 17.
    static constexpr int kNumberOfStripTypes = 18;
    // "Le ", "Ri " or "Ed ", which the switch adds to its driver's name.
    static constexpr int kScreenPrefixLength = 3;

    cChannelStripAssignContainerWidget(const char* namePrefix, const char* linkObject, unsigned short parameterOffset,
                                       const cControlData& data, QObject* parent,
                                       QList<eChannelStripType> stripTypes);
    ~cChannelStripAssignContainerWidget() override;

    QQmlObjectListModel<cChannelStripAssignWidget>* assignObjects() const { return mModel; }
    QList<eChannelStripType> GetChannelStripTypes() const { return mStripTypes; }
    QList<cChannel*> GetChannels() const { return mChannels; }

    // Rebuilds the list, also for an equal list of types.
    void SetChannelStripTypes(QList<eChannelStripType> stripTypes);
    void UpdateChannelList();
    void UpdateLayout();
    void DestroyDrivers();
    // Given to every switch made from now on and to those there are: a click on one is taken
    // only while it answers true (cQtBooleanSwitchDriver::SetWriteGate).
    void SetWriteGate(cQtBooleanSwitchDriver::tWriteGate gate);

    // The name the container gives a channel's driver before the screen prefix: the name prefix,
    // the type's short name and the strip's number counted from 1 within its type, as the pages
    // show it. Empty, with a trace, when it would not fit a net-object name with the screen prefix.
    QByteArray DriverName(const cChannel& channel) const;

public slots:
    void MixerConfigurationChanged();

private:
    void SetStripTypes(const QList<eChannelStripType>& stripTypes);
    // One switch for the channel, linked; null, with a trace, when the channel gets none.
    cChannelStripAssignWidget* MakeSwitch(cChannel* channel, const sMixerConfigurationSettings& configuration);

    char mNamePrefix[kNamePrefixLength] = "";
    char mLinkObject[kLinkObjectLength] = "";
    // False when a name did not fit or was missing: no switch is made then.
    bool mNamesValid = false;
    const UWORD mParameterOffset;
    QList<eChannelStripType> mStripTypes;
    cQtBooleanSwitchDriver::tWriteGate mWriteGate;
    QList<cChannel*> mChannels;
    QQmlObjectListModel<cChannelStripAssignWidget>* const mModel;
};

Q_DECLARE_METATYPE(cChannelStripAssignContainerWidget*)
