/*
 * Builds the Ulvrin branch once, with a hub that has a pair of units behind each given port and a
 * second entry for the directly connected pair, and shows it while either entry is visible.
 */
#include "TouchScreen/Forms/Setup/Status/KQSubsystemNode.h"

#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"

namespace
{
// A primary with its secondary chained behind it.
cKQSystemNode* MakePair(cTouchScreenKessrinStatusManager* manager, cKessrinStatusManager::eKessrinDevice primary,
                        QObject* parent)
{
    // The secondary is found by adding one to the primary, so the enum must keep the two adjacent.
    auto* const node = new cKQSystemNode(manager, primary, parent);
    node->AddChainedChild(
        new cKQSystemNode(manager, cKessrinStatusManager::eKessrinDevice(primary + 1), node));
    return node;
}
} // namespace

cKQSubsystemNode::cKQSubsystemNode(cTouchScreenKessrinStatusManager* manager,
                                   const QList<cKessrinStatusManager::eKessrinDevice>& hubPorts, QObject* parent)
    : cSystemNode(QStringLiteral("Ulvrin"), QString(), parent)
{
    auto* const hub = new cKQSystemNode(manager, cKessrinStatusManager::PRIMARY_HUB, this);
    for (cKessrinStatusManager::eKessrinDevice port : hubPorts)
    {
        // The pair hangs below the hub in the tree, though it is made with this node as parent.
        hub->AddChild(MakePair(manager, port, this));
    }
    cKQSystemNode* const direct = MakePair(manager, cKessrinStatusManager::KQ_1_PRIMARY, this);
    AddChild(hub);
    AddChild(direct);
}

bool cKQSubsystemNode::visible() const
{
    for (const cSystemNode* child : *GetChildren())
    {
        if (child->visible())
        {
            return true;
        }
    }
    return false;
}
