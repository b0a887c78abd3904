#include "QtGUIComponents/ThemeColours.h"

#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

namespace
{
QColor Alpha(int red, int green, int blue, int alpha)
{
    return QColor(red, green, blue, alpha);
}

// QML reads the gadgets' properties by these type names.
void RegisterColourGroups()
{
    qRegisterMetaType<cLEDColours>("cLEDColours");
    qRegisterMetaType<cRotaryColours>("cRotaryColours");
    qRegisterMetaType<cGRGraphColours>("cGRGraphColours");
    qRegisterMetaType<cPEQGraphColours>("cPEQGraphColours");
    qRegisterMetaType<cGraphLineColours>("cGraphLineColours");
    qRegisterMetaType<cListItemColours>("cListItemColours");
    qRegisterMetaType<cBankViewColours>("cBankViewColours");
    qRegisterMetaType<cAMMColours>("cAMMColours");
    qRegisterMetaType<cRTAColours>("cRTAColours");
}

cPEQGraphColours ActivePEQGraph()
{
    cPEQGraphColours colours;
    colours.overviewColour = QColor(255, 255, 0);
    colours.hpfBandColour = QColor(0, 255, 0);
    colours.lpfBandColour = QColor(255, 255, 0);
    colours.sideChainLPFBandColour = QColor(255, 0, 0);
    colours.lfBandColour = QColor(255, 0, 255);
    colours.lmBandColour = QColor(0, 255, 255);
    colours.hmBandColour = QColor(0, 0, 255);
    colours.hfBandColour = QColor(255, 0, 0);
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

cPEQGraphColours cPEQGraphColours::AllOf(QColor colour)
{
    cPEQGraphColours colours;
    for (QColor* member : {&colours.overviewColour,   &colours.hpfBandColour,    &colours.lpfBandColour,
                           &colours.sideChainLPFBandColour, &colours.lfBandColour, &colours.lmBandColour,
                           &colours.hmBandColour,     &colours.hfBandColour,     &colours.neqLF1BandColour,
                           &colours.neqLF2BandColour, &colours.neqLF3BandColour, &colours.neqLF4BandColour,
                           &colours.neqMD1BandColour, &colours.neqMD2BandColour, &colours.neqMD3BandColour,
                           &colours.neqMD4BandColour, &colours.neqHF1BandColour, &colours.neqHF2BandColour,
                           &colours.neqHF3BandColour, &colours.neqHF4BandColour})
    {
        *member = colour;
    }
    return colours;
}

cThemeColours::cThemeColours(QObject* parent)
    : QObject(parent),
      grGraphActive(QColor(255, 255, 255), 2.0, QColor(255, 255, 255), QColor(0, 0, 0)),
      grGraphBypassed(QColor(225, 225, 225), 2.0, QColor(225, 225, 225), QColor(225, 225, 225)),
      peqGraphActive(ActivePEQGraph()), peqGraphBypassed(cPEQGraphColours::AllOf(QColor(127, 127, 127))),
      graphLine{QColor(63, 63, 63), QColor(31, 31, 31)}, rotaryColours(QColor(0, 0, 0), QColor(255, 0, 0)),
      mainThemeColour(225, 225, 225), peqZeroLineColour(255, 255, 255), tftActiveColour(247, 173, 52),
      blockingLayerColour(Alpha(0, 0, 0, 128)), virtualSoundCheckColour(255, 90, 0), panIndicatorColour(255, 0, 0),
      routingPostColour(180, 17, 204), routingPreColour(30, 240, 30),
      ledColours(QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0), QColor(0, 0, 255),
                 QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)),
      majorSpacing(25), minorSpacing(8), panelGap(12), maxRoutingBarWidth(16),
      listItem(QColor(185, 223, 249), QColor(57, 181, 74), QColor(241, 148, 41), QColor(241, 148, 41),
               QColor(249, 237, 50), QColor(0, 173, 238), QColor(57, 181, 74), QColor(10, 90, 120),
               QColor(60, 60, 60), QColor(255, 0, 0).darker(130), QColor(0, 0, 0), QColor(88, 89, 91),
               QColor(0, 255, 0)),
      copyColour(0, 255, 0), pasteColour(0, 0, 255), resetColour(255, 0, 0), listenColour(255, 255, 0),
      bankViewColours{QColor(127, 127, 127), QColor(0, 0, 0), QColor(0, 255, 0), QColor(127, 127, 127),
                      QColor(255, 0, 0)},
      formBackgroundColour(130, 130, 130),
      ammColours{QColor(127, 127, 127), QColor(127, 127, 127), QColor(127, 127, 127), QColor(127, 127, 127)},
      rtaColours{QColor(255, 0, 200),   Alpha(255, 0, 200, 180), Alpha(255, 0, 200, 0), QColor(255, 0, 200),
                 Alpha(255, 0, 200, 77), QColor(255, 200, 0),     QColor(255, 100, 0)}
{
    RegisterColourGroups();
}

cThemeColours* cThemeColours::Instance()
{
    if (gThemeColours == nullptr)
    {
        DEBUG_ERR_TRACE("gThemeColours is NULL");
    }
    return gThemeColours;
}

QObject* cThemeColours::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    cThemeColours* const theme = Instance();
    if (theme != nullptr)
    {
        // The engine would otherwise delete the theme with itself.
        QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    }
    return theme;
}

void cThemeColours::setScaleFactor(double factor)
{
    if (factor == scaleFactor)
    {
        return;
    }
    scaleFactor = factor;
    emit scaleFactorChanged();
}
