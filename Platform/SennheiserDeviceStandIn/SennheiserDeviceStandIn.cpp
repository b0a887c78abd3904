// A media-control device on loopback for tests: an EM receiver (--type em)
// or an SR transmitter (--type sr) bound to --port on --address (127.0.0.1
// unless given). It answers "Push" with
// the subscription it takes, then sends its attributes when bit 0 of the
// flags is set and its type's cyclic messages every cycle; it answers a bare
// keyword with the value and a keyword with values by taking them (a "#"
// value is a relative step). Every datagram it receives is printed as
// "datagram <source port> <text>" with carriage returns written as \r.
// Lines on standard input steer it: "silent" (sends nothing more), "speak",
// "send <hex bytes>" (sent as they are to the last sender), "value <keyword>
// <text>" (what it answers and sends for that keyword from then on), "quit".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Steady, so that setting the system's time neither stalls nor bunches the cycles.
typedef std::chrono::steady_clock tClock;

// The device's state and its message handling. main fills it in and calls it from one poll loop on
// one thread, so nothing here is locked.
struct sStandIn
{
    bool mReceiver = true;
    int mSocket = -1;
    bool mSilent = false;
    bool mHaveClient = false;
    // The last sender, whatever its message was. Replies and cyclic messages go to this one
    // address, so a datagram from a second socket redirects them.
    sockaddr_in mClient{};
    // 0 until a Push asks for a cycle, and again after a Push with cycle 0; main then waits
    // without a time limit.
    unsigned long mCycleMilliseconds = 0;
    tClock::time_point mNextCycle;
    // Text as it goes on the wire, also for keywords in neither list below, such as RfConfig.
    std::map<std::string, std::string> mValues;
    std::vector<std::string> mAttributes;
    std::vector<std::string> mCyclic;

