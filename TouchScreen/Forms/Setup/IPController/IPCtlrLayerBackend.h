#pragma once

// One layer of the advanced controller page's picture: its channel strips and, on a CY6 or CY8,
// the strip of layer and view keys (which works on controller layer 0). GUI thread; owned by its
// widget (Qt parent), built once.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrStripBackend.h"

#include <QObject>

class cIPCtlrUIManager;

class cIPCtlrLayerBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIPCtlrStripBackend>* channelStrips READ GetChannelStrips CONSTANT)
    Q_PROPERTY(cIPCtlrStripBackend* utilityStrip READ GetUtilityStrip CONSTANT)
    Q_PROPERTY(int layerIndex READ GetLayerIndexProperty CONSTANT)
public:
    // An unknown model has no strips.
    cIPCtlrLayerBackend(eIPControllerManagerType model, UBYTE layer, cIPCtlrUIManager* manager, QObject* parent);

    QQmlObjectListModel<cIPCtlrStripBackend>* GetChannelStrips() const { return mChannelStrips; }
    cIPCtlrStripBackend* GetChannelStrip(int strip) const { return mChannelStrips->at(strip); }
    cIPCtlrStripBackend* GetUtilityStrip() const { return mUtilityStrip; }
    UBYTE GetLayerIndex() const { return mLayer; }

private:
    int GetLayerIndexProperty() const { return int(mLayer); }

    const UBYTE mLayer;
    QQmlObjectListModel<cIPCtlrStripBackend>* const mChannelStrips;
    cIPCtlrStripBackend* mUtilityStrip = nullptr;
};
