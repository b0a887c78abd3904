// The ACN stand-in's sessions on loopback, with plain UDP sockets as the far
// ends: this process's stack is a device answering two joins from one console
// whose stack restarted, or a console whose stack goes down with a join still
// unanswered. Each test runs in a network namespace of its own, so the
// discovery port is free.
#include "Common/ACN/Acn.h"
#include "Common/ACN/AcnWire.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using namespace nAcnWire;

namespace
{
constexpr uint32_t kProperty = 0x2000001;
const unsigned char kConsoleCid[16] = {0xC0, 0x50, 0x1E};
const unsigned char kConsoleDcid[16] = {0xC0, 0xDC};
const unsigned char kDeviceCid[16] = {0xDE, 0x71, 0xCE};
const unsigned char kDeviceDcid[16] = {0xDE, 0xDC};

// One end of the far side: a UDP socket on 127.0.0.1, at the given port or any.
class cFarEnd
{
public:
    explicit cFarEnd(uint16_t port = 0)
    {
        mSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(port);
        mBound = bind(mSocket, reinterpret_cast<const sockaddr*>(&at), sizeof(at)) == 0;
        socklen_t length = sizeof(at);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&at), &length);
        mPort = ntohs(at.sin_port);
    }
    ~cFarEnd() { close(mSocket); }
    bool Bound() const { return mBound; }
    uint16_t Port() const { return mPort; }

    void Send(const std::vector<unsigned char>& bytes, uint16_t port) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }
    // The next datagram of the type within the time, or empty.
    std::vector<unsigned char> Next(eType type, int milliseconds = 2000) const
    {
        pollfd entry{mSocket, POLLIN, 0};
        while (poll(&entry, 1, milliseconds) == 1)
        {
            std::vector<unsigned char> bytes(kMaximumDatagram);
            const ssize_t length = recv(mSocket, bytes.data(), bytes.size(), 0);
            if (length >= ssize_t(kHeadLength) && bytes[5] == type)
            {
                bytes.resize(size_t(length));
                return bytes;
            }
        }
        return {};
    }

private:
    int mSocket = -1;
    bool mBound = false;
    uint16_t mPort = 0;
};

void Put32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out.push_back(uint8_t(value >> shift));
    }
}

std::vector<unsigned char> Head(eType type, const unsigned char* cid)
{
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(type);
    out.insert(out.end(), cid, cid + 16);
    return out;
}

std::vector<unsigned char> Join(uint32_t session)
{
    std::vector<unsigned char> out = Head(JOIN, kConsoleCid);
    Put32(out, session);
    out.insert(out.end(), kDeviceCid, kDeviceCid + 16);
    out.insert(out.end(), kConsoleDcid, kConsoleDcid + 16);
    for (const char* text : {"Console", "Console"})
    {
        out.insert(out.end(), text, text + strlen(text) + 1);
    }
    return out;
}

std::vector<unsigned char> Subscribe(uint32_t session)
{
    std::vector<unsigned char> out = Head(DMP, kConsoleCid);
    Put32(out, session);
    out.push_back(DMP_SUBSCRIBE);
    Put32(out, kProperty);
    return out;
}

void Answer(void*, dmp_command_type type, const component_s* local, const component_s* foreign, sdt_session_s*,
            unsigned address, unsigned char*, unsigned)
{
    if (type == DMP_SUBSCRIBE)
    {
        dmp_tx_reply(const_cast<component_s*>(local), foreign, DMP_SUBSCRIBE_ACCEPT, address, nullptr, 0);
        dmp_tx_flush_all();
    }
}

unsigned NoValues(void*, unsigned, const unsigned char*, const unsigned char*)
{
    return 0;
}

void NoEvents(void*, sdt_event_type, const component_s*, const component_s*, sdt_session_s*) {}

