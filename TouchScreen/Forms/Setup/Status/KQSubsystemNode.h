#pragma once

// The Ulvrin port of the status tree in its fixed shape: the primary hub
// with a cascaded pair of units behind each of its ports, and a pair
// connected without a hub. GUI thread only; made by the status back end.
#include "Common/KessrinStatusManager.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

#include <QList>

class cTouchScreenKessrinStatusManager;

class cKQSubsystemNode : public cSystemNode
{
    Q_OBJECT
public:
    cKQSubsystemNode(cTouchScreenKessrinStatusManager* manager,
                     const QList<cKessrinStatusManager::eKessrinDevice>& hubPorts, QObject* parent);

    bool visible() const override;
};
