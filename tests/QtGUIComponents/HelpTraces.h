#pragma once

// The texts of recorded error traces, as the help code writes them: each
// recorded line without the "ERROR: " in front and the source place behind.
#include <sstream>
#include <string>

inline std::string TraceTexts(const std::string& recorded)
{
    std::istringstream lines(recorded);
    std::string line;
    std::string texts;
    while (std::getline(lines, line))
    {
        const std::string prefix = "ERROR: ";
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            line.erase(0, prefix.size());
        }
        const size_t place = line.rfind("\t(file://");
        if (place != std::string::npos)
        {
            line.erase(place);
        }
        texts += line + '\n';
    }
    return texts;
}
