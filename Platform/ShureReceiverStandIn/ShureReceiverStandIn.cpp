// Stands in for one wireless receiver on the ACN stand-in's network: a
// component of a catalogue class that advertises itself, accepts a console's
// session, answers subscribes and gets with its properties (the addresses and
// sizes the console reads), and takes sets, sending each back as an event to
// every subscriber. It reaches nothing but the stand-in stack; real
// receivers neither see nor answer it.
//
//   --cid UUID        its component identifier (default a fixed test one)
//   --dcid UUID       its device class (default the first one-channel class)
//   --interface NAME  the network interface (default loopback)
//   --channels N      1 to 4 (default 1)
//   --name TEXT       device name; --model TEXT model name
//   --channel-name C=TEXT   a channel's name
//   --value 0xADDRESS=HEX   any property's bytes (its size is their count)
//
// Prints `session <CID> <DCID> "<fctn>" "<uacn>"` for every console that
// joins and `set 0x%08X <value hex>` for every set it takes, each a line on
// standard output, flushed. Its levels (audio, RF, active antennas) stream to
// their subscribers once a second. SIGUSR1 makes it leave every console's
// session and keep advertising, as a receiver whose network dropped does.
// Runs until SIGTERM or SIGINT.
#include "Common/ACN/Acn.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::atomic<bool> gRun{true};
std::atomic<bool> gLeave{false};
// The consoles' sessions, under the stack's lock.
std::vector<sdt_session_s*> gSessions;

void Stop(int)
{
    gRun = false;
}

struct sProperty
{
    std::vector<unsigned char> mValue;
    bool mVariable = false;
    std::set<std::string> mSubscribers; // consoles' CIDs as bytes
};

std::map<unsigned, sProperty> gProperties;
component_s* gLocal = nullptr;
// Lines for standard output, kept under the stack's lock and printed outside it.
std::vector<std::string> gLines;

void PrintLines()
{
    std::vector<std::string> lines;
    const acn_protect_t protect = acn_port_protect();
    lines.swap(gLines);
    acn_port_unprotect(protect);
    for (const std::string& line : lines)
    {
        printf("%s\n", line.c_str());
    }
    fflush(stdout);
}

