/*
 * Groups the theme's colours in small value types and gathers them in one QObject. Each group
 * offers its fields as constant properties and is itself a property of cThemeColours, so an
 * expression such as Theme.ledColours.red first reads the group by value and then a field of it.
 * C++ code reads the same public fields directly. A new colour needs a field and a property; a new
 * group also needs its Q_DECLARE_METATYPE below and its registration in the source file. Of all
 * the properties, scaleFactor alone has a change signal.
 */
#pragma once

// The colours and a few layout constants of the touch-screen look, in one
// place: QML reads them as the singleton "Theme", widgets and painters through
// Instance(). Colours that belong together are small gadgets, so that QML can
// write Theme.ledColours.red. The one instance is the project's theme
// (cProjectThemeColours), made and released by the widget graphics start-up.
// Built and written on the GUI thread; apart from scaleFactor, ioCellSize and
// editorScaleFactor nothing changes after construction, so painters on the QML
// image threads read the members without a lock.
#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>

// Named here only for the pointers in SingletonProvider, so users of the colours need not include
// the QML headers.
class QJSEngine;
class QQmlEngine;

// A gain-reduction graph: its line and the gradient under it.
struct cGRGraphColours
{
    // Q_GADGET gives the struct properties without making it a QObject, so it can still be copied.
    // The macro ends in a private section, even in a struct; without the "public:" after the
    // properties, painters could not reach the fields.
    Q_GADGET
    Q_PROPERTY(QColor mainLineColour MEMBER mainLineColour CONSTANT)
    Q_PROPERTY(double mainLineWidth MEMBER mainLineWidth CONSTANT)
    Q_PROPERTY(QColor fillColourTop MEMBER fillColourTop CONSTANT)
    Q_PROPERTY(QColor fillColourBottom MEMBER fillColourBottom CONSTANT)
public:
    // Qt's type system creates values of a registered type without arguments. The constructor
    // below would suppress the implicit default one, so it is asked for here.
    cGRGraphColours() = default;
    cGRGraphColours(QColor line, double width, QColor top, QColor bottom)
        : mainLineColour(line), mainLineWidth(width), fillColourTop(top), fillColourBottom(bottom)
    {
    }

    // A default-constructed QColor is invalid, so a default group holds no usable colour until one
    // is assigned.
    QColor mainLineColour;
    // Needs its initialiser: unlike a QColor, a plain double would otherwise start undefined in a
    // default group. The theme's constructor gives 2.0 to both the active and the bypassed graph.
    double mainLineWidth = 0.0;
    // For the bypassed graph the theme sets the top and bottom to one and the same colour, that of
    // the line, which makes the gradient a flat fill.
    QColor fillColourTop;
    QColor fillColourBottom;
};

// The overview line and every band of a parametric EQ graph.
struct cPEQGraphColours
{
    // There is no constructor taking colours, as twenty arguments of one type would be easy to mix
    // up. The static functions below build the value, and all of them end in FromColours, which
    // alone knows the order.
    Q_GADGET
    Q_PROPERTY(QColor overviewColour MEMBER overviewColour CONSTANT)
    Q_PROPERTY(QColor hpfBandColour MEMBER hpfBandColour CONSTANT)
    Q_PROPERTY(QColor lpfBandColour MEMBER lpfBandColour CONSTANT)
    Q_PROPERTY(QColor sideChainLPFBandColour MEMBER sideChainLPFBandColour CONSTANT)
    Q_PROPERTY(QColor lfBandColour MEMBER lfBandColour CONSTANT)
    Q_PROPERTY(QColor lmBandColour MEMBER lmBandColour CONSTANT)
    Q_PROPERTY(QColor hmBandColour MEMBER hmBandColour CONSTANT)
    Q_PROPERTY(QColor hfBandColour MEMBER hfBandColour CONSTANT)
    Q_PROPERTY(QColor neqLF1BandColour MEMBER neqLF1BandColour CONSTANT)
    Q_PROPERTY(QColor neqLF2BandColour MEMBER neqLF2BandColour CONSTANT)
    Q_PROPERTY(QColor neqLF3BandColour MEMBER neqLF3BandColour CONSTANT)
    Q_PROPERTY(QColor neqLF4BandColour MEMBER neqLF4BandColour CONSTANT)
    Q_PROPERTY(QColor neqMD1BandColour MEMBER neqMD1BandColour CONSTANT)
    Q_PROPERTY(QColor neqMD2BandColour MEMBER neqMD2BandColour CONSTANT)
    Q_PROPERTY(QColor neqMD3BandColour MEMBER neqMD3BandColour CONSTANT)
    Q_PROPERTY(QColor neqMD4BandColour MEMBER neqMD4BandColour CONSTANT)
    Q_PROPERTY(QColor neqHF1BandColour MEMBER neqHF1BandColour CONSTANT)
    Q_PROPERTY(QColor neqHF2BandColour MEMBER neqHF2BandColour CONSTANT)
    Q_PROPERTY(QColor neqHF3BandColour MEMBER neqHF3BandColour CONSTANT)
    Q_PROPERTY(QColor neqHF4BandColour MEMBER neqHF4BandColour CONSTANT)
public:
    // The twenty colours in member order.
    static cPEQGraphColours FromColours(const std::array<QColor, 20>& colours);
    // Every member the same colour: the bypassed graphs.
    static cPEQGraphColours AllOf(QColor colour);
    // The overview and the eight bands of the classic EQ as given; the newer EQ's twelve bands as every theme has them.
    static cPEQGraphColours WithClassicBands(QColor overview, QColor hpf, QColor lpf, QColor sideChainLPF, QColor lf,
                                             QColor lm, QColor hm, QColor hf);