    void Send(const std::string& text)
    {
        if (mSilent || !mHaveClient)
        {
            return;
        }
        sendto(mSocket, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&mClient), sizeof(mClient));
    }

    // Builds keyword, space, value and carriage return, as in "Mute 0\r". An empty or unknown
    // value leaves the bare keyword, without the space.
    std::string Message(const std::string& keyword) const
    {
        auto found = mValues.find(keyword);
        return keyword + (found == mValues.end() || found->second.empty() ? "" : " " + found->second) + "\r";
    }

    void SendAttributes()
    {
        // The attributes share one datagram, each message closed by its own carriage return.
        std::string text;
        for (const std::string& keyword : mAttributes)
        {
            text += Message(keyword);
        }
        Send(text);
    }

    void SendCycle()
    {
        // Config is in both types' cyclic lists, so a client can tell from each cycle whether an
        // attribute was set since the last.
        std::string text;
        for (const std::string& keyword : mCyclic)
        {
            text += Message(keyword);
        }
        Send(text);
    }

    bool IsAttribute(const std::string& keyword) const
    {
        for (const std::string& known : mAttributes)
        {
            if (known == keyword)
            {
                return true;
            }
        }
        // RfConfig can be asked for or set but is left out of what a Push sends. Cyclic keywords
        // such as RF or Config are not accepted here, so asking for one gets the invalid-command
        // reply.
        return keyword == "RfConfig";
    }

    void Take(const std::string& keyword, const std::string& values)
    {
        std::string& stored = mValues[keyword];
        if (!values.empty() && values[0] == '#')
        {
            // With AfOut at -6, "#3" stores -3 and "#-2" would store -8.
            stored = std::to_string(atol(stored.c_str()) + atol(values.c_str() + 1));
        }
        else
        {
            stored = values;
        }
        // A changed attribute moves the configuration index on, as a device does.
        mValues["Config"] = std::to_string(atol(mValues["Config"].c_str()) + 1);
    }

    void HandleMessage(const std::string& message)
    {
        const size_t space = message.find(' ');
        const std::string keyword = message.substr(0, space);
        // "Frequency 606000 1 3" splits at the first space only, so values keeps "606000 1 3";
        // with no space the whole message is the keyword.
        const std::string values = space == std::string::npos ? std::string() : message.substr(space + 1);
        if (keyword == "Push")
        {
            // Numbers that are missing stay 0, so a bare Push ends the cyclic messages. Otherwise
            // the first cycle falls due one full cycle after the Push. The timeout is echoed but
            // stops nothing here.
            unsigned long timeout = 0, cycle = 0, flags = 0;
            sscanf(values.c_str(), "%lu %lu %lu", &timeout, &cycle, &flags);
            mCycleMilliseconds = cycle;
            mNextCycle = tClock::now() + std::chrono::milliseconds(cycle);
            // The confirmation leaves in its own datagram ahead of the attributes.
            Send("Push " + std::to_string(timeout) + " " + std::to_string(cycle) + " " + std::to_string(flags) +
                 "\r");
            if ((flags & 1u) != 0)
            {
                SendAttributes();
            }
            return;
        }
        if (!IsAttribute(keyword))
        {
            Send("1000: Invalid Command " + keyword + "\r");
            return;
        }
        if (!values.empty())
        {
            Take(keyword, values);
        }
        // Sent after Take, so a set is answered with the stored result: with AfOut at -6, "AfOut
        // #3" gets "AfOut -3".
        Send(Message(keyword));
    }

    void HandleDatagram(const char* bytes, size_t count, const sockaddr_in& from)
    {
        // Set before any message is handled, since Send replies to mClient.
        mClient = from;
        mHaveClient = true;
        std::string text(bytes, count);
        std::string shown;
        for (char c : text)
        {
            shown += c == '\r' ? std::string("\\r") : std::string(1, c);
        }
        std::cout << "datagram " << ntohs(from.sin_port) << " " << shown << std::endl;
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find('\r', start);
            if (end == std::string::npos)
            {
                // Text after the last carriage return is printed but not handled, nor kept for the
                // next datagram.
                break;
            }
            std::string message = text.substr(start, end - start);
            // Drops leading spaces and control characters, such as the line feed of a \r\n ending.
            // The cast keeps UTF-8 bytes from counting as negative and being cut.
            while (!message.empty() && static_cast<unsigned char>(message[0]) < 33)
            {
                message.erase(0, 1);
            }
            HandleMessage(message);
            start = end + 1;
        }
    }

    // False at "quit" or the end of input.
    bool HandleCommand(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "quit")
        {
            return false;
        }
        if (command == "silent")
        {
            mSilent = true;
        }
        else if (command == "speak")
        {
            mSilent = false;
        }
        else if (command == "send")
        {
            // Each word gives one byte: "send 4D 75 74 65 0D" sends "Mute\r". It goes straight to
            // sendto, so it works while silent too.
            std::string hex, bytes;
            while (words >> hex)
            {
                bytes += char(strtoul(hex.c_str(), nullptr, 16));
            }
            if (mHaveClient)
            {
                sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&mClient),
                       sizeof(mClient));
            }
        }
        else if (command == "value")
        {
            std::string keyword, rest;
            words >> keyword;
            std::getline(words, rest);
            // getline leaves the separating space, and only that one goes. Without text the stored
            // value is empty and the answer becomes the bare keyword. Config does not move on,
            // unlike in Take.
            if (!rest.empty() && rest[0] == ' ')
            {
                rest.erase(0, 1);
            }
            mValues[keyword] = rest;
        }
        // Printed after the command has taken effect, and for unknown ones too, so a test can wait
        // for this line. quit prints none.
        std::cout << "done " << command << std::endl;
        return true;
    }
};
} // namespace

