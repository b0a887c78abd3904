#pragma once

// Stands in for the ACN stack (RLP, SDT, DMP and SLP discovery) that the
// wireless-receiver side is written against: the same calls, over UDP with
// formats of this project's own (see AcnWire.h), so a console and receiver
// stand-ins on one host find, join and drive each other. It reaches no real
// receiver. One stack a process: its state is global and guarded by its
// recursive lock, which every callback runs under and which callers take with
// acn_port_protect. Costs nothing until netx_startup.
//
//     acn_port_protect_startup(); netx_seteth("lo"); netx_startup(); rlp_init(); sdt_init();
//     ... register callbacks, sdt_startup(1), SLPSupplStartup(ip, slp_fa_cb, 1), sdt_add_component(...)
//     then netx_poll() on one thread and sdt_tick()/discover_tick() on another.
#include <cstddef>
#include <cstdint>

struct sdt_session_s;

struct component_s
{
    unsigned char cid[16];
    unsigned char dcid[16];
    char fctn[64];
    char uacn[64];
    // 1 local, 3 foreign and seen by discovery, 0 foreign and no longer seen.
    int state;
    // Where a foreign component answers (host order), from its advertisement.
    uint32_t address;
    uint16_t port;
    // Seconds of discovery left before the component expires.
    int lifetime;
};

struct dmp_address_s
{
    uint32_t address;
};

enum dmp_command_type
{
    DMP_GET_PROPERTY = 1,
    DMP_SET_PROPERTY = 2,
    DMP_GET_PROPERTY_REPLY = 3,
    DMP_EVENT = 4,
    DMP_SUBSCRIBE = 7,
    DMP_GET_PROPERTY_FAIL = 9,
    DMP_SET_PROPERTY_FAIL = 10,
    DMP_SUBSCRIBE_ACCEPT = 12,
    DMP_SUBSCRIBE_REJECT = 13,
};

enum sdt_event_type
{
    SDT_EVENT_JOIN = 0,
    SDT_EVENT_LEAVE = 1,
    SDT_EVENT_CONNECT = 2,
    SDT_EVENT_REFUSED = 3,
    SDT_EVENT_JOIN_EXPIRED = 4,
    SDT_EVENT_MEMBER_GONE = 5,
};

enum DiscoverCbEvent_t
{
    DISCOVER_FOUND = 0,
    DISCOVER_EXPIRED = 1,
};

typedef void (*dmp_callback_t)(void* reference, dmp_command_type type, const component_s* local,
                               const component_s* foreign, sdt_session_s* session, unsigned address,
                               unsigned char* data, unsigned size);
typedef unsigned (*dmp_size_callback_t)(void* reference, unsigned address, const unsigned char* data,
                                        const unsigned char* end);
typedef void (*sdt_callback_t)(void* reference, sdt_event_type event, const component_s* local,
                               const component_s* foreign, sdt_session_s* session);
typedef void (*discover_callback_t)(void* reference, DiscoverCbEvent_t event, const component_s* component);
typedef void (*component_rx_t)(component_s* local, const unsigned char* data, size_t size);
typedef void (*slp_fa_callback_t)(int event);

typedef int acn_protect_t;

// UUID text (uppercase, 8-4-4-4-12) to 16 bytes and back; text holds 37 bytes.
bool textToCid(const char* text, unsigned char* cid);
char* cidToText(const unsigned char* cid, char* text);

int acn_port_protect_startup();
void acn_port_protect_shutdown();
acn_protect_t acn_port_protect();
void acn_port_unprotect(acn_protect_t protect);

// The interface by name; "" or an unknown name leaves the stack on 127.0.0.1.
int netx_seteth(const char* name);
int netx_startup();
void netx_shutdown();
// The interface's IPv4 address in network byte order, 0 when none.
uint32_t netx_getmyip();
// Waits at most 250 ms for a datagram and handles what came; -1 on a socket error.
int netx_poll();

int rlp_init();
void rlp_shutdown();
int sdt_init();
int sdt_startup(int acceptAdvertisements);
void sdt_shutdown();
// Session timers: heartbeats and expiries (every 100 ms).
void sdt_tick();
// Discovery timers: lifetimes and advertisements (every second).
void discover_tick();

component_s* sdt_add_component(const unsigned char* cid, const unsigned char* dcid, int local, int access,
                               component_rx_t receive);
component_s* sdt_find_component(const unsigned char* cid);
sdt_session_s* sdt_create_session(component_s* local, component_s* foreign, int reliability, int join);
void sdt_destroy_session(component_s* local, sdt_session_s* session, int reason);
int sdt_add_to_session(sdt_session_s* session, component_s* foreign, int reliability);

void get_dmp_address(dmp_address_s* descriptor, uint32_t address, int a, int b, int c, int d, int e, int f);
int dmp_tx_subscribe_property(component_s* local, component_s* foreign, sdt_session_s* session,
                              const dmp_address_s* address, int flags);
int dmp_tx_get_property(component_s* local, component_s* foreign, sdt_session_s* session,
                        const dmp_address_s* address, int flags);
int dmp_tx_set_property(component_s* local, component_s* foreign, sdt_session_s* session,
                        const dmp_address_s* address, const unsigned char* data, unsigned size, int flags);
void dmp_tx_flush_all();

void dmp_register_cb(dmp_callback_t callback, dmp_size_callback_t sizeCallback, void* reference);
void dmp_deregister_cb();
void sdt_register_app_cb(sdt_callback_t callback, void* reference);
void sdt_deregister_app_cb();
void discover_register_cb(discover_callback_t callback, void* reference);
void discover_set_slp_timing_params(int lifetimeSeconds, int retries);
int SLPSupplStartup(const char* address, slp_fa_callback_t callback, int active);
void SLPSupplShutdown();

uint8_t unmarshalU8(const unsigned char* data);
uint16_t unmarshalU16(const unsigned char* data);
uint32_t unmarshalU32(const unsigned char* data);

// The stack's own routines, handed back to it.
void callBack_for_DMP(component_s* local, const unsigned char* data, size_t size);
void slp_fa_cb(int event);

// A device's side, for stand-ins of receivers: answers to the console's requests, sent at the next flush.
int dmp_tx_reply(component_s* local, const component_s* foreign, dmp_command_type type, uint32_t address,
                 const unsigned char* data, unsigned size);
// Whether discovery advertises the local components (devices do, a console does not).
void discover_set_advertise(int advertise);
// The reader of one datagram, as netx_poll hands each (from and port in host order); takes the lock.
// For fuzzing and tests: it sends nothing but what the datagram asks for.
void netx_receive_datagram(const unsigned char* bytes, size_t length, uint32_t from, uint16_t port);
// Join requests are accepted while this is set (a device's default).
void sdt_set_accept_joins(int accept);
