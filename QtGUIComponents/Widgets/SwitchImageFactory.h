#pragma once

// The widgets' one factory of switch images, made on first use. A first
// shape: its subsystem gives it images. GUI thread; the program deletes it
// at shut-down with DeleteInstance().
class cSwitchImageFactory
{
public:
    static cSwitchImageFactory* Instance();
    static bool HasInstance() { return sInstance != nullptr; }
    static void DeleteInstance();

    cSwitchImageFactory(const cSwitchImageFactory&) = delete;
    cSwitchImageFactory& operator=(const cSwitchImageFactory&) = delete;

private:
    cSwitchImageFactory() = default;

    static cSwitchImageFactory* sInstance;
};
