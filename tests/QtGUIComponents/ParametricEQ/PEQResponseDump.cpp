// Writes what the EQ graph's bands compute at the graph's columns, for peq_responses.py to check
// against scipy: the graph's words and columns, then per case its parameters and one dB a column.
// Usage: QtGUIComponentsPEQResponseDump <output file>. Offscreen; the widget is never shown.
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QApplication>

#include <cstdio>
#include <memory>

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its name and reads one suppression per line; without
    // the sanitizer nothing calls it.
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

namespace
{
// Writes one line of space-separated values. The 17 significant digits let each double be read
// back exactly. The band must already be computed over a graph with at least this many columns.
void WriteColumns(FILE* out, const cCurveData& band, int columns)
{
    for (int i = 0; i < columns; ++i)
    {
        std::fprintf(out, "%s%.17g", i == 0 ? "" : " ", band.mResponseDB[size_t(i)]);
    }
    std::fprintf(out, "\n");
}

int Dump(FILE* out)
{
    // Local to Dump, so the widget is gone before main closes the system layer and the graphics
    // globals it was built on.
    cParametricWidget widget(cControlData(), nullptr);
    widget.resize(1000, 300);
    // This mode has four bands and both filters, so one widget serves all the cases.
    widget.Init("PEQ Response Dump", cParametricWidget::ePEQModes(0), "PEQ Response Dump HPF",
                "PEQ Response Dump LPF");
    const cPEQGraph& graph = *widget.GetGraph();
    const int columns = graph.GetWidth();
    std::fprintf(out, "graph %u %u %d\n", unsigned(graph.GetMinFreqWord()), unsigned(graph.GetMaxFreqWord()), columns);
    for (int i = 0; i < columns; ++i)
    {
        std::fprintf(out, "%s%.17g", i == 0 ? "" : " ", graph.GetAngularFrequencies()[i]);
    }
    std::fprintf(out, "\n");

    cPEQBand& band = *widget.GetPEQBand(0);
    // At 256 to the dB these run from -15 to 15 dB; 2432 is 9.5 dB.
    const SWORD gains[] = {-3840, -1000, 0, 2432, 3840};
    // 6400 lies one past the last index of the Q table and covers the clamp.
    const UWORD widths[] = {0, 0x0500, 0x0C00, 0x1800, 6400};
    const UWORD words[] = {14420, 36707, 52014};
    // 8 types, 5 gains, 5 widths and 3 frequencies make 600 cases of two lines each.
    for (UBYTE type = 0; type < 8; ++type)
    {
        for (SWORD gain : gains)
        {
            for (UWORD width : widths)
            {
                for (UWORD word : words)
                {
                    band.SetEQType(type);
                    // Written straight to the band, past the widget's setters, so a gain is kept
                    // even for types where the widget would force one.
                    band.mGain = gain;
                    band.mWidthIndex = width;
                    band.mFreq = word;
                    band.UpdateSPlaneCalculation(&graph);
                    std::fprintf(out, "peq %u %d %u %u\n", unsigned(type), int(gain), unsigned(width), unsigned(word));
                    WriteColumns(out, band, columns);
                }
            }
        }
    }
    // Comes after the plain cases because it stays on, and in this mode the curve no longer
    // depends on type or gain.
    band.SetBandPass(true);
    for (UWORD word : {16791, 36707, 53226})
    {
        band.SetBandPassFreq(word);
        band.UpdateSPlaneCalculation(&graph);
        std::fprintf(out, "bandpass %u\n", unsigned(word));
        WriteColumns(out, band, columns);
    }
    cHPFBand& hpf = *widget.GetPreampHPFBand();
    for (int type = 0; type < 4; ++type)
    {
        // Both ends of the high-pass range and one word between.
        for (UWORD word : {10699, 21398, 41314})
        {
            hpf.mHPFType = nPEQ::eHighPassType(type);
            hpf.mFreq = word;
            hpf.UpdateSPlaneCalculation(&graph);
            std::fprintf(out, "hpf %d %u\n", type, unsigned(word));
            WriteColumns(out, hpf, columns);
        }
    }
    cLPFBand& lpf = *widget.GetPreampLPFBand();
    for (UWORD word : {10699, 36707, 56622})
    {
        lpf.mFreq = word;
        lpf.UpdateSPlaneCalculation(&graph);
        std::fprintf(out, "lpf %u\n", unsigned(word));
        WriteColumns(out, lpf, columns);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    FILE* const out = std::fopen(argv[1], "w");
    if (out == nullptr)
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 2;
    }
    // The widget is already destroyed when this returns, so the layers below can be closed in
    // reverse order.
    const int result = Dump(out);
    std::fclose(out);
    UninitialiseSyscall();
    UnInitWidgetGraphicsGlobals();
    return result;
}
