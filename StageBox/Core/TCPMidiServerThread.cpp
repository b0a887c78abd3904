/*
 * Runs the TCP MIDI server inside a thread's own event loop and ends it when that loop quits. The
 * server lives entirely within run, and the owner sees only the listening flag and the result of
 * Stop.
 */
#include "StageBox/Core/TCPMidiServerThread.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/TCPMidiServer.h"

#include <memory>

cTCPMidiServerThread::cTCPMidiServerThread(QObject* parent, bool listenOnAllAddresses)
    : cTCPMidiServerThread(parent, QHostAddress(listenOnAllAddresses ? QHostAddress::AnyIPv4 : QHostAddress::LocalHost))
{
}

cTCPMidiServerThread::cTCPMidiServerThread(QObject* parent, const QHostAddress& address)
    : QThread(parent), mAddress(address)
{
}

cTCPMidiServerThread::~cTCPMidiServerThread()
{
    if (isRunning() && !Stop())
    {
        wait();
    }
}

bool cTCPMidiServerThread::Stop(unsigned long timeOutMilliseconds)
{
    // This only asks the event loop to return; the server is deleted afterwards in run, and the
    // wait covers that too.
    quit();
    if (wait(timeOutMilliseconds))
    {
        return true;
    }
    DEBUG_ERR_TRACE("The TCP MIDI server thread did not stop within %lu ms", timeOutMilliseconds);
    return false;
}

void cTCPMidiServerThread::run()
{
    setPriority(QThread::NormalPriority);
    // Built here so that the server belongs to this thread and exec delivers its events; it has no
    // parent, as the thread object itself lives in another thread.
    std::unique_ptr<cTCPMidiServer> server = std::make_unique<cTCPMidiServer>(nullptr, mAddress);
    mListening.store(server->isListening());
    exec();
    mListening.store(false);
    server.reset();
}