std::vector<unsigned char> Text(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::vector<unsigned char> Number(unsigned long value, int bytes)
{
    std::vector<unsigned char> out;
    for (int i = bytes - 1; i >= 0; --i)
    {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    return out;
}

void Put(unsigned address, std::vector<unsigned char> value, bool variable)
{
    gProperties[address].mValue = std::move(value);
    gProperties[address].mVariable = variable;
}

void MakeProperties(int channels, const std::string& model, const std::string& name)
{
    Put(0x1000000, Text(model), true);
    Put(0x1000012, Text(name), true);
    Put(0x1400112, Text(""), true);
    Put(0x1060001, Number(unsigned(channels), 1), false);
    Put(0x1070009, Number(0, 1), false);
    Put(0x1000021, Number(0, 1), false);
    Put(0x1000027, Number(0, 1), false);
    for (int c = 0; c < channels; ++c)
    {
        const unsigned base = 0x2000000u + 0x10000u * unsigned(c);
        Put(base + 0x001, Text("CH" + std::to_string(c + 1)), true);
        Put(base + 0x802, Text("1,1"), true);
        Put(base + 0x101, Number(0, 1), false);
        Put(base + 0x102, Number(0, 1), false);
        Put(base + 0x104, Number(0, 1), false);
        Put(base + 0x113, Number(0xFFFFFFB0ul, 4), false);
        Put(base + 0x114, Number(0xFFFFFFC4ul, 4), false);
        Put(base + 0x804, Number(518000 + 125ul * unsigned(c), 4), false);
        for (unsigned antenna : {0x812u, 0x813u, 0x819u, 0x81Au})
        {
            Put(base + antenna, Number(0xFFB5, 2), false);
        }
        Put(base + 0x815, Number(3, 1), false);
        Put(base + 0x1100, Number(4, 1), false);
        Put(base + 0x1107, Number(1, 1), false);
        Put(base + 0x110A, Number(180, 2), false);
        Put(base + 0x1126, Number(0, 1), false);
    }
}

unsigned Size(void*, unsigned address, const unsigned char*, const unsigned char*)
{
    const auto it = gProperties.find(address);
    if (it == gProperties.end())
    {
        return 0;
    }
    return it->second.mVariable ? 0xFFFF : unsigned(it->second.mValue.size());
}

std::string Hex(const unsigned char* data, unsigned size)
{
    std::string text;
    char pair[3];
    for (unsigned i = 0; i < size; ++i)
    {
        snprintf(pair, sizeof(pair), "%02x", data[i]);
        text += pair;
    }
    return text;
}

// Under the stack's lock, on its receive thread.
void OnDmp(void*, dmp_command_type type, const component_s* local, const component_s* foreign, sdt_session_s*,
           unsigned address, unsigned char* data, unsigned size)
{
    component_s* self = const_cast<component_s*>(local);
    const auto it = gProperties.find(address);
    const std::string console(reinterpret_cast<const char*>(foreign->cid), 16);
    switch (type)
    {
    case DMP_SUBSCRIBE:
        if (it != gProperties.end())
        {
            it->second.mSubscribers.insert(console);
        }
        dmp_tx_reply(self, foreign, it != gProperties.end() ? DMP_SUBSCRIBE_ACCEPT : DMP_SUBSCRIBE_REJECT, address,
                     nullptr, 0);
        break;
    case DMP_GET_PROPERTY:
        if (it != gProperties.end())
        {
            dmp_tx_reply(self, foreign, DMP_GET_PROPERTY_REPLY, address, it->second.mValue.data(),
                         unsigned(it->second.mValue.size()));
        }
        else
        {
            dmp_tx_reply(self, foreign, DMP_GET_PROPERTY_FAIL, address, nullptr, 0);
        }
        break;
    case DMP_SET_PROPERTY:
        char head[32];
        snprintf(head, sizeof(head), "set 0x%08X ", address);
        gLines.push_back(head + Hex(data, size));
        if (it != gProperties.end())
        {
            it->second.mValue.assign(data, data + size);
            for (const std::string& subscriber : it->second.mSubscribers)
            {
                const component_s* to = sdt_find_component(reinterpret_cast<const unsigned char*>(subscriber.data()));
                if (to != nullptr)
                {
                    dmp_tx_reply(self, to, DMP_EVENT, address, data, size);
                }
            }
        }
        break;
    default:
        break;
    }
    dmp_tx_flush_all();
}

void OnSdt(void*, sdt_event_type event, const component_s*, const component_s* foreign, sdt_session_s* session)
{
    if (event == SDT_EVENT_JOIN && foreign != nullptr)
    {
        gSessions.push_back(session);
        char cid[37], dcid[37];
        gLines.push_back(std::string("session ") + cidToText(foreign->cid, cid) + " " + cidToText(foreign->dcid, dcid) +
                         " \"" + foreign->fctn + "\" \"" + foreign->uacn + "\"");
    }
    else if (event == SDT_EVENT_LEAVE && foreign != nullptr)
    {
        gSessions.erase(std::remove(gSessions.begin(), gSessions.end(), session), gSessions.end());
        const std::string console(reinterpret_cast<const char*>(foreign->cid), 16);
        for (auto& property : gProperties)
        {
            property.second.mSubscribers.erase(console);
        }
    }
}

void LeaveEverySession()
{
    const acn_protect_t protect = acn_port_protect();
    for (sdt_session_s* session : gSessions)
    {
        sdt_destroy_session(gLocal, session, 2);
    }
    gSessions.clear();
    for (auto& property : gProperties)
    {
        property.second.mSubscribers.clear();
    }
    acn_port_unprotect(protect);
}

// Meters stream as a receiver's do: once a second every subscribed level goes out as an event.
void StreamMeters()
{
    // The active-antenna flags first, so that the levels after them are shown by them.
    static const unsigned kStreamed[2][6] = {{0x815}, {0x113, 0x114, 0x812, 0x813, 0x819, 0x81A}};
    const acn_protect_t protect = acn_port_protect();
    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto& property : gProperties)
        {
            const unsigned number = property.first & 0xFFFF;
            const bool streamed = property.first >= 0x2000000 && number != 0 &&
                                  std::find(std::begin(kStreamed[pass]), std::end(kStreamed[pass]), number) !=
                                      std::end(kStreamed[pass]);
            for (const std::string& subscriber : property.second.mSubscribers)
            {
                const component_s* to = sdt_find_component(reinterpret_cast<const unsigned char*>(subscriber.data()));
                if (streamed && to != nullptr)
                {
                    dmp_tx_reply(gLocal, to, DMP_EVENT, property.first, property.second.mValue.data(),
                                 unsigned(property.second.mValue.size()));
                }
            }
        }
    }
    dmp_tx_flush_all();
    acn_port_unprotect(protect);
}

