// Arbitrary datagrams into the ACN stand-in's reader, as a console's stack
// takes them from the network: adverts, joins, session frames and DMP
// messages whose values the receiver side's size table cuts; every value
// that comes out goes through the receiver manager's decoder into a record.
//
// Input: a sequence of records, each a length n (one byte) and n bytes, each
// handed over as one datagram from 127.0.0.1 (the reader never sends beyond
// loopback here). A value read past its datagram, or a decoder that reads
// past its value, is caught by the address sanitiser.
#include "Common/ACN/Acn.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
cShureDeviceManager* gManager = nullptr;
sShureDeviceSimpleDataModel gModel;
component_s* gLocal = nullptr;

void OnDmp(void*, dmp_command_type, const component_s*, const component_s*, sdt_session_s*, unsigned address,
           unsigned char* data, unsigned size)
{
    // A copy of exactly the bytes the reader hands over: a value past them is a fault.
    std::vector<unsigned char> value(data, data + (data != nullptr ? size : 0));
    gManager->OnDeviceDataUpdated(gModel, address, value.empty() ? nullptr : value.data(), unsigned(value.size()));
}

void OnDiscover(void*, DiscoverCbEvent_t event, const component_s* component)
{
    // A found component gets a session, so that its joins and DMP reach the reader too.
    if (event == DISCOVER_FOUND && component != nullptr && gLocal != nullptr)
    {
        sdt_create_session(gLocal, sdt_find_component(component->cid), 2, 1);
    }
}

void OnSdt(void*, sdt_event_type, const component_s*, const component_s*, sdt_session_s*) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    acn_port_protect_startup();
    netx_seteth("");
    netx_startup();
    rlp_init();
    sdt_init();
    dmp_register_cb(OnDmp, &cShureDeviceManager::GetDataSize, nullptr);
    sdt_register_app_cb(OnSdt, nullptr);
    sdt_startup(1);
    discover_register_cb(OnDiscover, nullptr);
    unsigned char cid[16] = {0x0C, 0x0C};
    unsigned char dcid[16];
    textToCid(cShureDeviceManager::kOwnDcidText, dcid);
    gLocal = sdt_add_component(cid, dcid, 1, 3, callBack_for_DMP);
    const unsigned char id[16] = {0x0A};
    gModel.Initialise(id, id, DEV_CATEGORY_AD);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made and ended within the input, before its interface watcher's first cycle: only its decoder is used.
    gManager = new cShureDeviceManager(nullptr);
    nFuzz::ForEachRecord<1>(data, size, 0, [](const uint8_t*, const uint8_t* bytes, size_t length) {
        netx_receive_datagram(bytes, length, 0x7F000001, 40000);
    });
    sdt_tick();
    discover_tick();
    delete gManager;
    gManager = nullptr;
    return 0;
}
