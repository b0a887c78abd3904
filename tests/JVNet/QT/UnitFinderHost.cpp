// A second unit for the discovery tests, alone in a network namespace of its
// own: the test moves one end of a veth pair in by this process's ID and has
// it give the end its address. It announces and answers as a unit would, or
// answers requests with whatever bytes it is told, or listens on the JVNet TCP
// port. It tells its parent what happens by lines on standard error (the trace
// functions write to standard output) and takes commands, one a line, fields
// split by tabs, on standard input; end of input or "QUIT" ends it.
//
// Lines in:  "ADDRESS <interface> <address/prefix>", "FINDME <find string> <unit name> <description>",
//            "STOP ANNOUNCING", "ANSWER <reply as hex>", "LISTEN", "QUIT".
// Lines out: "READY <pid>", "NO NAMESPACE <why>", "ADDRESSED <interface>", "ADDRESS FAILED <why>",
//            "ANNOUNCING <unit name>", "ANNOUNCEMENTS STOPPED", "ANSWERING", "ANSWER FAILED",
//            "REQUEST <sender> <hex>", "LISTENING", "LISTEN FAILED", "ACCEPTED <peer>", "RECEIVED <hex>",
//            "UNKNOWN <line>", "STOPPED".
#include "JVNet/QT/FindMe.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "tests/Support/NetworkNamespace.h"
#include "tests/Support/TestHostLines.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Answers every datagram on the request port with the bytes it is given and
// reports what it was sent.
class cAnswerer : public QObject
{
public:
    bool Start(const QByteArray& reply)
    {
        mReply = reply;
        if (mSocket.state() == QAbstractSocket::BoundState)
        {
            return true;
        }
        connect(&mSocket, &QUdpSocket::readyRead, this, &cAnswerer::Read);
        return mSocket.bind(QHostAddress(QHostAddress::AnyIPv4), nUnitFinderDatagram::kRequestPort,
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }

private:
    void Read()
    {
        while (mSocket.hasPendingDatagrams())
        {
            QByteArray datagram(int(mSocket.pendingDatagramSize()), 0);
            QHostAddress sender;
            quint16 port = 0;
            if (mSocket.readDatagram(datagram.data(), datagram.size(), &sender, &port) < 0)
            {
                return;
            }
            Say("REQUEST %s %s", QHostAddress(sender.toIPv4Address()).toString().toLatin1().constData(),
                datagram.toHex().constData());
            mSocket.writeDatagram(mReply, sender, port);
        }
    }

    QUdpSocket mSocket;
    QByteArray mReply;
};

// A unit that answers on the JVNet TCP port: reports each connection and, when
// its peer has gone, every byte it sent.
class cListener : public QObject
{
public:
    bool Start()
    {
        connect(&mServer, &QTcpServer::newConnection, this, &cListener::Accept);
        return mServer.listen(QHostAddress(QHostAddress::AnyIPv4), nJVNetPorts::kTCPServerPort);
    }

private:
    void Accept()
    {
        while (QTcpSocket* const socket = mServer.nextPendingConnection())
        {
            Say("ACCEPTED %s", QHostAddress(socket->peerAddress().toIPv4Address()).toString().toLatin1().constData());
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket,
                    [socket, received] { received->append(socket->readAll()); });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
                received->append(socket->readAll());
                Say("RECEIVED %s", received->toHex().constData());
                socket->deleteLater();
            });
        }
    }

    QTcpServer mServer;
};

struct sHost
{
    std::vector<std::unique_ptr<cFindMe>> mAnnouncers;
    cAnswerer mAnswerer;
    cListener mListener;
};

void HandleCommand(const std::string& line, sHost& host)
{
    const QStringList fields = QString::fromStdString(line).split('\t');
    const QString& command = fields.front();
    if (command == "ADDRESS" && fields.size() == 3)
    {
        std::string why;
        if (RunIp({"addr", "add", fields[2], "brd", "+", "dev", fields[1]}, why) &&
            RunIp({"link", "set", fields[1], "up"}, why))
        {
            Say("ADDRESSED %s", fields[1].toLatin1().constData());
        }
        else
        {
            Say("ADDRESS FAILED %s", why.c_str());
        }
    }
    else if (command == "FINDME" && fields.size() == 4)
    {
        host.mAnnouncers.push_back(std::make_unique<cFindMe>(fields[1], fields[2], fields[3], nullptr, true));
        Say("ANNOUNCING %s", fields[2].toLatin1().constData());
    }
    else if (command == "STOP ANNOUNCING")
    {
        host.mAnnouncers.clear();
        Say("ANNOUNCEMENTS STOPPED");
    }
    else if (command == "ANSWER" && fields.size() == 2)
    {
        Say(host.mAnswerer.Start(QByteArray::fromHex(fields[1].toLatin1())) ? "ANSWERING" : "ANSWER FAILED");
    }
    else if (command == "LISTEN")
    {
        Say(host.mListener.Start() ? "LISTENING" : "LISTEN FAILED");
    }
    else if (command == "QUIT")
    {
        QCoreApplication::quit();
    }
    else
    {
        Say("UNKNOWN %s", line.c_str());
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (const char* why = MakeOwnNetwork())
    {
        Say("NO NAMESPACE %s", why);
        return 3;
    }
    QCoreApplication application(argc, argv);
    sHost host;

    cParentCommands commands([&host](const std::string& line) { HandleCommand(line, host); });
    Say("READY %lld", static_cast<long long>(getpid()));

    const int result = application.exec();
    host.mAnnouncers.clear();
    Say("STOPPED");
    return result;
}