// Exits with 0 at quit or end of input, 1 when the socket or poll fails, 2 for bad arguments.
int main(int argc, char** argv)
{
    sStandIn standIn;
    int port = 0;
    // The engine tells devices apart by address alone: stand-ins side by side take addresses of their own.
    std::string address = "127.0.0.1";
    // Options come in pairs; a last one without its value is skipped, as are unknown ones.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--type")
        {
            standIn.mReceiver = std::string(argv[i + 1]) != "sr";
        }
        else if (option == "--port")
        {
            port = atoi(argv[i + 1]);
        }
        else if (option == "--address")
        {
            address = argv[i + 1];
        }
    }
    // A port left out or not a number is 0 here and ends in the usage text.
    if (port <= 0 || port > 65535)
    {
        std::cerr << "usage: SennheiserDeviceStandIn --type em|sr --port PORT [--address IPV4]" << std::endl;
        return 2;
    }
    std::map<std::string, std::string>& v = standIn.mValues;
    v["Name"] = "Stand In";
    v["Frequency"] = "606000 1 3";
    v["Mute"] = "0";
    v["FirmwareRevision"] = "3.0.1";
    v["RfConfig"] = "470000 516000 25";
    v["Config"] = "1";
    // The types share keywords with different value shapes: Equalizer is one number on a receiver
    // and six on a transmitter.
    if (standIn.mReceiver)
    {
        v["Squelch"] = "5";
        v["AfOut"] = "-6";
        v["Equalizer"] = "0";
        v["RF"] = "40 1 1";
        v["AF"] = "30 50 0";
        v["Bat"] = "3";
        v["States"] = "0 1";
        standIn.mAttributes = {"Name", "Frequency", "Mute", "FirmwareRevision", "Squelch", "AfOut", "Equalizer"};
        standIn.mCyclic = {"RF", "AF", "Bat", "States", "Config"};
    }
    else
    {
        v["Sensitivity"] = "-12";
        v["Equalizer"] = "0 0 0 0 0 0";
        v["Mode"] = "1";
        v["AF"] = "20 25 40 45";
        v["States"] = "0 0";
        standIn.mAttributes = {"Name", "Frequency", "Mute", "FirmwareRevision", "Sensitivity", "Equalizer", "Mode"};
        standIn.mCyclic = {"AF", "States", "Config"};
    }

    standIn.mSocket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(uint16_t(port));
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
    {
        std::cerr << "SennheiserDeviceStandIn: " << address << " is no IPv4 address" << std::endl;
        return 2;
    }
    if (standIn.mSocket < 0 || bind(standIn.mSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        std::cerr << "SennheiserDeviceStandIn: cannot bind " << address << ":" << port << ": " << strerror(errno) << std::endl;
        return 1;
    }
    // Printed once the socket is bound, so a test that waits for it does not send too early.
    std::cout << "ready " << port << std::endl;

    std::string input;
    for (;;)
    {
        int timeout = -1;
        if (standIn.mCycleMilliseconds > 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(standIn.mNextCycle - tClock::now());
            // A due time already past must become 0, since a negative timeout makes poll wait
            // without limit.
            timeout = left.count() < 0 ? 0 : int(left.count());
        }
        pollfd entries[2] = {{standIn.mSocket, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(entries, 2, timeout) < 0 && errno != EINTR)
        {
            return 1;
        }
        if ((entries[0].revents & POLLIN) != 0)
        {
            char buffer[2048];
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t count =
                recvfrom(standIn.mSocket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
            // An empty datagram still makes its sender the client; a failed receive is passed
            // over.
            if (count >= 0)
            {
                standIn.HandleDatagram(buffer, size_t(count), from);
            }
        }
        // A closed pipe may report only POLLHUP. The read then returns 0 and the program ends;
        // left out, poll would return at once over and over.
        if ((entries[1].revents & (POLLIN | POLLHUP)) != 0)
        {
            char buffer[512];
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof(buffer));
            if (count <= 0)
            {
                return 0;
            }
            input.append(buffer, size_t(count));
            size_t end;
            // A read can bring part of a line or several, so the rest stays in input: "sil" and
            // then "ent\n" run one silent.
            while ((end = input.find('\n')) != std::string::npos)
            {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (!standIn.HandleCommand(line))
                {
                    return 0;
                }
            }
        }
        if (standIn.mCycleMilliseconds > 0 && tClock::now() >= standIn.mNextCycle)
        {
            standIn.SendCycle();
            // Counted from now, not from the missed due time, so a late loop skips cycles instead
            // of sending a burst.
            standIn.mNextCycle = tClock::now() + std::chrono::milliseconds(standIn.mCycleMilliseconds);
        }
    }
}
