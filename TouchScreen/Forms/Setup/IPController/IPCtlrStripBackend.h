#pragma once

// One strip of the advanced controller page's picture (its keys, rotary functions or fader, or the
// layer and view keys), and the drop zone the quick set-up page gives channels to: an assignment
// goes to the controller UI manager, whose reply then refreshes the strip. Assignments need the
// IP_CONTROLLER_SETUP permission; without it they are refused with a trace and nothing is sent.
// GUI thread; owned by its layer (Qt parent).
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/IPController/ColourAndTextObject.h"

#include <QObject>

class cChannel;
class cIPCtlrUIManager;

class cIPCtlrStripBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cColourAndTextObject>* colourAndTextObjects READ GetItems CONSTANT)
    Q_PROPERTY(int stripIndex READ GetStripIndexProperty CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY channelChanged)
    Q_PROPERTY(sChannelStripKey key READ GetKey NOTIFY channelChanged)
public:
    cIPCtlrStripBackend(UBYTE channelItem, UBYTE stripIndex, UBYTE controllerLayer, int items,
                        cIPCtlrUIManager* manager, QObject* parent);

    QQmlObjectListModel<cColourAndTextObject>* GetItems() const { return mItems; }
    cColourAndTextObject* GetItem(int item) const { return mItems->at(item); }
    UBYTE GetStripIndex() const { return mStripIndex; }
    UBYTE GetControllerLayer() const { return mControllerLayer; }
    cChannel* GetChannel() const;
    cChannel* GetMixChannel() const;
    sChannelStripKey GetKey() const;

    // The mix a strip given this channel works on, from the manager's selected mix.
    static sChannelStripKey MixKeyFor(sChannelStripKey key, sChannelStripKey selectedMix);

public slots:
    void setChannel(cChannel* channel);
    void setChannelStripKey(sChannelStripKey key);
    void setChannelStripTypeAndNumber(eChannelStripType type, int number);
    void setSpacer();
    // Swaps this strip's settings with another strip's of the same layer.
    void swapWith(cIPCtlrStripBackend* other);

signals:
    void channelChanged();

private:
    int GetStripIndexProperty() const { return int(mStripIndex); }
    void Assign(sChannelStripKey key, sChannelStripKey mix);

    const UBYTE mChannelItem;
    const UBYTE mStripIndex;
    const UBYTE mControllerLayer;
    cIPCtlrUIManager* const mManager;
    QQmlObjectListModel<cColourAndTextObject>* const mItems;
};
