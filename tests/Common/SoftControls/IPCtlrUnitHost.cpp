// A simulated IP controller or GPIO unit for the manager tests: the message
// system with its connection table and heartbeats, a JVNet server on its own
// loopback address (TCP 51321), and the unit's "IP Controller Identity" object,
// which answers the manager's requests from what the test tells it. A second
// object, "Impostor", sends replies the unit never made. The unit's control
// objects (soft switches and LEDs, rotary push switches, latching switch
// controls, continuous controllers, the brightness object and switch), as many
// as the largest model has, report what they are sent. Runs inside the test's
// network namespace. Lines to the parent on standard error, commands from it
// on standard input, one a line; end of input or "QUIT" ends it.
//
//   --address A   the address to listen on (127.0.0.2 unless told)
//   --gpio        also serve a GPIO unit's eight switches and eight LEDs
//
// Lines in:  "TYPE <n>", "VERSION <text>", "NAME <text>", "NETWORK <28 hex digits>",
//            "UPDATED VERSION <text>" (the version once an image has come in whole),
//            "FAIL <method hex>", "HOLD <method hex>", "RELEASE", "SPOOF <hex>",
//            "PRESS <object name>|<hex>" (the control object informs its parameter 0), "QUIT".
// Lines out: "READY <address>", "LISTEN FAILED", "REQUEST <method hex> <length> FROM <connection>",
//            "HEADER <checksum> <length>", "BLOCK <length>", "IMAGE <checksum> <length>",
//            "SET NAME <name>", "SET NETWORK <hex>", "RESTART", "HELD <method hex>", "SPOOFED",
//            "GOT <object name>|<method hex>|<hex>" for a parameter message to a control object,
//            "SUBSCRIBED <object name>|<method hex>" when a control object is asked for its value,
//            "LISTENED <object name>" when it has taken a subscriber,
//            "OK <command>" once a command has taken effect,
//            error traces, "STOPPED".
// With --gpio: line in "SWITCH <n> <0|1>" (input n, 1 to 8, tells its subscribers); lines out
//            "LED <n> <value>" when output n is sent a value.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/TCPConnection.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/TestHostLines.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
class cLineEventLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override { Say("%s", text); }
    void EventLoggerReportHistory(const char*) override {}
};

// Hands each connection on the unit's own address to the connection table.
class cUnitServer : public QTcpServer
{
protected:
    void incomingConnection(qintptr socketDescriptor) override
    {
        if (cNetworkConnection* const table = cNetworkConnection::Instance())
        {
            table->IncomingRemoteConnection(socketDescriptor);
            return;
        }
        ::close(static_cast<int>(socketDescriptor));
    }
};

