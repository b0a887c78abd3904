// Arbitrary datagrams into a media-control device's receive path and reply
// parser, as a device (or anyone who sends from its address) could send them.
//
// Input: one control byte (bit 0: a transmitter rather than a receiver; bit
// 1: configuration index tracking on, as a time-out in the subscription
// gives), then the datagram's bytes. After the datagram the device's records
// are dumped, and the bank store still has its 26 banks; a difference aborts.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The receive path's error lines would flood the run.
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const eSennheiserMCDeviceType type =
        (data[0] & 1) != 0 ? SENNHEISER_MC_SR_IEM_TRANSMITTER : SENNHEISER_MC_EM_MIC_RECEIVER;
    cSennheiserMediaControlCombinedDevice device(type, "fuzz device", nullptr, nullptr);
    if ((data[0] & 2) != 0)
    {
        device.SetAttributeUpdateSettings(10, 100, true, true, true);
    }
    device.HandleSennheiserMessage(data + 1, size - 1, 0);
    device.CheckAttributeTimeout();
    std::ostringstream dump;
    device.LogDeviceState(dump);
    if (device.GetBankFrequencyStore().size() != cSennheiserMediaControlCombinedDevice::BANKLIST_MAX_NUMBER_OF_BANK_POSITIONS)
    {
        fprintf(stderr, "MediaControlDatagramFuzz: the bank store lost its banks\n");
        abort();
    }
    return 0;
}