bool ParseValue(const char* text)
{
    char* end = nullptr;
    const unsigned long address = strtoul(text, &end, 16);
    if (end == text || *end != '=' || strlen(end + 1) % 2 != 0)
    {
        return false;
    }
    std::vector<unsigned char> bytes;
    for (const char* at = end + 1; *at != '\0'; at += 2)
    {
        unsigned value = 0;
        if (sscanf(at, "%2x", &value) != 1)
        {
            return false;
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    const bool variable = gProperties.count(unsigned(address)) != 0 && gProperties[unsigned(address)].mVariable;
    Put(unsigned(address), bytes, variable);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::string cidText = "0A1B2C3D-0000-4000-8000-000000000001";
    std::string dcidText = "CCCED3F8-E139-11DF-9A61-0015C5F3F612";
    std::string interface = "lo";
    std::string name = "Stand-in";
    std::string model = "ULXD4";
    int channels = 1;
    std::vector<std::string> later;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--cid")
            cidText = value;
        else if (option == "--dcid")
            dcidText = value;
        else if (option == "--interface")
            interface = value;
        else if (option == "--channels")
            channels = atoi(value);
        else if (option == "--name")
            name = value;
        else if (option == "--model")
            model = value;
        else if (option == "--channel-name" || option == "--value")
            later.push_back(option + " " + value);
        else
        {
            fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    unsigned char cid[16], dcid[16];
    if (channels < 1 || channels > 4 || !textToCid(cidText.c_str(), cid) || !textToCid(dcidText.c_str(), dcid))
    {
        fprintf(stderr, "a CID, DCID or channel count is not valid\n");
        return 2;
    }
    MakeProperties(channels, model, name);
    for (const std::string& entry : later)
    {
        const size_t space = entry.find(' ');
        const std::string option = entry.substr(0, space);
        const std::string value = entry.substr(space + 1);
        if (option == "--value" ? !ParseValue(value.c_str())
                                : (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '4'))
        {
            fprintf(stderr, "%s %s is not valid\n", option.c_str(), value.c_str());
            return 2;
        }
        if (option == "--channel-name")
        {
            Put(0x2000000u + 0x10000u * unsigned(value[0] - '1') + 0x001, Text(value.substr(2)), true);
        }
    }
    signal(SIGTERM, Stop);
    signal(SIGINT, Stop);
    signal(SIGUSR1, [](int) { gLeave = true; });

    acn_port_protect_startup();
    netx_seteth(interface.c_str());
    if (netx_startup() != 0)
    {
        return 1;
    }
    rlp_init();
    sdt_init();
    dmp_register_cb(OnDmp, Size, nullptr);
    sdt_register_app_cb(OnSdt, nullptr);
    if (sdt_startup(0) != 0)
    {
        return 1;
    }
    discover_set_advertise(1);
    const acn_protect_t protect = acn_port_protect();
    gLocal = sdt_add_component(cid, dcid, 1, 3, callBack_for_DMP);
    strncpy(gLocal->fctn, model.c_str(), sizeof(gLocal->fctn) - 1);
    strncpy(gLocal->uacn, name.c_str(), sizeof(gLocal->uacn) - 1);
    acn_port_unprotect(protect);
    discover_tick();

    std::thread receive([] {
        while (gRun)
        {
            netx_poll();
            PrintLines();
        }
    });
    int ticks = 0;
    while (gRun)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (gLeave.exchange(false))
        {
            LeaveEverySession();
        }
        sdt_tick();
        if (++ticks % 10 == 0)
        {
            discover_tick();
            StreamMeters();
        }
    }
    receive.join();
    {
        const acn_protect_t ending = acn_port_protect();
        sdt_shutdown();
        acn_port_unprotect(ending);
    }
    netx_shutdown();
    acn_port_protect_shutdown();
    return 0;
}
