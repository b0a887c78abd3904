/*
 * Judges whether a path could name something the surface makes, using families of a prefix, a
 * suffix and a count. Install hands that check to the system builder under an owner key, and
 * Withdraw clears it under the same key.
 */
#include "Surface/Core/SurfaceMadeNames.h"

#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

#include <iterator>

namespace
{
constexpr int kChannels = cSwitchLEDUSBDriver::kNumberOfChannels;

// The switch and LED board's channels: made for every channel whatever the surface's size.
constexpr sNumberedNameFamily kChannelFamilies[] = {
    {"Control Surface Channel ", " PAFL Switch", kChannels},
    {"Control Surface Channel ", " Mix Switch", kChannels},
    {"Control Surface Channel ", " Mute Switch", kChannels},
    {"Control Surface Channel ", " Mix Switch LED", kChannels},
    {"Control Surface Channel ", " DCA Mute LED", kChannels},
    {"Control Surface Channel ", " Rotary LED", kChannels},
};
} // namespace

bool nSurfaceMadeNames::MayBeMade(const char* path, UBYTE numberOfStrips)
{
    const sNumberedNameFamily faders[] = {{"Control Surface Motor Fader ", "", numberOfStrips}};
    // Both tables must allow the path; either one can rule it out.
    return cSystemBuilder::FamiliesMayMake(kChannelFamilies, std::size(kChannelFamilies), path) &&
           cSystemBuilder::FamiliesMayMake(faders, std::size(faders), path);
}

void nSurfaceMadeNames::Install(const void* owner, UBYTE numberOfStrips)
{
    if (gSystemBuilder != nullptr)
    {
        // The strip count is captured by value because the builder calls the check after Install
        // has returned.
        gSystemBuilder->SetMadeByConfiguration(
            owner, [numberOfStrips](const char* path) { return MayBeMade(path, numberOfStrips); });
    }
}

void nSurfaceMadeNames::Withdraw(const void* owner)
{
    if (gSystemBuilder != nullptr)
    {
        // A null check under the same owner removes the one Install set.
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
    }
}
