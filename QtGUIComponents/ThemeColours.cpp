/*
 * Fills the theme with its starting colours and spacings and hands out the one published instance.
 * The constructor sets the members and registers the colour groups with Qt's type system; it does
 * not publish the object, which is done by setting gThemeColours. The EQ graph colours are built
 * from an array of twenty, copied into the named members through a table of member pointers. After
 * construction, setScaleFactor is the one method here that changes the theme.
 */
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/GreyShades.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

namespace
{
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

// The bands of the newer EQ, the same in every theme.
constexpr QRgb kNEQBands[12] = {qRgb(109, 0, 123),  qRgb(0, 100, 0),   qRgb(0, 65, 194),   qRgb(160, 0, 0),
                                qRgb(152, 0, 207),  qRgb(0, 164, 0),   qRgb(0, 140, 255),  qRgb(226, 0, 0),
                                qRgb(192, 90, 225), qRgb(0, 216, 94),  qRgb(59, 224, 255), qRgb(255, 44, 0)};

// In member order.
QColor cPEQGraphColours::*const kPEQMembers[20] = {
    &cPEQGraphColours::overviewColour,   &cPEQGraphColours::hpfBandColour,    &cPEQGraphColours::lpfBandColour,
    &cPEQGraphColours::sideChainLPFBandColour, &cPEQGraphColours::lfBandColour, &cPEQGraphColours::lmBandColour,
    &cPEQGraphColours::hmBandColour,     &cPEQGraphColours::hfBandColour,     &cPEQGraphColours::neqLF1BandColour,
    &cPEQGraphColours::neqLF2BandColour, &cPEQGraphColours::neqLF3BandColour, &cPEQGraphColours::neqLF4BandColour,
    &cPEQGraphColours::neqMD1BandColour, &cPEQGraphColours::neqMD2BandColour, &cPEQGraphColours::neqMD3BandColour,
    &cPEQGraphColours::neqMD4BandColour, &cPEQGraphColours::neqHF1BandColour, &cPEQGraphColours::neqHF2BandColour,
    &cPEQGraphColours::neqHF3BandColour, &cPEQGraphColours::neqHF4BandColour,
};
} // namespace

// Array position and member are tied by kPEQMembers: position 0 goes to overviewColour, 4 to
// lfBandColour and 19 to neqHF4BandColour. A further band needs a field, a table entry and a
// larger size in each of the arrays, all in the same order.
cPEQGraphColours cPEQGraphColours::FromColours(const std::array<QColor, 20>& colours)
{
    cPEQGraphColours graph;
    for (size_t index = 0; index < colours.size(); ++index)
    {
        graph.*kPEQMembers[index] = colours[index];
    }
    return graph;
}

cPEQGraphColours cPEQGraphColours::AllOf(QColor colour)
{
    std::array<QColor, 20> colours;
    colours.fill(colour);
    return FromColours(colours);
}

cPEQGraphColours cPEQGraphColours::WithClassicBands(QColor overview, QColor hpf, QColor lpf, QColor sideChainLPF,
                                                    QColor lf, QColor lm, QColor hm, QColor hf)
{
    // Eight of the twenty places are given; the other twelve start as invalid colours until the
    // loop fills them.
    std::array<QColor, 20> colours = {overview, hpf, lpf, sideChainLPF, lf, lm, hm, hf};
    for (size_t band = 0; band < 12; ++band)
    {
        // The newer bands follow the eight given colours: band 0 lands in place 8,
        // neqLF1BandColour, and band 11 in place 19, neqHF4BandColour.
        colours[8 + band] = QColor(kNEQBands[band]);
    }
    return FromColours(colours);
}