// The unit's identity object. Requests arrive on the syscall thread; the parent's commands
// change its answers on the main thread under the message-poll lock.
class cIdentity : public cNetObject
{
public:
    cIdentity() : cNetObject(cIPCtlrManagerBase::kIdentityName, 9) {}
    ~cIdentity() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < cIPCtlrManagerBase::M_UNIT_TYPE_REQUEST ||
            message.mMethod > cIPCtlrManagerBase::M_RESTART)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mLastConnection = message.mConnectionId;
        mLastSource = message.mSource;
        Say("REQUEST %X %d FROM %d", message.mMethod, message.GetLength(), message.mConnectionId);
        if (mHeld.count(message.mMethod) != 0)
        {
            mHeldMessage = message;
            mHeld.erase(message.mMethod);
            Say("HELD %X", message.mMethod);
            return;
        }
        Answer(message);
    }

    void Answer(const cJVNetMessage& message)
    {
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_OK;
        if (mFailing.count(message.mMethod) != 0)
        {
            reply.mMethod = M_REPLY_FAIL;
            SyscallSendMessage(reply);
            return;
        }
        if (!Fill(message, reply))
        {
            return;
        }
        SyscallSendMessage(reply);
    }

    // The answer's data; false when the request has none.
    bool Fill(const cJVNetMessage& message, cJVNetMessage& reply)
    {
        switch (message.mMethod)
        {
        case cIPCtlrManagerBase::M_UNIT_TYPE_REQUEST:
            reply.AppendDataBufferUBYTE(mUnitType);
            return true;
        case cIPCtlrManagerBase::M_FIRMWARE_VERSION_REQUEST:
            reply.AppendDataBufferString(mVersion.c_str());
            return true;
        case cIPCtlrManagerBase::M_FIRMWARE_HEADER:
            mChecksum = message.GetLength() >= 8 ? message.GetDataBufferULONG(0) : 0;
            mLength = message.GetLength() >= 8 ? message.GetDataBufferULONG(4) : 0;
            mImage.clear();
            Say("HEADER %lu %lu", (unsigned long)mChecksum, (unsigned long)mLength);
            return true;
        case cIPCtlrManagerBase::M_FIRMWARE_BLOCK:
            TakeBlock(message);
            return true;
        case cIPCtlrManagerBase::M_UNIT_NAME_REQUEST:
            reply.AppendDataBufferString(mName.c_str());
            return true;
        case cIPCtlrManagerBase::M_SET_UNIT_NAME:
            mName = nIPCtlrMessages::ReadText(message, 0, 64).toStdString();
            Say("SET NAME %s", mName.c_str());
            return false;
        case cIPCtlrManagerBase::M_NETWORK_SETTINGS_REQUEST:
            reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mNetwork.constData()),
                                         UWORD(mNetwork.size()));
            return true;
        case cIPCtlrManagerBase::M_SET_NETWORK_SETTINGS:
            mNetwork = QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
            Say("SET NETWORK %s", mNetwork.toHex().constData());
            return false;
        default:
            Say("RESTART");
            return false;
        }
    }

    void TakeBlock(const cJVNetMessage& message)
    {
        mImage.append(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        Say("BLOCK %d", message.GetLength());
        if (ULONG(mImage.size()) != mLength)
        {
            return;
        }
        ULONG sum = 0;
        for (const char byte : mImage)
        {
            sum += ULONG(UBYTE(byte));
        }
        Say("IMAGE %lu %d", (unsigned long)sum, mImage.size());
        if (!mUpdatedVersion.empty())
        {
            mVersion = mUpdatedVersion;
        }
    }

    UBYTE mUnitType = 3;
    std::string mVersion = "V1.00";
    std::string mUpdatedVersion;
    std::string mName = "Unit";
    QByteArray mNetwork = QByteArray::fromHex("007f000002ffffff000000000001");
    std::set<UWORD> mFailing;
    std::set<UWORD> mHeld;
    cJVNetMessage mHeldMessage;
    UWORD mLastConnection = kNoConnection;
    UWORD mLastSource = kNoHandle;
    ULONG mChecksum = 0;
    ULONG mLength = 0;
    QByteArray mImage;
};

class cImpostor : public cNetObject
{
public:
    cImpostor() : cNetObject("Impostor", 0) {}
    ~cImpostor() override { Unregister(); }

    void Spoof(UWORD connection, UWORD handle, const QByteArray& data)
    {
        cJVNetMessage reply;
        reply.mConnectionId = connection;
        reply.mDestination = handle;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_OK;
        reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(reply);
    }
};

// One of the unit's control objects: parameter 0 is its state or value, 2 a controller's range.
class cUnitControl : public cNetObject
{
public:
    explicit cUnitControl(const char* name) : cNetObject(name, 3) {}
    ~cUnitControl() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST)
            {
                Say("LISTENED %s", GetName());
            }
            return;
        }
        const QByteArray data(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        Say("GOT %s|%X|%s", GetName(), message.mMethod, data.toHex().constData());
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        Say("SUBSCRIBED %s|%X", GetName(), sourceMethod);
        SendUBYTE(connectionId, handle, destinationMethod, 0);
    }
    void Press(const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = kNoConnection;
        message.mDestination = kNoHandle;
        message.mSource = GetHandle();
        message.mMethod = PARAMETER_BASE;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        InformOtherObjects(message);
    }
};

