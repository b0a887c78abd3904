#pragma once

// The error lines a clean start, a show store and recall and a stop may
// trace: what is not built yet, as the README lists it, and a port another
// program holds. Any other line with "ERROR" in a log is a fault.
#include <sstream>
#include <string>

namespace nCleanStart
{
// A line is one of these when it holds both texts of the entry.
struct sExpectedError
{
    const char* mText;
    const char* mAlso;
};
constexpr sExpectedError kExpectedErrors[] = {
    // Outside a network namespace another program may hold the MIDI port.
    {"TCP MIDI cannot listen on 127.0.0.1 port", ""},
};

// The lines of the log that report an error none of the above explains.
inline std::string UnexpectedErrorLines(const std::string& log)
{
    std::string unexpected;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find("ERROR") == std::string::npos)
        {
            continue;
        }
        bool expected = false;
        for (const sExpectedError& error : kExpectedErrors)
        {
            expected = expected ||
                       (line.find(error.mText) != std::string::npos && line.find(error.mAlso) != std::string::npos);
        }
        if (!expected)
        {
            unexpected += line + "\n";
        }
    }
    return unexpected;
}
} // namespace nCleanStart
