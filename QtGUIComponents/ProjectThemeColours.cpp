/*
 * Sets the colour members inherited from the base theme, all in the constructor; code elsewhere
 * then reads them through the base class, as GetQColour does with ledColours. One accent colour,
 * taken from the shared palette, serves the graphs, rotaries, list items and main theme colour
 * alike, so changing that palette entry changes them together.
 */
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/GreyShades.h"

namespace
{
// The project's accent: main colour, graph lines, rotary arcs, pan indicator, selected borders.
constexpr QColor kAccent = ColourOf(GRAPHICS_FACTORY_RGBA[6]);
} // namespace

// The base constructor runs first, so each assignment below replaces a value the base may already
// have set.
cProjectThemeColours::cProjectThemeColours(QObject* parent) : cThemeColours(parent)
{
    // The last two colours have alpha 160 of 255, about 63 percent, so what lies beneath them
    // shows through.
    grGraphActive = cGRGraphColours(kAccent, 2.0, QColor(0, 116, 116, 160), QColor(0, 32, 32, 160));
    grGraphBypassed = cGRGraphColours(QColor(128, 130, 133), 2.0, QColor(83, 83, 83, 160), QColor(32, 32, 32, 160));
    peqGraphActive =
        cPEQGraphColours::WithClassicBands(QColor(255, 255, 120, 180), QColor(60, 230, 60), QColor(230, 230, 25),
                                           QColor(230, 25, 25), QColor(255, 70, 255), QColor(50, 190, 190),
                                           QColor(50, 100, 190), QColor(250, 60, 60));
    peqGraphBypassed = cPEQGraphColours::AllOf(MID_GREY);
    graphLine = cGraphLineColours{QColor(80, 80, 80), QColor(60, 60, 60)};
    rotaryColours = cRotaryColours(QColor(50, 50, 50), kAccent);
    mainThemeColour = kAccent;
    peqZeroLineColour = QColor(130, 130, 130);
    blockingLayerColour = QColor(50, 50, 50, 200);
    panIndicatorColour = kAccent;
    routingPostColour = QColor(230, 55, 124);
    routingPreColour = QColor(0, 230, 0);
    ledColours = cLEDColours(QColor(100, 100, 100), QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0),
                             QColor(0, 100, 200), QColor(200, 0, 200), QColor(0, 200, 200), QColor(220, 220, 220));
    // These arguments are positional and all colours, so the compiler can't notice two of them
    // swapped.
    listItem = cListItemColours(QColor(102, 102, 102), kAccent, QColor(241, 148, 41), QColor(241, 148, 41),
                                QColor(249, 237, 50), QColor(0, 77, 54), QColor(57, 181, 74), kAccent,
                                QColor(60, 60, 60), GraphicsFactoryColour(56), QColor(0, 0, 0),
                                QColor(88, 89, 91), QColor(104, 162, 67, 160));
    copyColour = GraphicsFactoryColour(40);
    pasteColour = GraphicsFactoryColour(41);
    resetColour = GraphicsFactoryColour(42);
    listenColour = GraphicsFactoryColour(43);
    bankViewColours = cBankViewColours{QColor(37, 48, 48), QColor(0, 0, 0), QColor(0, 150, 100), QColor(40, 40, 40),
                                       QColor(255, 0, 0)};
    // Takes entries 3 to 6, so AMM_COLOURS needs at least seven.
    ammColours = cAMMColours{AMM_COLOURS[3], AMM_COLOURS[4], AMM_COLOURS[5], AMM_COLOURS[6]};
    productName = QStringLiteral("Tarquel");
}