// As many of each as the largest model has.
std::vector<std::unique_ptr<cUnitControl>> MakeUnitControls()
{
    const struct
    {
        const char* mFormat;
        int mCount;
    } kinds[] = {
        {"IP Controller Soft Switch %02d", 23},
        {"IP Controller Soft LED %02d", 23},
        {"IP Controller Multi CC Switch %02d", 6},
        {"IP Controller Latching Switch Control %02d", 6},
        {"IP Controller Continuous Ctlr %02d", 12},
        {"IP Controller Brightness Object", 1},
        {"IP Controller Brightness Switch", 1},
    };
    std::vector<std::unique_ptr<cUnitControl>> controls;
    for (const auto& kind : kinds)
    {
        for (int number = 1; number <= kind.mCount; ++number)
        {
            char name[64];
            snprintf(name, sizeof(name), kind.mFormat, number);
            controls.push_back(std::make_unique<cUnitControl>(name));
        }
    }
    return controls;
}

bool PressControl(std::vector<std::unique_ptr<cUnitControl>>& controls, const QString& rest)
{
    const QString name = rest.section('|', 0, 0);
    for (auto& control : controls)
    {
        if (name == QLatin1String(control->GetName()))
        {
            control->Press(QByteArray::fromHex(rest.section('|', 1).toLatin1()));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- GPIO unit objects

// One port of a GPIO unit: a switch that tells its subscribers its state, or an LED that reports
// what it is sent.
class cGPIOPort : public cNetObject
{
public:
    cGPIOPort(const char* name, int number, bool isLED) : cNetObject(name, 1), mNumber(number), mIsLED(isLED) {}
    ~cGPIOPort() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mValue = message.GetLength() > 0 ? message.GetDataBufferUBYTE(0) : 0;
        if (mIsLED)
        {
            Say("LED %d %d", mNumber, int(mValue));
        }
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, mValue);
    }
    void SetSwitch(UBYTE value)
    {
        mValue = value;
        InformParameterUBYTE(PARAMETER_BASE, value);
    }

private:
    int mNumber;
    bool mIsLED;
    UBYTE mValue = 0;
};

typedef std::vector<std::unique_ptr<cGPIOPort>> tGPIOPorts;

// Inputs 1 to 8, then outputs 1 to 8, under the names the manager links to.
tGPIOPorts MakeGPIOPorts()
{
    tGPIOPorts ports;
    char name[64];
    for (int isLED = 0; isLED < 2; ++isLED)
    {
        for (int number = 1; number <= 8; ++number)
        {
            snprintf(name, sizeof(name), isLED != 0 ? "IP Controller Soft LED %02d" : "IP Controller Soft Switch %02d",
                     number);
            ports.push_back(std::make_unique<cGPIOPort>(name, number, isLED != 0));
        }
    }
    return ports;
}

// "SWITCH <n> <0|1>"; false when it is no GPIO command or names no input.
bool HandleGPIOCommand(const QString& command, const QString& rest, tGPIOPorts& ports, bool& ok)
{
    if (command != "SWITCH")
    {
        return false;
    }
    const int number = rest.section(' ', 0, 0).toInt(&ok);
    const UBYTE value = UBYTE(rest.section(' ', 1, 1).toUInt());
    ok = ok && number >= 1 && number <= 8 && !ports.empty();
    if (ok)
    {
        ports[size_t(number - 1)]->SetSwitch(value);
    }
    return true;
}

void HandleCommand(const std::string& line, cIdentity& identity, cImpostor& impostor,
                   std::vector<std::unique_ptr<cUnitControl>>& controls, tGPIOPorts& ports)
{
    const QString text = QString::fromStdString(line);
    const QString command = text.section(' ', 0, 0);
    const QString rest = text.section(' ', 1);
    bool ok = true;
    cSyscallMessagesPollLocker pollLock;
    if (HandleGPIOCommand(command, rest, ports, ok))
    {
    }
    else if (command == "TYPE")
    {
        identity.mUnitType = UBYTE(rest.toUInt(&ok));
    }
    else if (command == "VERSION")
    {
        identity.mVersion = rest.toStdString();
    }
    else if (command == "UPDATED" && rest.startsWith("VERSION "))
    {
        identity.mUpdatedVersion = rest.mid(8).toStdString();
    }
    else if (command == "NAME")
    {
        identity.mName = rest.toStdString();
    }
    else if (command == "NETWORK")
    {
        identity.mNetwork = QByteArray::fromHex(rest.toLatin1());
    }
    else if (command == "FAIL")
    {
        identity.mFailing.insert(UWORD(rest.toUInt(&ok, 16)));
    }
    else if (command == "HOLD")
    {
        identity.mHeld.insert(UWORD(rest.toUInt(&ok, 16)));
    }
    else if (command == "RELEASE")
    {
        identity.Answer(identity.mHeldMessage);
    }
    else if (command == "SPOOF")
    {
        impostor.Spoof(identity.mLastConnection, identity.mLastSource, QByteArray::fromHex(rest.toLatin1()));
        Say("SPOOFED");
    }
    else if (command == "PRESS")
    {
        ok = PressControl(controls, rest);
    }
    else if (command == "QUIT")
    {
        QCoreApplication::quit();
    }
    else
    {
        ok = false;
    }
    if (!ok)
    {
        Say("UNKNOWN %s", line.c_str());
        return;
    }
    Say("OK %s", line.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString address = QStringLiteral("127.0.0.2");
    const QStringList arguments = application.arguments();
    const int addressAt = int(arguments.indexOf(QStringLiteral("--address")));
    if (addressAt > 0 && addressAt + 1 < arguments.size())
    {
        address = arguments[addressAt + 1];
    }
    const bool gpio = arguments.contains(QStringLiteral("--gpio"));
    cLineEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    cNetworkConnection* const table = InitialiseSyscallWithConnectionTable();
    if (table == nullptr)
    {
        Say("NO TABLE");
        return 1;
    }
    table->InitialiseLostComms();

    std::unique_ptr<cSyscallThread> syscallThread;
    std::unique_ptr<cActionTickDriver> tickDriver;
    std::unique_ptr<cIdentity> identity;
    std::unique_ptr<cImpostor> impostor;
    std::vector<std::unique_ptr<cUnitControl>> controls;
    tGPIOPorts gpioPorts;
    {
        cSyscallMessagesPollLocker pollLock;
        syscallThread = std::make_unique<cSyscallThread>();
        identity = std::make_unique<cIdentity>();
        impostor = std::make_unique<cImpostor>();
        // A GPIO unit's ports take the controller switch and LED names, so a host is one or the other.
        if (gpio)
        {
            gpioPorts = MakeGPIOPorts();
        }
        else
        {
            controls = MakeUnitControls();
        }
        tickDriver = std::make_unique<cActionTickDriver>(nullptr);
    }
    syscallThread->StartSyscall();
    SyscallSetStartTicks(true);
    tickDriver->StartTimer();

    auto server = std::make_unique<cUnitServer>();
    if (!server->listen(QHostAddress(address), nJVNetPorts::kTCPServerPort))
    {
        Say("LISTEN FAILED");
    }
    else
    {
        Say("READY %s", address.toLatin1().constData());
    }
    cParentCommands commands(
        [&](const std::string& line) { HandleCommand(line, *identity, *impostor, controls, gpioPorts); });
    const int result = application.exec();

    server.reset();
    SyscallSetStartTicks(false);
    tickDriver.reset();
    syscallThread->QuitSyscallAndWait();
    table->UninitialiseLostComms();
    UninitialiseSyscallWithConnectionTable(syscallThread, [&] {
        controls.clear();
        gpioPorts.clear();
        impostor.reset();
        identity.reset();
    });
    cEventLoggerInterface::SetInstance(nullptr);
    Say("STOPPED");
    return result;
}
