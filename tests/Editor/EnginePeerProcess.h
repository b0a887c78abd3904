#pragma once

// A peer of the editor's in-process engine in a second process on 127.0.0.1: the JVNet test host,
// connected over TCP 51321, finds engine objects by name, follows some of their parameters and
// sends them bytes as a linked peer does, so that a test sees an object's parameters exactly as a
// peer across the network sees them. Main thread only: the host's lines are read as the waits run
// the event loop.
#include "JVNet/Core/Types.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/TestHostProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class cEnginePeerProcess
{
public:
    ~cEnginePeerProcess() { mHost.Stop(); }

    bool Connect()
    {
        return mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH), {QStringLiteral("--connect"), QStringLiteral("127.0.0.1")}) &&
               mHost.WaitForLineStartingWith("CONNECTED");
    }

    // Finds the engine's object and follows these methods of it; true once each one's current value
    // has come, so that nothing sent later is missed.
    bool Watch(const std::string& object, std::initializer_list<UWORD> methods)
    {
        if (!Find(object))
        {
            return false;
        }
        std::string line = "WATCH " + std::to_string(mConnection) + " " + std::to_string(mHandles[object]);
        for (const UWORD method : methods)
        {
            line += " " + std::to_string(method);
        }
        mHost.Send(line);
        return WaitUntil([&] {
            for (const UWORD method : methods)
            {
                if (Got(object, method).empty())
                {
                    return false;
                }
            }
            return true;
        });
    }

    // Every payload of this method the object has told the peer of, in order, its current value
    // at the watch first.
    std::vector<QByteArray> Got(const std::string& object, UWORD method)
    {
        std::vector<QByteArray> payloads;
        const auto found = mHandles.find(object);
        if (found == mHandles.end())
        {
            return payloads;
        }
        for (const std::string& line : mHost.LinesStartingWith("GOT "))
        {
            std::istringstream words(line.substr(4));
            unsigned gotMethod = 0;
            std::string hex;
            std::string from;
            unsigned connection = 0;
            unsigned handle = 0;
            if (words >> gotMethod >> hex >> from >> connection >> handle && gotMethod == method &&
                connection == mConnection && handle == found->second)
            {
                payloads.push_back(hex == "-" ? QByteArray() : QByteArray::fromHex(QByteArray::fromStdString(hex)));
            }
        }
        return payloads;
    }
    QByteArray Last(const std::string& object, UWORD method)
    {
        const std::vector<QByteArray> payloads = Got(object, method);
        return payloads.empty() ? QByteArray() : payloads.back();
    }
    // Until the object's last word of the method is these bytes.
    bool WaitForLast(const std::string& object, UWORD method, const QByteArray& bytes)
    {
        return WaitUntil([&] { return Last(object, method) == bytes; });
    }

    // Bytes sent at a followed object as a change of the peer's own.
    void SendBytes(const std::string& object, UWORD method, const QByteArray& bytes)
    {
        mHost.Send("SENDBYTES " + std::to_string(mConnection) + " " + std::to_string(mHandles[object]) + " " +
                   std::to_string(method) + " " + bytes.toHex().toStdString());
    }

    std::string Dump() { return mHost.Dump(); }

private:
    bool Find(const std::string& object)
    {
        if (mHandles.count(object) != 0)
        {
            return true;
        }
        const std::string path = "127.0.0.1/" + object;
        mHost.Send("FIND " + path);
        const std::string found = "FOUND " + path + " ";
        if (!mHost.WaitForLineStartingWith(found))
        {
            return false;
        }
        std::istringstream words(mHost.LineStartingWith(found).substr(found.size()));
        unsigned handle = 0;
        if (!(words >> mConnection >> handle))
        {
            return false;
        }
        mHandles[object] = handle;
        return true;
    }

    cTestHostProcess mHost;
    unsigned mConnection = 0;
    std::map<std::string, unsigned> mHandles;
};