// The groups without a constructor are filled by braces in the order of their fields, so moving a
// field in the header moves its colour too. A fourth number in a colour is its alpha: 128 leaves
// the blocking layer about half transparent. The darker(130) divides the brightness by 1.3, taking
// the red of 255 to about 196. The members missing from this list, productName among them, keep
// their defaults.
cThemeColours::cThemeColours(QObject* parent)
    : QObject(parent),
      grGraphActive(QColor(255, 255, 255), 2.0, QColor(255, 255, 255), QColor(0, 0, 0)),
      grGraphBypassed(WIDGET_COLOURS[5], 2.0, WIDGET_COLOURS[5], WIDGET_COLOURS[5]),
      peqGraphActive(cPEQGraphColours::WithClassicBands(QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 255, 0),
                                                        QColor(255, 0, 0), QColor(255, 0, 255), QColor(0, 255, 255),
                                                        QColor(0, 0, 255), QColor(255, 0, 0))),
      peqGraphBypassed(cPEQGraphColours::AllOf(MID_GREY)),
      graphLine{DARK_GREY, DARKER_GREY}, rotaryColours(QColor(0, 0, 0), QColor(255, 0, 0)),
      mainThemeColour(WIDGET_COLOURS[5]), peqZeroLineColour(255, 255, 255), tftActiveColour(247, 173, 52),
      blockingLayerColour(QColor(0, 0, 0, 128)), virtualSoundCheckColour(255, 90, 0), panIndicatorColour(255, 0, 0),
      routingPostColour(180, 17, 204), routingPreColour(30, 240, 30),
      ledColours(QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0), QColor(0, 0, 255),
                 QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)),
      majorSpacing(25), minorSpacing(8), panelGap(12), maxRoutingBarWidth(16),
      listItem(QColor(185, 223, 249), QColor(57, 181, 74), QColor(241, 148, 41), QColor(241, 148, 41),
               QColor(249, 237, 50), QColor(0, 173, 238), QColor(57, 181, 74), QColor(10, 90, 120),
               QColor(60, 60, 60), QColor(255, 0, 0).darker(130), QColor(0, 0, 0), QColor(88, 89, 91),
               QColor(0, 255, 0)),
      copyColour(0, 255, 0), pasteColour(0, 0, 255), resetColour(255, 0, 0), listenColour(255, 255, 0),
      bankViewColours{MID_GREY, QColor(0, 0, 0), QColor(0, 255, 0), MID_GREY,
                      QColor(255, 0, 0)},
      formBackgroundColour(130, 130, 130),
      ammColours{MID_GREY, MID_GREY, MID_GREY, MID_GREY},
      rtaColours{QColor(255, 0, 200),   QColor(255, 0, 200, 180), QColor(255, 0, 200, 0), QColor(255, 0, 200),
                 QColor(255, 0, 200, 77), QColor(255, 200, 0),     QColor(255, 100, 0)},
      highlightColour(247, 173, 52)
{
    // Done while the theme is being built, so the type names are known before QML can be given
    // this object. Registering a type again under the same name does no harm.
    RegisterColourGroups();
}

cThemeColours* cThemeColours::Instance()
{
    // The trace makes each call without a theme visible; the null is still returned, so callers
    // need their own test. Code that expects to run without a theme asks IsPublished first.
    if (gThemeColours == nullptr)
    {
        DEBUG_ERR_TRACE("gThemeColours is NULL");
    }
    return gThemeColours;
}

bool cThemeColours::IsPublished()
{
    return gThemeColours != nullptr;
}

QObject* cThemeColours::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    cThemeColours* const theme = Instance();
    // Ownership can be set only on a real object; without a theme the engine is given null.
    if (theme != nullptr)
    {
        // The engine would otherwise delete the theme with itself.
        QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    }
    return theme;
}

void cThemeColours::setScaleFactor(double factor)
{
    // An exact comparison, so writing the present value again does not wake the bindings, while
    // the smallest difference does.
    if (factor == scaleFactor)
    {
        return;
    }
    // Stored before the signal, so that whoever reads the factor in answer to it gets the new one.
    // The global gScaleFactor is a separate number and is not written here.
    scaleFactor = factor;
    emit scaleFactorChanged();
}