    // The first of the eight colours that WithClassicBands takes from its caller; they fill places
    // 0 to 7 of the array, in the order declared here.
    QColor overviewColour;
    QColor hpfBandColour;
    QColor lpfBandColour;
    QColor sideChainLPFBandColour;
    QColor lfBandColour;
    QColor lmBandColour;
    QColor hmBandColour;
    QColor hfBandColour;
    // From here on come the twelve bands that WithClassicBands takes from its own fixed table, in
    // places 8 to 19. AllOf overrides them as well, so a bypassed graph shows none of the band
    // colours.
    QColor neqLF1BandColour;
    QColor neqLF2BandColour;
    QColor neqLF3BandColour;
    QColor neqLF4BandColour;
    // The middle bands, in places 12 to 15 of the array.
    QColor neqMD1BandColour;
    QColor neqMD2BandColour;
    QColor neqMD3BandColour;
    QColor neqMD4BandColour;
    // The high bands, in places 16 to 19; the last place must stay the last entry of the member
    // table.
    QColor neqHF1BandColour;
    QColor neqHF2BandColour;
    QColor neqHF3BandColour;
    QColor neqHF4BandColour;
};

// Has no constructor, so the theme fills it by braces in field order: DARK_GREY for the major
// lines, DARKER_GREY for the minor ones. Exchanging the two fields would exchange the colours
// without a compile error.
struct cGraphLineColours
{
    Q_GADGET
    Q_PROPERTY(QColor scaleMajor MEMBER scaleMajor CONSTANT)
    Q_PROPERTY(QColor scaleMinor MEMBER scaleMinor CONSTANT)
public:
    QColor scaleMajor;
    QColor scaleMinor;
};

struct cRotaryColours
{
    Q_GADGET
    Q_PROPERTY(QColor tickColour MEMBER tickColour CONSTANT)
    Q_PROPERTY(QColor arcColour MEMBER arcColour CONSTANT)
public:
    // Needed for the type registration, as the constructor with colours would otherwise remove it.
    cRotaryColours() = default;
    // The tick comes first: the theme passes black for the ticks and red for the arc.
    cRotaryColours(QColor tick, QColor arc) : tickColour(tick), arcColour(arc) {}

    QColor tickColour;
    QColor arcColour;
};

struct cLEDColours
{
    // QML reads a copy of the whole group to get at one of its colours. As the properties are
    // constant, a binding is not told when a field changes later.
    Q_GADGET
    Q_PROPERTY(QColor off MEMBER off CONSTANT)
    Q_PROPERTY(QColor red MEMBER red CONSTANT)
    Q_PROPERTY(QColor green MEMBER green CONSTANT)
    Q_PROPERTY(QColor yellow MEMBER yellow CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor magenta MEMBER magenta CONSTANT)
    Q_PROPERTY(QColor cyan MEMBER cyan CONSTANT)
    Q_PROPERTY(QColor white MEMBER white CONSTANT)
public:
    cLEDColours() = default;
    // Eight arguments of one type: the compiler cannot notice two that are exchanged, so a call
    // has to follow the order off, red, green, yellow, blue, magenta, cyan, white.
    cLEDColours(QColor offColour, QColor redColour, QColor greenColour, QColor yellowColour, QColor blueColour,
                QColor magentaColour, QColor cyanColour, QColor whiteColour)
        : off(offColour), red(redColour), green(greenColour), yellow(yellowColour), blue(blueColour),
          magenta(magentaColour), cyan(cyanColour), white(whiteColour)
    {
    }

