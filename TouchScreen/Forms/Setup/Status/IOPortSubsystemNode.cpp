/*
 * Fills the I/O ports branch with one node for each port from firstPort up to, but not including,
 * endPort, and shows the branch while at least one of them is visible.
 */
#include "TouchScreen/Forms/Setup/Status/IOPortSubsystemNode.h"

#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"

#include <cstdio>

cIOPortSubsystemNode::cIOPortSubsystemNode(const char* prefix, UBYTE firstPort, UBYTE endPort,
                                           const std::vector<cTouchScreenKessrinStatusManager*>& managers,
                                           cUIOptionCardManager* optionCards, QObject* parent)
    : cSystemNode(QStringLiteral("I/O Ports"), QString(), parent)
{
    for (UBYTE port = firstPort; port < endPort; ++port)
    {
        char name[64];
        snprintf(name, sizeof(name), "%sHome Screen IO Port %d Status", prefix, port);
        // The managers count from the first port of the range: with firstPort 2, port 3 takes
        // entry 1. A port beyond the list gets null.
        const size_t entry = size_t(port - firstPort);
        cTouchScreenKessrinStatusManager* const manager = entry < managers.size() ? managers[entry] : nullptr;
        AddChild(new cIOPortSystemNode(port, name, manager, optionCards, this));
    }
}

bool cIOPortSubsystemNode::visible() const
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
