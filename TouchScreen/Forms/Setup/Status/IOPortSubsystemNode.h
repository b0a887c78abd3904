#pragma once

// The "I/O Ports" entry of the status tree: one node per card slot, each a
// net object named after the screen. GUI thread; made by the status back end
// under the message-poll lock.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

#include <vector>

class cIOPortSystemNode;
class cTouchScreenKessrinStatusManager;
class cUIOptionCardManager;

class cIOPortSubsystemNode : public cSystemNode
{
    Q_OBJECT
public:
    // managers holds the status manager of each port of the range, first port first (null entries
    // allowed).
    cIOPortSubsystemNode(const char* prefix, UBYTE firstPort, UBYTE endPort,
                         const std::vector<cTouchScreenKessrinStatusManager*>& managers,
                         cUIOptionCardManager* optionCards, QObject* parent);

    bool visible() const override;
};