    // A colour like the others, not a missing one: the theme sets it to opaque black.
    QColor off;
    QColor red;
    QColor green;
    QColor yellow;
    QColor blue;
    QColor magenta;
    QColor cyan;
    QColor white;
};

// The states of a list item (scenes, shows, libraries).
struct cListItemColours
{
    // Borders, fills and progress are separate fields, so a theme can change one state without
    // touching the others, even where two of them start with the same colour.
    Q_GADGET
    Q_PROPERTY(QColor defaultBorderColour MEMBER defaultBorderColour CONSTANT)
    Q_PROPERTY(QColor selectedBorderColour MEMBER selectedBorderColour CONSTANT)
    Q_PROPERTY(QColor selectedSpecialNextColour MEMBER selectedSpecialNextColour CONSTANT)
    Q_PROPERTY(QColor selectedSpecialColour MEMBER selectedSpecialColour CONSTANT)
    Q_PROPERTY(QColor selectedNextColour MEMBER selectedNextColour CONSTANT)
    Q_PROPERTY(QColor selectedColour MEMBER selectedColour CONSTANT)
    Q_PROPERTY(QColor nextColour MEMBER nextColour CONSTANT)
    Q_PROPERTY(QColor holdColour MEMBER holdColour CONSTANT)
    Q_PROPERTY(QColor inactiveColour MEMBER inactiveColour CONSTANT)
    Q_PROPERTY(QColor overwriteColour MEMBER overwriteColour CONSTANT)
    Q_PROPERTY(QColor unselectedColour MEMBER unselectedColour CONSTANT)
    Q_PROPERTY(QColor inactiveBorderColour MEMBER inactiveBorderColour CONSTANT)
    Q_PROPERTY(QColor recallProgressColour MEMBER recallProgressColour CONSTANT)
public:
    cListItemColours() = default;
    // The thirteen arguments follow the order of the fields, and all have one type. Inserting a
    // state in the middle shifts every later colour in existing calls, so the field, this list and
    // the theme's constructor have to change together.
    cListItemColours(QColor defaultBorder, QColor selectedBorder, QColor selectedSpecialNext, QColor selectedSpecial,
                     QColor selectedNext, QColor selected, QColor next, QColor hold, QColor inactive,
                     QColor overwrite, QColor unselected, QColor inactiveBorder, QColor recallProgress)
        : defaultBorderColour(defaultBorder), selectedBorderColour(selectedBorder),
          selectedSpecialNextColour(selectedSpecialNext), selectedSpecialColour(selectedSpecial),
          selectedNextColour(selectedNext), selectedColour(selected), nextColour(next), holdColour(hold),
          inactiveColour(inactive), overwriteColour(overwrite), unselectedColour(unselected),
          inactiveBorderColour(inactiveBorder), recallProgressColour(recallProgress)
    {
    }

    QColor defaultBorderColour;
    // The theme starts this with the same green as nextColour, (57, 181, 74); the two are still
    // independent values.
    QColor selectedBorderColour;
    // Starts equal to selectedSpecialColour, both (241, 148, 41), so in the starting theme the two
    // states cannot be told apart by colour.
    QColor selectedSpecialNextColour;
    QColor selectedSpecialColour;
    QColor selectedNextColour;
    QColor selectedColour;
    QColor nextColour;
    QColor holdColour;
    QColor inactiveColour;
    // Computed, not given directly: the theme passes pure red through darker(130), which leaves a
    // red of about 196 out of 255.
    QColor overwriteColour;
    QColor unselectedColour;
    QColor inactiveBorderColour;
    QColor recallProgressColour;
};

// Filled by braces in field order, as it has no constructor: MID_GREY, black, green, MID_GREY and
// red. A field added at the end without a value in that list would start as an invalid colour.
struct cBankViewColours
{
    Q_GADGET
    Q_PROPERTY(QColor masterSectionBackground MEMBER masterSectionBackground CONSTANT)
    Q_PROPERTY(QColor stripBackground MEMBER stripBackground CONSTANT)
    Q_PROPERTY(QColor selectedStripBackground MEMBER selectedStripBackground CONSTANT)
    Q_PROPERTY(QColor stripBorder MEMBER stripBorder CONSTANT)
    Q_PROPERTY(QColor geqFaderFlip MEMBER geqFaderFlip CONSTANT)
public:
    QColor masterSectionBackground;
    QColor stripBackground;
    QColor selectedStripBackground;
    QColor stripBorder;
    QColor geqFaderFlip;
};

