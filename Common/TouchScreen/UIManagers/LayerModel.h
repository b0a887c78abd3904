#pragma once

// One layer of one bank for the processing overview: a strip per channel strip key the bank
// switcher gives the layer, in strip order, each holding its channel strip's back end. Owned by its
// bank model's layer list; GUI thread (the QML engine thread) only; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QObject>

class cChannelStripManager;

class cLayerModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannelStrip>* strips READ GetStrips CONSTANT)
public:
    cLayerModel(eBank bank, UBYTE layer, const QList<sChannelStripKey>& keys, cChannelStripManager& strips,
                QObject* parent);
    ~cLayerModel() override;

    eBank GetBank() const { return mBank; }
    UBYTE GetLayer() const { return mLayer; }
    QQmlObjectListModel<cChannelStrip>* GetStrips() const { return mStrips; }

    // The strip shows the key's back end; nothing changes when it shows it already. An index
    // beyond the strips is traced and passed over.
    void UpdateStrip(UBYTE index, sChannelStripKey key);

private:
    const eBank mBank;
    const UBYTE mLayer;
    cChannelStripManager& mStripManager;
    QQmlObjectListModel<cChannelStrip>* const mStrips;
};
