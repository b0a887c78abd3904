#pragma once

// The reachability test's own half: connects to the address on the JVNet TCP
// port, says "BYE" and disconnects, and tells the tester which of the
// connection's end, an error or the time-out came first. Lives on the tester's
// thread, which deletes it when it ends; its socket exists only while a test runs.
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;
class cTestDottedIPAddress;

class cTestDottedIPAddressWorker : public QObject
{
    Q_OBJECT
public:
    cTestDottedIPAddressWorker(cTestDottedIPAddress& tester, const QString& addressText);

signals:
    void StartSignal();

public slots:
    void Start();
    void AbortTcpPing();
    void TcpPingConnected();
    void TcpPingDisconnected();

private:
    // Forgets the running test's socket and reports the outcome; false when no test runs.
    bool Finish(int state);

    cTestDottedIPAddress& mTester;
    QString mAddressText;
    QTcpSocket* mSocket;
    QTimer mTimeOut;
};
