#pragma once

// One of a bank's six layers, for the pages: a fixed list of its strip slots,
// strip 0 first. Owned by its bank; GUI thread.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

class cStrip;

class cLayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* strips READ GetStripsModel CONSTANT)
public:
    cLayer(eBank bank, UBYTE layer, UBYTE numberOfStrips, QObject* parent);
    ~cLayer() override;

    QQmlObjectListModelBase* GetStripsModel() const;
    QQmlObjectListModel<cStrip>* GetStrips() const { return mStrips; }
    // Null outside the layer.
    cStrip* GetStrip(int strip) const;

private:
    QQmlObjectListModel<cStrip>* mStrips;
};
