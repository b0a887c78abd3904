#pragma once

// The state getter, toggle and state signal of each node type, by its value, as
// the one-cell items of the scene-safes pages use them. A value outside the
// node types has none.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

namespace nSceneCellSlots
{
typedef cSceneSafeNode::eSceneSafeOn (cSceneSafeNode::*tStateGetter)() const;
typedef void (cSceneSafeNode::*tToggle)();
typedef void (cSceneSafeNode::*tStateSignal)(cSceneSafeNode::eSceneSafeOn);

struct sSlots
{
    tStateGetter mGetter;
    tToggle mToggle;
    tStateSignal mSignal;
};

inline const sSlots* Of(cSceneSafeNode::eNodeType nodeType)
{
    static const sSlots kSlots[] = {
        {&cSceneSafeNode::onGS, &cSceneSafeNode::toggleOnGS, &cSceneSafeNode::onGSChanged},
        {&cSceneSafeNode::onGSO, &cSceneSafeNode::toggleOnGSO, &cSceneSafeNode::onGSOChanged},
        {&cSceneSafeNode::onRF, &cSceneSafeNode::toggleOnRF, &cSceneSafeNode::onRFChanged},
        {&cSceneSafeNode::onUF, &cSceneSafeNode::toggleOnUF, &cSceneSafeNode::onUFChanged},
        {&cSceneSafeNode::onRoF, &cSceneSafeNode::toggleOnRoF, &cSceneSafeNode::onRoFChanged},
    };
    const int index = int(nodeType);
    return index >= 0 && index < int(sizeof(kSlots) / sizeof(kSlots[0])) ? &kSlots[index] : nullptr;
}

// The most a press may move (horizontal plus vertical, in pixels) and still be a tap.
constexpr int kTapDistance = 9;
} // namespace nSceneCellSlots