// The automatic mic mixer's four groups.
struct cAMMColours
{
    Q_GADGET
    Q_PROPERTY(QColor amm1 MEMBER amm1 CONSTANT)
    Q_PROPERTY(QColor amm2 MEMBER amm2 CONSTANT)
    Q_PROPERTY(QColor amm3 MEMBER amm3 CONSTANT)
    Q_PROPERTY(QColor amm4 MEMBER amm4 CONSTANT)
public:
    // The theme's constructor gives all four groups MID_GREY; telling them apart by colour takes
    // other values, assigned afterwards.
    QColor amm1;
    QColor amm2;
    QColor amm3;
    QColor amm4;
};

// Filled by braces in field order. The five RMS colours share one hue, (255, 0, 200), and differ
// only in their alpha, while the peak and maximum lines have colours of their own.
struct cRTAColours
{
    Q_GADGET
    Q_PROPERTY(QColor rmsLineColour MEMBER rmsLineColour CONSTANT)
    Q_PROPERTY(QColor rmsFillColourTop MEMBER rmsFillColourTop CONSTANT)
    Q_PROPERTY(QColor rmsFillColourBottom MEMBER rmsFillColourBottom CONSTANT)
    Q_PROPERTY(QColor peqRMSFillColourTop MEMBER peqRMSFillColourTop CONSTANT)
    Q_PROPERTY(QColor peqRMSFillColourBottom MEMBER peqRMSFillColourBottom CONSTANT)
    Q_PROPERTY(QColor peakLineColour MEMBER peakLineColour CONSTANT)
    Q_PROPERTY(QColor maxLineColour MEMBER maxLineColour CONSTANT)
public:
    QColor rmsLineColour;
    // With an alpha of 180 at the top and 0 at the bottom, the fill fades out completely and what
    // lies behind it shows through.
    QColor rmsFillColourTop;
    QColor rmsFillColourBottom;
    // The fill pair for the EQ graph is stronger: opaque at the top and still at an alpha of 77,
    // about 30 percent, at the bottom.
    QColor peqRMSFillColourTop;
    QColor peqRMSFillColourBottom;
    QColor peakLineColour;
    QColor maxLineColour;
};

// These let QVariant carry the groups, which is how their properties reach QML. They have to stand
// outside any class or namespace, after the complete structs and before the first use of the types
// as metatypes. The registration by name in the source file relies on them.
Q_DECLARE_METATYPE(cGRGraphColours)
Q_DECLARE_METATYPE(cPEQGraphColours)
Q_DECLARE_METATYPE(cGraphLineColours)
Q_DECLARE_METATYPE(cRotaryColours)
Q_DECLARE_METATYPE(cLEDColours)
Q_DECLARE_METATYPE(cListItemColours)
Q_DECLARE_METATYPE(cBankViewColours)
Q_DECLARE_METATYPE(cAMMColours)
Q_DECLARE_METATYPE(cRTAColours)

