#include "QtGUIComponents/ProjectThemeColours.h"

namespace
{
// The project's accent: graph lines, rotary arcs, selected borders.
const QColor kAccent(0, 255, 180);

QColor Alpha(int red, int green, int blue, int alpha)
{
    return QColor(red, green, blue, alpha);
}

cPEQGraphColours ProjectPEQGraph()
{
    cPEQGraphColours colours;
    colours.overviewColour = Alpha(255, 255, 120, 180);
    colours.hpfBandColour = QColor(60, 230, 60);
    colours.lpfBandColour = QColor(230, 230, 25);
    colours.sideChainLPFBandColour = QColor(230, 25, 25);
    colours.lfBandColour = QColor(255, 70, 255);
    colours.lmBandColour = QColor(50, 190, 190);
    colours.hmBandColour = QColor(50, 100, 190);
    colours.hfBandColour = QColor(250, 60, 60);
    colours.neqLF1BandColour = QColor(109, 0, 123);
    colours.neqLF2BandColour = QColor(0, 100, 0);
    colours.neqLF3BandColour = QColor(0, 65, 194);
    colours.neqLF4BandColour = QColor(160, 0, 0);
    colours.neqMD1BandColour = QColor(152, 0, 207);
    colours.neqMD2BandColour = QColor(0, 164, 0);
    colours.neqMD3BandColour = QColor(0, 140, 255);
    colours.neqMD4BandColour = QColor(226, 0, 0);
    colours.neqHF1BandColour = QColor(192, 90, 225);
    colours.neqHF2BandColour = QColor(0, 216, 94);
    colours.neqHF3BandColour = QColor(59, 224, 255);
    colours.neqHF4BandColour = QColor(255, 44, 0);
    return colours;
}
} // namespace

cProjectThemeColours::cProjectThemeColours(QObject* parent) : cThemeColours(parent)
{
    grGraphActive = cGRGraphColours(kAccent, 2.0, Alpha(0, 116, 116, 160), Alpha(0, 32, 32, 160));
    grGraphBypassed = cGRGraphColours(QColor(128, 130, 133), 2.0, Alpha(83, 83, 83, 160), Alpha(32, 32, 32, 160));
    peqGraphActive = ProjectPEQGraph();
    peqGraphBypassed = cPEQGraphColours::AllOf(QColor(127, 127, 127));
    graphLine = cGraphLineColours{QColor(80, 80, 80), QColor(60, 60, 60)};
    rotaryColours = cRotaryColours(QColor(50, 50, 50), kAccent);
    ledColours = cLEDColours(QColor(100, 100, 100), QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0),
                             QColor(0, 100, 200), QColor(200, 0, 200), QColor(0, 200, 200), QColor(220, 220, 220));
    listItem = cListItemColours(QColor(102, 102, 102), kAccent, QColor(241, 148, 41), QColor(241, 148, 41),
                                QColor(249, 237, 50), QColor(0, 77, 54), QColor(57, 181, 74), kAccent,
                                QColor(60, 60, 60), QColor(255, 0, 0).darker(130), QColor(0, 0, 0),
                                QColor(88, 89, 91), Alpha(104, 162, 67, 160));
    bankViewColours = cBankViewColours{QColor(37, 48, 48), QColor(0, 0, 0), QColor(0, 150, 100), QColor(40, 40, 40),
                                       QColor(255, 0, 0)};
    ammColours = cAMMColours{QColor(255, 74, 0), QColor(197, 255, 139), QColor(206, 0, 174), QColor(227, 199, 0)};
    productName = QStringLiteral("Tarquel");
}
