// Runs the running-status fixer over standard input and writes what it makes
// to standard output, handing the input over in pieces of the size given as
// the one argument (0: all at once). The mido check drives it.
#include "Common/MIDI/MIDIRunningStatusFixer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <piece size, 0 for all at once>\n", argv[0]);
        return 2;
    }
    const long pieceSize = strtol(argv[1], nullptr, 10);
    std::vector<UBYTE> input;
    for (int c = getchar(); c != EOF; c = getchar())
    {
        input.push_back(UBYTE(c));
    }
    const size_t step = pieceSize <= 0 ? input.size() : size_t(pieceSize);
    cMIDIRunningStatusFixer fixer;
    std::vector<UBYTE> piece;
    std::vector<UBYTE> output;
    for (size_t at = 0; at < input.size(); at += step)
    {
        const size_t end = at + step < input.size() ? at + step : input.size();
        piece.assign(input.begin() + long(at), input.begin() + long(end));
        fixer.FixRunningStatus(piece, output);
        fwrite(output.data(), 1, output.size(), stdout);
    }
    return fflush(stdout) == 0 ? 0 : 1;
}
