/*
 * Makes one short TCP connection per run and reduces its end to a single outcome. Start creates
 * the socket, a successful connect sends the farewell and closes, and the disconnect, error and
 * time-out slots all end in Finish. A non-null mSocket marks a running test, so Start ignores a
 * second request and Finish accepts one outcome per run.
 */
#include "JVNet/QT/TestDottedIPAddressWorker.h"

#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/TestDottedIPAddress.h"
#include "JVNet/QT/UtilityPayload.h"

#include <QTcpSocket>

// The timer is a child of the worker, so moveToThread takes it along; the socket is created in
// Start, already on the right thread.
cTestDottedIPAddressWorker::cTestDottedIPAddressWorker(cTestDottedIPAddress& tester, const QString& addressText)
    : mTester(tester),
      mAddressText(addressText),
      mSocket(nullptr),
      mTimeOut(this)
{
    mTimeOut.setSingleShot(true);
    mTimeOut.setTimerType(Qt::CoarseTimer);
    connect(&mTimeOut, &QTimer::timeout, this, &cTestDottedIPAddressWorker::AbortTcpPing);
}

void cTestDottedIPAddressWorker::Start()
{
    if (mSocket != nullptr)
    {
        return;
    }
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cTestDottedIPAddressWorker::TcpPingConnected);
    connect(mSocket, &QTcpSocket::disconnected, this, &cTestDottedIPAddressWorker::TcpPingDisconnected);
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cTestDottedIPAddressWorker::AbortTcpPing);
    mSocket->connectToHost(mAddressText, nJVNetPorts::kTCPServerPort, QIODevice::ReadWrite,
                           QAbstractSocket::AnyIPProtocol);
    // One timer for every run, so that an earlier run's time-out cannot end a later one.
    mTimeOut.start(cTestDottedIPAddress::TIME_OUT_MILLISECONDS);
}

void cTestDottedIPAddressWorker::TcpPingConnected()
{
    if (mSocket == nullptr)
    {
        return;
    }
    UBYTE frame[nWireFrame::kUtilOverhead + nUtilityPayload::kByeLength];
    const ULONG length = nWireFrame::WriteUtilFrame(nUtilityPayload::kBye, nUtilityPayload::kByeLength, frame);
    mSocket->write(reinterpret_cast<const char*>(frame), static_cast<qint64>(length));
    // Closes only after the pending frame is written; the disconnected signal that follows reports
    // success.
    mSocket->disconnectFromHost();
}

void cTestDottedIPAddressWorker::TcpPingDisconnected()
{
    Finish(cTestDottedIPAddress::STATE_REACHABLE);
}

void cTestDottedIPAddressWorker::AbortTcpPing()
{
    Finish(cTestDottedIPAddress::STATE_NOT_REACHABLE);
}

bool cTestDottedIPAddressWorker::Finish(int state)
{
    // The first outcome decides; the socket may still report others as it goes.
    if (mSocket == nullptr)
    {
        return false;
    }
    mTimeOut.stop();
    // Cut before abort, which can itself emit disconnected and would re-enter Finish with another
    // outcome.
    mSocket->disconnect(this);
    mSocket->abort();
    // Finish may be running inside one of this socket's own signals, so the deletion waits for the
    // event loop.
    mSocket->deleteLater();
    mSocket = nullptr;
    mTester.SetFinishedState(static_cast<cTestDottedIPAddress::eState>(state));
    return true;
}
