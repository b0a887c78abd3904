#pragma once

// The project's images of switches, made once at start.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
class cProjectSwitchImageFactory
{
public:
    cProjectSwitchImageFactory() = default;
    cProjectSwitchImageFactory(const cProjectSwitchImageFactory&) = delete;
    cProjectSwitchImageFactory& operator=(const cProjectSwitchImageFactory&) = delete;
};