class cThemeColours : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cGRGraphColours grGraphActive MEMBER grGraphActive CONSTANT)
    Q_PROPERTY(cGRGraphColours grGraphBypassed MEMBER grGraphBypassed CONSTANT)
    Q_PROPERTY(cPEQGraphColours peqGraphActive MEMBER peqGraphActive CONSTANT)
    Q_PROPERTY(cPEQGraphColours peqGraphBypassed MEMBER peqGraphBypassed CONSTANT)
    Q_PROPERTY(cGraphLineColours graphLine MEMBER graphLine CONSTANT)
    Q_PROPERTY(cRotaryColours rotaryColours MEMBER rotaryColours CONSTANT)
    Q_PROPERTY(QColor mainThemeColour MEMBER mainThemeColour CONSTANT)
    Q_PROPERTY(QColor peqZeroLineColour MEMBER peqZeroLineColour CONSTANT)
    Q_PROPERTY(QColor tftActiveColour MEMBER tftActiveColour CONSTANT)
    Q_PROPERTY(QColor blockingLayerColour MEMBER blockingLayerColour CONSTANT)
    Q_PROPERTY(QColor virtualSoundCheckColour MEMBER virtualSoundCheckColour CONSTANT)
    Q_PROPERTY(QColor panIndicatorColour MEMBER panIndicatorColour CONSTANT)
    Q_PROPERTY(QColor routingPostColour MEMBER routingPostColour CONSTANT)
    Q_PROPERTY(QColor routingPreColour MEMBER routingPreColour CONSTANT)
    Q_PROPERTY(cLEDColours ledColours MEMBER ledColours CONSTANT)
    Q_PROPERTY(double scaleFactor READ GetScaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(QString productName MEMBER productName CONSTANT)
    Q_PROPERTY(double majorSpacing MEMBER majorSpacing CONSTANT)
    Q_PROPERTY(double minorSpacing MEMBER minorSpacing CONSTANT)
    Q_PROPERTY(double panelGap MEMBER panelGap CONSTANT)
    Q_PROPERTY(double maxRoutingBarWidth MEMBER maxRoutingBarWidth CONSTANT)
    Q_PROPERTY(cListItemColours listItem MEMBER listItem CONSTANT)
    Q_PROPERTY(QColor copyColour MEMBER copyColour CONSTANT)
    Q_PROPERTY(QColor pasteColour MEMBER pasteColour CONSTANT)
    Q_PROPERTY(QColor resetColour MEMBER resetColour CONSTANT)
    Q_PROPERTY(QColor listenColour MEMBER listenColour CONSTANT)
    Q_PROPERTY(cBankViewColours bankViewColours MEMBER bankViewColours CONSTANT)
    Q_PROPERTY(QColor formBackgroundColour MEMBER formBackgroundColour CONSTANT)
    Q_PROPERTY(int ioCellSize MEMBER ioCellSize CONSTANT)
    Q_PROPERTY(cAMMColours ammColours MEMBER ammColours CONSTANT)
    Q_PROPERTY(double editorScaleFactor MEMBER editorScaleFactor CONSTANT)
    Q_PROPERTY(cRTAColours rtaColours MEMBER rtaColours CONSTANT)
public:
    // Making a theme does not publish it: Instance() returns what gThemeColours points to, and
    // this constructor leaves that pointer alone.
    explicit cThemeColours(QObject* parent = nullptr);

    // The published instance; null with the trace "gThemeColours is NULL" when there is none.
    static cThemeColours* Instance();
    // Whether there is one, without the trace: for models that colour only what a page may show.
    static bool IsPublished();
    // The same for the QML registration; the instance stays owned by the graphics start-up.
    static QObject* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Read by the QML property as well as by C++ code; the field behind it is private, so outside
    // code can read but not write it without the signal.
    double GetScaleFactor() const { return scaleFactor; }
    // Stores and signals only a different value (a NaN on either side counts as different).
    void setScaleFactor(double factor);

    // Public on purpose for direct reading, while the properties name the same fields. Members are
    // initialised in the order declared here, whatever the order of the constructor's list, so the
    // two are kept alike.
    cGRGraphColours grGraphActive;
    cGRGraphColours grGraphBypassed;
    cPEQGraphColours peqGraphActive;
    cPEQGraphColours peqGraphBypassed;
    cGraphLineColours graphLine;
    cRotaryColours rotaryColours;
    QColor mainThemeColour;
    QColor peqZeroLineColour;
    // Starts with the same amber as highlightColour, (247, 173, 52), but is stored separately:
    // changing one does not change the other.
    QColor tftActiveColour;
    // Black with an alpha of 128 out of 255, so what it covers stays visible at about half
    // strength.
    QColor blockingLayerColour;
    QColor virtualSoundCheckColour;
    QColor panIndicatorColour;
    QColor routingPostColour;
    QColor routingPreColour;
    cLEDColours ledColours;
    // Empty after this constructor, which does not set it. The property is constant, so the text
    // has to be in place before a binding reads it; a later change would not reach the page.
    QString productName;
    // This length and the three after it have no defaults here. The constructor has to set each of
    // them, or they would hold undefined values.
    double majorSpacing;
    double minorSpacing;
    double panelGap;
    double maxRoutingBarWidth;
    cListItemColours listItem;
    QColor copyColour;
    QColor pasteColour;
    QColor resetColour;
    QColor listenColour;
    // A group inside the theme is held by value, so its lifetime is the theme's and nothing has to
    // be released for it.
    cBankViewColours bankViewColours;
    QColor formBackgroundColour;
    // Both written by the application at start, once the screen is known.
    int ioCellSize = 80;
    // A default-constructed group would hold four invalid colours; the constructor's list replaces
    // them with MID_GREY.
    cAMMColours ammColours;
    // Separate from scaleFactor and from the global gScaleFactor: writing one does not update the
    // others. Its property is constant, so bindings that have already read it are not told of a
    // new value.
    double editorScaleFactor = 1.0;
    cRTAColours rtaColours;
    // Of highlighted and glowing controls; no property shows it.
    QColor highlightColour;

signals:
    // Emitted by setScaleFactor after the new value is stored, and not when the same value is
    // written again. It carries no value, so a listener reads the property.
    void scaleFactorChanged();

private:
    // Private, unlike the colours, because it may change while pages are showing: a write has to
    // pass through setScaleFactor, or the bindings would keep the old factor.
    double scaleFactor = 1.0;
};
