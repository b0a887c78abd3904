#pragma once

// The project's switch styles: how many states each named style has and how
// its images are made (graphics factory, application resources, or derived
// from the up images). One instance, made by the widget graphics start-up and
// installed behind cSwitchImageFactory. GUI thread.
#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

class cProjectSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    cProjectSwitchImageFactory() = default;
    cProjectSwitchImageFactory(const cProjectSwitchImageFactory&) = delete;
    cProjectSwitchImageFactory& operator=(const cProjectSwitchImageFactory&) = delete;

    // Exact names, three prefixes; anything else traces "Unhandled Style: %s" and counts 1.
    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    // A new set; the caller owns it.
    cSwitchImages* GetSwitchImages(QSize size, QString style) override;
};