class AcnSessionTest : public ::testing::Test
{
protected:
    // The stack on 127.0.0.1; a console's listens on the discovery port for
    // adverts.
    void Start(bool console)
    {
        acn_port_protect_startup();
        netx_seteth("");
        ASSERT_EQ(netx_startup(), 0);
        rlp_init();
        sdt_init();
        dmp_register_cb(&Answer, &NoValues, nullptr);
        sdt_register_app_cb(&NoEvents, nullptr);
        ASSERT_EQ(sdt_startup(console ? 1 : 0), 0);
        mLocal = console ? sdt_add_component(kConsoleCid, kConsoleDcid, 1, 3, callBack_for_DMP)
                         : sdt_add_component(kDeviceCid, kDeviceDcid, 1, 3, callBack_for_DMP);
        ASSERT_NE(mLocal, nullptr);
    }
    void TearDown() override
    {
        sdt_shutdown();
        dmp_deregister_cb();
        sdt_deregister_app_cb();
        netx_shutdown();
        acn_port_protect_shutdown();
    }
    // The device's answering port, from its advert.
    uint16_t DevicePort()
    {
        cFarEnd discovery(kDiscoveryPort);
        EXPECT_TRUE(discovery.Bound());
        discover_set_advertise(1);
        discover_tick();
        const std::vector<unsigned char> advert = discovery.Next(ADVERT);
        discover_set_advertise(0);
        return advert.size() >= kHeadLength + 20 ? unmarshalU16(&advert[kHeadLength + 18]) : 0;
    }
    // This stack as a console, asking the far end, a device it has found, to join a session.
    sdt_session_s* JoinAsConsole(const cFarEnd& device)
    {
        Start(true);
        component_s* const foreign = sdt_add_component(kDeviceCid, kDeviceDcid, 0, 3, nullptr);
        if (foreign == nullptr)
        {
            return nullptr;
        }
        foreign->address = INADDR_LOOPBACK;
        foreign->port = device.Port();
        foreign->state = 3;
        return sdt_create_session(mLocal, foreign, 2, 1);
    }
    // Runs the stack's reader until the far end has a datagram of the type, or
    // the time is up.
    static std::vector<unsigned char> ReadUntil(const cFarEnd& end, eType type)
    {
        for (int turn = 0; turn < 8; ++turn)
        {
            netx_poll();
            std::vector<unsigned char> got = end.Next(type, 250);
            if (!got.empty())
            {
                return got;
            }
        }
        return {};
    }

    component_s* mLocal = nullptr;
};

// A console whose stack restarted joins again from a new socket before its old
// session has timed out here: the device's answers go to where it now listens,
// not to the old session's dead port.
TEST_F(AcnSessionTest, ADeviceAnswersAConsoleThatJoinedAgainOnItsNewSession)
{
    Start(false);
    const uint16_t device = DevicePort();
    ASSERT_NE(device, 0);
    cFarEnd before;
    before.Send(Join(1), device);
    ASSERT_FALSE(ReadUntil(before, ACCEPT).empty());
    // Its new stack numbers its sessions on from the old one's.
    cFarEnd after;
    after.Send(Join(2), device);
    ASSERT_FALSE(ReadUntil(after, ACCEPT).empty());
    after.Send(Subscribe(2), device);
    const std::vector<unsigned char> answer = ReadUntil(after, DMP);
    ASSERT_GE(answer.size(), kHeadLength + 4 + 5);
    EXPECT_EQ(answer[kHeadLength + 4], DMP_SUBSCRIBE_ACCEPT);
    EXPECT_EQ(unmarshalU32(&answer[kHeadLength + 5]), kProperty);
    EXPECT_TRUE(before.Next(DMP, 100).empty());
}

// A stack going down leaves every session it asked to join, also one whose
// acceptance has not come back: the device may have taken it and would keep it
// beside the next one.
TEST_F(AcnSessionTest, AConsoleGoingDownLeavesASessionWhoseJoinIsUnanswered)
{
    cFarEnd device;
    ASSERT_NE(JoinAsConsole(device), nullptr);
    const std::vector<unsigned char> join = device.Next(JOIN);
    ASSERT_GE(join.size(), kHeadLength + 4);
    sdt_shutdown();
    const std::vector<unsigned char> leave = device.Next(LEAVE);
    ASSERT_EQ(leave.size(), kHeadLength + 4);
    EXPECT_EQ(unmarshalU32(&leave[kHeadLength]), unmarshalU32(&join[kHeadLength]));
}

// Its sessions destroyed one by one (a receiver that expired) go the same way.
TEST_F(AcnSessionTest, ADestroyedSessionWhoseJoinIsUnansweredIsLeft)
{
    cFarEnd device;
    sdt_session_s* const session = JoinAsConsole(device);
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(device.Next(JOIN).empty());
    sdt_destroy_session(mLocal, session, 2);
    EXPECT_FALSE(device.Next(LEAVE).empty());
}
} // namespace
