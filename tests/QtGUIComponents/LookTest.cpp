// The shared look: fonts by slot and their scaled sizes, the pages' named text styles, the theme
// and its colour groups as QML reads them through the meta-object, and the QML identity.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontStyles.h"
#include "QtGUIComponents/Widgets/QmlIdentity.h"

#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace
{
using LookTest = cWidgetTest;

// The value of a gadget's member, read as QML reads it: through both meta-objects.
QVariant GadgetMember(const QObject& object, const char* group, const char* member)
{
    // The group comes back by value inside a QVariant, and its type id leads to the gadget's own
    // meta-object. A group that is no gadget, or a member it does not have, gives an invalid
    // QVariant, so the caller's comparison fails instead of the test crashing.
    const QVariant value = object.property(group);
    const QMetaObject* const meta = QMetaType::metaObjectForType(value.userType());
    if (meta == nullptr)
    {
        return QVariant();
    }
    const int index = meta->indexOfProperty(member);
    // The read works on the gadget stored inside the variant, which therefore has to stay alive
    // during the call.
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(value.constData());
}

TEST_F(LookTest, FontsBySlotFollowTheTableAndTheirScaledSizes)
{
    struct sSlot
    {
        int mPoints;
        // On Qt's 0 to 99 scale: 50 is normal, 63 demi-bold, 75 bold and 87 black.
        int mWeight;
    };
    // Slots 5 and 7, and 11 and 12, hold the same font all the same.
    const sSlot table[cFontManager::kNumberOfFonts] = {
        {6, 50},  {6, 75},  {7, 50},  {7, 75},  {8, 50},  {8, 75},  {8, 63},  {8, 75},  {9, 50},  {9, 75},
        {10, 50}, {10, 75}, {10, 75}, {10, 87}, {11, 50}, {12, 50}, {12, 75}, {12, 87}, {13, 50}, {14, 50},
        {14, 75}, {15, 50}, {16, 50}, {16, 75}, {18, 50}, {20, 50}, {20, 75}, {24, 75}, {24, 50},
    };
    const cFontManager* const fonts = cFontManager::Instance();
    for (int slot = 0; slot < cFontManager::kNumberOfFonts; ++slot)
    {
        // The reference font keeps the size of the table, and the scaled one beside it is what
        // gets drawn with. Slot 0 is 6 points here and 8 in the scaled table.
        const QFont& reference = fonts->mFonts[size_t(slot)];
        const QFont& scaled = fonts->mScaledFonts[size_t(slot)].mFont;
        EXPECT_EQ(reference.family(), QStringLiteral("Arial")) << slot;
        EXPECT_EQ(reference.pointSize(), table[slot].mPoints) << slot;
        EXPECT_EQ(reference.weight(), table[slot].mWeight) << slot;
        EXPECT_FALSE(reference.italic()) << slot;
        // Made for factor 1: two points larger, same family and weight, the cache empty until read.
        EXPECT_EQ(scaled.pointSize(), table[slot].mPoints + 2) << slot;
        EXPECT_EQ(scaled.weight(), table[slot].mWeight) << slot;
        EXPECT_EQ(scaled.family(), QStringLiteral("Arial")) << slot;
    }
    // The font sits at the very start of its entry, so a pointer to the font is also the address
    // of the entry with its metric cache. A member placed before mFont would break this. One slot
    // is enough, since the layout belongs to the type.
    EXPECT_EQ(static_cast<const void*>(&fonts->mScaledFonts[3]),
              static_cast<const void*>(&fonts->mScaledFonts[3].mFont));
    EXPECT_EQ(*fonts->mStyle12White.mColour, QColor(255, 255, 255));
    // The style points into the manager's table and holds no copy, so it is valid only as long as
    // the manager.
    EXPECT_EQ(fonts->mStyle12White.mFont, &fonts->mScaledFonts[cFontManager::kStandardFontSlot]);

    // A manager made again for factor 0 has every font at the floor of 4 points (the project's
    // fonts above point into it, so the chain goes with it).
    cProjectFontManager::Cleanup();
    // Only the base manager is made here, without the project's on top of it.
    cFontManager::Init(0.0f);
    for (const sScaledFont& entry : cFontManager::Instance()->mScaledFonts)
    {
        // Factor 0 would bring even the 24 point fonts down to nothing; the floor keeps them all
        // at 4.
        EXPECT_EQ(entry.mFont.pointSize(), 4);
        // Metrics are filled in when first asked for, so a height of 0 here means not yet
        // measured.
        EXPECT_FALSE(entry.mMetricsValid);
        EXPECT_EQ(entry.mHeight, 0);
    }
    // Puts back the managers at factor 1 for the tests that follow in the same process. The checks
    // above are EXPECT and not ASSERT, so a failure among them still gets here.
    cFontManager::Cleanup();
    cProjectFontManager::Init(1.0f);
}

TEST_F(LookTest, FontsUsedBeforeInitStopThePrograms)
{
    // In this style the child process starts the test program afresh instead of only forking,
    // which matters when the parent may have other threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the clean-up does not take the fonts away from the
    // other tests. The pattern is matched against the child's error output, and it asks for the
    // source file's name before the message.
    EXPECT_DEATH(
        {
            cFontManager::Cleanup();
            cFontManager::Instance();
        },
        "FontManager.cpp.*Cannot use fonts before Init in main e.g. globals");
}

TEST_F(LookTest, TheTwentyStylesComeInTheirOrderAtThePixelSizesOfTheTable)
{
    struct sStyle
    {
        const char* mName;
        int mWeight;
        // Pixels, not points as in the font manager's table, so the size does not depend on the
        // screen's resolution.
        int mPixels;
        QColor mColour;
    };
    // The order counts: the loop below matches each row by its place to the property declared at
    // the same place. A style added to the class needs its row here at the same position.
    const sStyle styles[] = {
        {"title", 63, 20, QColor(179, 179, 179)},
        {"subtitle", 50, 20, QColor(120, 120, 120)},
        {"body", 50, 20, QColor(255, 255, 255)},
        {"label", 50, 20, QColor(255, 255, 255)},
        {"valueWidgetLabel", 50, 17, QColor(255, 255, 255)},
        {"value", 50, 24, QColor(255, 255, 255)},
        {"tabActive", 87, 22, QColor(0, 0, 0)},
        {"tabInactive", 75, 22, QColor(153, 153, 153)},
        {"momentaryButtonOff", 75, 20, QColor(255, 255, 255)},
        {"momentaryButtonOn", 75, 20, QColor(255, 255, 255)},
        {"momentaryButtonDisabled", 75, 20, QColor(0, 0, 0)},
        {"latchingButtonOff", 75, 20, QColor(0, 0, 0)},
        {"latchingButtonOn", 75, 20, QColor(255, 255, 255)},
        {"latchingButtonDisabled", 75, 20, QColor(153, 153, 153)},
        {"highlightWidget", 63, 20, QColor(0, 0, 0)},
        {"listItemNormal", 50, 20, QColor(255, 255, 255)},
        {"listItemTouched", 50, 20, QColor(0, 0, 0)},
        {"listItemSelected", 50, 20, QColor(255, 255, 255)},
        {"keyboardKey", 63, 20, QColor(255, 255, 255)},
        {"altKeyboardKey", 63, 16, QColor(120, 120, 120)},
    };
    const cFontStyles* const fonts = cFontStyles::Instance();
    ASSERT_NE(fonts, nullptr);
    const QMetaObject& meta = *fonts->metaObject();
    // Skips what is inherited from QObject, such as objectName, so that counting starts at the
    // class's own properties.
    const int first = meta.propertyOffset();
    // The default family and the twenty styles. It is an ASSERT because the loop below indexes by
    // this layout.
    ASSERT_EQ(meta.propertyCount() - first, 21);
    EXPECT_STREQ(meta.property(first).name(), "defaultFontFamily");
    EXPECT_EQ(fonts->property("defaultFontFamily").toString(), QStringLiteral("Arial"));
    for (size_t index = 0; index < std::size(styles); ++index)
    {
        const sStyle& entry = styles[index];
        // One further on for the family that comes first: title is at first + 1 and altKeyboardKey
        // at first + 20.
        const QMetaProperty property = meta.property(first + 1 + int(index));
        EXPECT_STREQ(property.name(), entry.mName);
        // Constant to QML: a binding reads the style once and expects no change signal for the
        // property itself.
        EXPECT_TRUE(property.isConstant()) << entry.mName;
        // Gives null if the property holds some other type, which the next check reports before
        // the pointer is used.
        const auto* const style = property.read(fonts).value<cTextStyle*>();
        ASSERT_NE(style, nullptr) << entry.mName;
        // As children the styles are deleted together with the object that hands them out.
        EXPECT_EQ(style->parent(), fonts) << entry.mName;
        EXPECT_EQ(style->font().family(), QStringLiteral("Arial")) << entry.mName;
        EXPECT_EQ(style->font().weight(), entry.mWeight) << entry.mName;
        EXPECT_EQ(style->font().pixelSize(), entry.mPixels) << entry.mName;
        EXPECT_EQ(style->colour(), entry.mColour) << entry.mName;
        EXPECT_EQ(style->colour().alpha(), 255) << entry.mName;
    }
}

TEST_F(LookTest, ATextStyleSignalsOnlyChangesAndCopiesOnlyTheFontOfAStyle)
{
    cTextStyle style;
    EXPECT_EQ(style.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(style.font().weight(), 50);
    EXPECT_EQ(style.font().pixelSize(), 14);
    EXPECT_EQ(style.colour(), QColor(0, 0, 0));
    QSignalSpy fonts(&style, &cTextStyle::fontChanged);
    QSignalSpy colours(&style, &cTextStyle::colourChanged);
    // Setting the value it already has must stay silent; otherwise bindings would be evaluated
    // again for nothing.
    style.setFont(style.font());
    style.setColour(QColor(0, 0, 0));
    EXPECT_EQ(fonts.count(), 0);
    EXPECT_EQ(colours.count(), 0);
    // QFont is a value, so changing this copy leaves the style alone until it is set.
    QFont larger = style.font();
    larger.setPixelSize(30);
    style.setFont(larger);
    style.setColour(QColor(10, 20, 30));
    ASSERT_EQ(fonts.count(), 1);
    // The signal carries the new value, not the one it replaces.
    EXPECT_EQ(fonts.at(0).at(0).value<QFont>().pixelSize(), 30);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.at(0).at(0).value<QColor>(), QColor(10, 20, 30));

    // From a font manager style: its font and colour, apart from the metric cache behind it.
    cFontManager* const manager = cFontManager::Instance();
    // The manager's style refers to its font by pointer, while this object takes its own copy of
    // the font. The second argument is the parent, and there is none as the object lives on the
    // stack.
    const cTextStyle copied(manager->mStyle12Grey, nullptr);
    EXPECT_EQ(copied.font(), manager->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
    EXPECT_EQ(copied.colour(), QColor(128, 128, 128));
}

TEST_F(LookTest, TheThemeHoldsItsValuesAndItsGroupsReadAsGadgets)
{
    struct sValue
    {
        const char* mProperty;
        QVariant mValue;
    };
    // A plain base theme and not the project's one behind gThemeColours, so these are the defaults
    // before a project replaces any. That is why the product name is still empty.
    const cThemeColours theme;
    const sValue values[] = {
        {"mainThemeColour", QColor(225, 225, 225)},
        {"peqZeroLineColour", QColor(255, 255, 255)},
        {"tftActiveColour", QColor(247, 173, 52)},
        {"blockingLayerColour", QColor(0, 0, 0, 128)},
        {"virtualSoundCheckColour", QColor(255, 90, 0)},
        {"panIndicatorColour", QColor(255, 0, 0)},
        {"routingPostColour", QColor(180, 17, 204)},
        {"routingPreColour", QColor(30, 240, 30)},
        {"scaleFactor", 1.0},
        {"productName", QString()},
        {"majorSpacing", 25.0},
        {"minorSpacing", 8.0},
        {"panelGap", 12.0},
        {"maxRoutingBarWidth", 16.0},
        {"copyColour", QColor(0, 255, 0)},
        {"pasteColour", QColor(0, 0, 255)},
        {"resetColour", QColor(255, 0, 0)},
        {"listenColour", QColor(255, 255, 0)},
        {"formBackgroundColour", QColor(130, 130, 130)},
    };
    for (const sValue& entry : values)
    {
        // Read by name, as QML does it. A misspelt or missing property gives an invalid QVariant
        // and fails the comparison.
        EXPECT_EQ(theme.property(entry.mProperty), entry.mValue) << entry.mProperty;
    }
    struct sMember
    {
        const char* mGroup;
        const char* mMember;
        QVariant mValue;
    };
    // Members within a group, which take two steps to read: first the group from the theme, then
    // the member from the group.
    const sMember members[] = {
        {"grGraphActive", "mainLineColour", QColor(255, 255, 255)},
        {"grGraphActive", "mainLineWidth", 2.0},
        {"grGraphActive", "fillColourBottom", QColor(0, 0, 0)},
        {"grGraphBypassed", "fillColourBottom", QColor(225, 225, 225)},
        {"peqGraphActive", "overviewColour", QColor(255, 255, 0)},
        {"peqGraphActive", "hmBandColour", QColor(0, 0, 255)},
        {"peqGraphActive", "neqMD3BandColour", QColor(0, 140, 255)},
        {"peqGraphActive", "neqHF4BandColour", QColor(255, 44, 0)},
        {"peqGraphBypassed", "neqLF1BandColour", QColor(127, 127, 127)},
        {"graphLine", "scaleMajor", QColor(63, 63, 63)},
        {"graphLine", "scaleMinor", QColor(31, 31, 31)},
        {"rotaryColours", "arcColour", QColor(255, 0, 0)},
        {"ledColours", "off", QColor(0, 0, 0)},
        {"ledColours", "magenta", QColor(255, 0, 255)},
        {"ledColours", "white", QColor(255, 255, 255)},
        {"listItem", "defaultBorderColour", QColor(185, 223, 249)},
        {"listItem", "holdColour", QColor(10, 90, 120)},
        {"listItem", "recallProgressColour", QColor(0, 255, 0)},
        {"bankViewColours", "selectedStripBackground", QColor(0, 255, 0)},
        {"ammColours", "amm4", QColor(127, 127, 127)},
        {"rtaColours", "rmsFillColourTop", QColor(255, 0, 200, 180)},
        {"rtaColours", "rmsFillColourBottom", QColor(255, 0, 200, 0)},
        {"rtaColours", "peqRMSFillColourBottom", QColor(255, 0, 200, 77)},
        {"rtaColours", "maxLineColour", QColor(255, 100, 0)},
    };
    for (const sMember& entry : members)
    {
        EXPECT_EQ(GadgetMember(theme, entry.mGroup, entry.mMember), entry.mValue)
            << entry.mGroup << "." << entry.mMember;
    }
    // Darker than the reset colour, of the same hue.
    const QColor overwrite = theme.listItem.overwriteColour;
    // darker(130) divides the brightness by 1.3, so 255 becomes about 196, and keeps hue and
    // saturation.
    EXPECT_EQ(overwrite, QColor(255, 0, 0).darker(130));
    EXPECT_LT(overwrite.value(), theme.resetColour.value());
    EXPECT_EQ(overwrite.hsvHue(), theme.resetColour.hsvHue());
    // A group made without values has none.
    const cLEDColours unset;
    for (const QColor& colour : {unset.off, unset.red, unset.green, unset.yellow, unset.blue, unset.magenta,
                                 unset.cyan, unset.white})
    {
        // An invalid colour is not the same as black: the theme's own ledColours.off is a valid
        // black.
        EXPECT_FALSE(colour.isValid());
    }
}

TEST_F(LookTest, TheThemesPropertiesComeInTheirOrder)
{
    // The names in the order of declaration. Adding, moving or renaming a property in the class
    // calls for the same change here.
    const char* const names[] = {
        "grGraphActive",     "grGraphBypassed",      "peqGraphActive",  "peqGraphBypassed",
        "graphLine",         "rotaryColours",        "mainThemeColour", "peqZeroLineColour",
        "tftActiveColour",   "blockingLayerColour",  "virtualSoundCheckColour", "panIndicatorColour",
        "routingPostColour", "routingPreColour",     "ledColours",      "scaleFactor",
        "productName",       "majorSpacing",         "minorSpacing",    "panelGap",
        "maxRoutingBarWidth", "listItem",            "copyColour",      "pasteColour",
        "resetColour",       "listenColour",         "bankViewColours", "formBackgroundColour",
        "ioCellSize",        "ammColours",           "editorScaleFactor", "rtaColours",
    };
    // The static meta-object describes the class, so no theme has to be made.
    const QMetaObject& meta = cThemeColours::staticMetaObject;
    // Has to stop the test on a mismatch, since the loop would otherwise compare names with the
    // wrong properties or run past the last one.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(std::size(names)));
    for (size_t index = 0; index < std::size(names); ++index)
    {
        const QMetaProperty property = meta.property(meta.propertyOffset() + int(index));
        EXPECT_STREQ(property.name(), names[index]);
        // Only the scale factor is written after start.
        EXPECT_EQ(property.isConstant(), std::string(names[index]) != "scaleFactor") << names[index];
    }
}

TEST_F(LookTest, ScaleFactorSignalsOnlyADifferentValue)
{
    cThemeColours theme;
    QSignalSpy changed(&theme, &cThemeColours::scaleFactorChanged);
    // 1.0 is the value the theme starts with. The call succeeds all the same, but nothing is
    // signalled.
    EXPECT_TRUE(theme.setProperty("scaleFactor", 1.0));
    EXPECT_EQ(changed.count(), 0);
    // An int is given on purpose: the property system converts it to the property's double.
    EXPECT_TRUE(theme.setProperty("scaleFactor", 2));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(theme.property("scaleFactor").toDouble(), 2.0);
    // Not a number is never equal, not even to itself.
    theme.setScaleFactor(std::numeric_limits<double>::quiet_NaN());
    theme.setScaleFactor(std::numeric_limits<double>::quiet_NaN());
    // One signal for the change to 2 and one for each of the two settings to not a number,
    // although the second changes nothing to the eye.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(std::isnan(theme.GetScaleFactor()));
}

TEST_F(LookTest, TheProjectThemeReplacesItsGroupsAndKeepsTheRest)
{
    ASSERT_NE(gThemeColours, nullptr);
    // The base class hands out the project's object, so code that knows only the base still gets
    // the project's colours.
    EXPECT_EQ(cThemeColours::Instance(), gThemeColours);
    const cThemeColours& theme = *gThemeColours;
    EXPECT_EQ(theme.productName, QStringLiteral("Tarquel"));
    EXPECT_EQ(GadgetMember(theme, "grGraphActive", "mainLineColour"), QVariant(QColor(0, 255, 180)));
    // The fourth number is the alpha; a replaced group keeps its translucency when it is read
    // through the variant.
    EXPECT_EQ(GadgetMember(theme, "grGraphBypassed", "fillColourTop"), QVariant(QColor(83, 83, 83, 160)));
    EXPECT_EQ(GadgetMember(theme, "peqGraphActive", "overviewColour"), QVariant(QColor(255, 255, 120, 180)));
    EXPECT_EQ(GadgetMember(theme, "graphLine", "scaleMinor"), QVariant(QColor(60, 60, 60)));
    EXPECT_EQ(GadgetMember(theme, "rotaryColours", "tickColour"), QVariant(QColor(50, 50, 50)));
    EXPECT_EQ(GadgetMember(theme, "ledColours", "off"), QVariant(QColor(100, 100, 100)));
    EXPECT_EQ(GadgetMember(theme, "listItem", "selectedColour"), QVariant(QColor(0, 77, 54)));
    EXPECT_EQ(GadgetMember(theme, "bankViewColours", "masterSectionBackground"), QVariant(QColor(37, 48, 48)));
    EXPECT_EQ(GadgetMember(theme, "ammColours", "amm1"), QVariant(QColor(255, 74, 0)));
    EXPECT_EQ(theme.mainThemeColour, QColor(0, 255, 180));
    // What the project does not replace keeps the base's value.
    EXPECT_EQ(theme.tftActiveColour, QColor(247, 173, 52));
    // A whole group the project leaves alone, as a counterpart to the single colour above.
    EXPECT_EQ(GadgetMember(theme, "rtaColours", "peakLineColour"), QVariant(QColor(255, 200, 0)));
}

TEST_F(LookTest, TheIdentityGivesTheConsolesFactsAndShortNames)
{
    const cQmlIdentity* const identity = cQmlIdentity::Instance();
    ASSERT_NE(identity, nullptr);
    // Instance returns the global pointer itself and makes no object of its own.
    EXPECT_EQ(identity, gQmlIdentity);
    struct sFact
    {
        const char* mProperty;
        int mValue;
    };
    for (const sFact& entry : {sFact{"topOfFader", 0x8A00}, sFact{"bottomOfFader", 0x5800},
                               sFact{"firstMuteGroupNumber", 16}, sFact{"maximumNumberOfPafls", 2},
                               sFact{"unitNameLength", 16}, sFact{"numberOfSourceSelectors", 20},
                               sFact{"maximumNumberOfScenes", 500}, sFact{"numberOfPanValues", 75},
                               sFact{"numberOfRTABands", 61}})
    {
        const QVariant value = identity->property(entry.mProperty);
        // An unknown name reads as an invalid QVariant, which toInt would turn into a plain 0.
        // Checking this first tells a missing property from a wrong value.
        EXPECT_TRUE(value.isValid()) << entry.mProperty;
        EXPECT_EQ(value.toInt(), entry.mValue) << entry.mProperty;
    }
    struct sStrips
    {
        int mType;
        int mStrips;
        const char* mShortName;
    };
    // Goes one past both ends on purpose: types outside the known range, -1 and 18 here, give no
    // strips and an empty name and are no error. Strips and names are independent of each other,
    // as type 17 has 2 strips and no name, and types 13 and 14 share one name.
    const sStrips strips[] = {
        {-1, 0, ""},     {0, 0, ""},       {1, 64, "Ip"},   {2, 42, "Grp"},  {3, 21, "StGrp"}, {4, 42, "Aux"},
        {5, 21, "StAux"}, {6, 12, "FX"},    {7, 12, "StFX"}, {8, 3, "Main"},  {9, 42, "Mtx"},   {10, 21, "StMtx"},
        {11, 12, "FXRet"}, {12, 16, "DCA"}, {13, 1, "PAFL"}, {14, 1, "PAFL"}, {15, 32, "MIDI"}, {16, 0, ""},
        {17, 2, ""},     {18, 0, ""},
    };
    for (const sStrips& entry : strips)
    {
        EXPECT_EQ(identity->maxNumberOfStrips(entry.mType), entry.mStrips) << entry.mType;
        EXPECT_EQ(identity->channelTypeShortName(entry.mType), QString::fromLatin1(entry.mShortName)) << entry.mType;
    }
    // The form the QML engine calls. Neither the engine nor the script engine is needed, and it
    // returns the one existing object.
    EXPECT_EQ(cQmlIdentity::SingletonProvider(nullptr, nullptr), gQmlIdentity);

    // The cast gives the null the type that a string literal decays to, so this is the text
    // version of the call; null gives an empty URL.
    EXPECT_TRUE(ResolveUrl(static_cast<const char*>(nullptr)).isEmpty());
    const QUrl form = ResolveUrl("qrc:/Forms/IO/RowHeaderCell.qml");
    EXPECT_EQ(form.scheme(), QStringLiteral("qrc"));
    EXPECT_EQ(form.path(), QStringLiteral("/Forms/IO/RowHeaderCell.qml"));
    // Tolerant: a space is taken as the percent-encoded form.
    EXPECT_EQ(ResolveUrl("qrc:/Forms/Row Header.qml").toString(QUrl::FullyEncoded),
              QStringLiteral("qrc:/Forms/Row%20Header.qml"));
    // A value that is a URL already passes through unchanged, whatever its scheme.
    const QUrl given(QStringLiteral("file:///tmp/Page.qml"));
    EXPECT_EQ(ResolveUrl(given), given);
}

TEST_F(LookTest, APageDrawsWithTheSingletonsAndTheEngineLeavesThemToTheStartUp)
{
    // A static initialiser runs once per process, so the types are registered a single time even
    // if the test is repeated.
    static const bool registered = [] {
        RegisterWidgetGraphicsQmlTypes();
        return true;
    }();
    EXPECT_TRUE(registered);
    // A QPointer turns null when its object is deleted. Qt's QML engine takes ownership of objects
    // from a singleton provider unless told otherwise, and these three would show it if it deleted
    // them.
    const QPointer<QObject> theme(gThemeColours);
    const QPointer<QObject> styles(gFontStyles);
    const QPointer<QObject> identity(gQmlIdentity);
    {
        // In a block of its own, so that the engine is destroyed before the singletons are checked
        // at the end.
        QQmlEngine engine;
        QQuickWidget* const page = new QQuickWidget(&engine, mWindow);
        page->setResizeMode(QQuickWidget::SizeRootObjectToView);
        page->setGeometry(0, 0, 200, 100);
        // The page uses all three singletons, so a missing registration makes it fail to load or
        // draw wrongly. The strips also join two calls: firstMuteGroupNumber is 16, and type 17
        // has 2 strips.
        const QByteArray text("import QtQuick 2.15\nimport FontStyles 1.0\nimport ThemeColours 1.0\nimport Trelon 1.0\n"
                      "Rectangle { color: Theme.listItem.selectedColour\n"
                      "  property string shortName: Identity.channelTypeShortName(5)\n"
                      "  property int strips: Identity.maxNumberOfStrips(Identity.firstMuteGroupNumber + 1)\n"
                      "  Rectangle { x: 150; width: 50; height: 100; color: Theme.ledColours.red }\n"
                      "  Text { x: 10; y: 10; text: parent.shortName; font: Fonts.title.font;"
                      " color: Fonts.title.colour } }\n");
        // The folder and the page in it are removed again at the end of the block.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("LookPage.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closed before loading, so that the text is written out in full when the engine reads the
        // file.
        file.close();
        page->setSource(QUrl::fromLocalFile(file.fileName()));
        // Null when the page has errors. Stopping here avoids using it in the lines below.
        ASSERT_NE(page->rootObject(), nullptr);
        EXPECT_EQ(page->rootObject()->property("shortName").toString(), QStringLiteral("StAux"));
        EXPECT_EQ(page->rootObject()->property("strips").toInt(), 2);
        ShowWindow();
        const QImage image = page->grabFramebuffer();
        ASSERT_EQ(image.size(), QSize(200, 100));
        // This point lies left of the inner rectangle, which starts at x = 150, and below the
        // text, so it shows the plain background. The next one is well inside the inner rectangle.
        EXPECT_EQ(QColor(image.pixel(100, 90)), QColor(0, 77, 54));
        EXPECT_EQ(QColor(image.pixel(175, 50)), QColor(200, 0, 0));
        // The name is drawn in the title's grey somewhere near the top left.
        int lit = 0;
        for (int y = 5; y < 40; ++y)
        {
            for (int x = 5; x < 120; ++x)
            {
                // Green tells the text from its background: the title's grey has 179 and the
                // background 77, so 120 lies between them and leaves out the faint edges of the
                // letters.
                lit += qGreen(image.pixel(x, y)) > 120 ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 20);
        // The page goes first because it still uses the engine, which is destroyed at the end of
        // the block.
        delete page;
    }
    RunEvents();
    // Objects released with deleteLater go only when this event is delivered. Without it a
    // singleton already marked for deletion would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The engine has gone; the singletons belong to the graphics start-up still.
    EXPECT_FALSE(theme.isNull());
    EXPECT_FALSE(styles.isNull());
    EXPECT_FALSE(identity.isNull());
}

// The global pointer of a look singleton, held aside while a test looks at the missing case.
template <typename tSingleton> class cHeldAside
{
public:
    // Takes the global by reference, notes the object it points to and sets the global to null.
    // The object itself is neither deleted nor changed.
    explicit cHeldAside(tSingleton*& global) : mGlobal(global), mKept(global) { global = nullptr; }
    // Restores the pointer on every way out of the block, including an early return from a failed
    // ASSERT, so the other tests find the singleton again.
    ~cHeldAside() { mGlobal = mKept; }

private:
    // A reference to the global variable and not a copy of its value, as the destructor has to
    // write to it. This also means that tSingleton must be exactly the type the global is declared
    // with.
    tSingleton*& mGlobal;
    tSingleton* const mKept;
};

TEST_F(LookTest, AMissingSingletonIsTracedAndNull)
{
    // Drops what earlier steps have traced, so that the texts found below come from this test.
    TakeErrors();
    {
        const cHeldAside<cProjectThemeColours> theme(gThemeColours);
        EXPECT_EQ(cThemeColours::Instance(), nullptr);
        EXPECT_EQ(cThemeColours::SingletonProvider(nullptr, nullptr), nullptr);
        EXPECT_NE(TakeErrors().find("gThemeColours is NULL"), std::string::npos);
        // The slider painter has no colour to fill with: it leaves the pixmap clear.
        QPixmap slider(80, 40);
        // Filled with white first, so that an empty result shows the painter cleared the pixmap,
        // and not merely that it did nothing.
        slider.fill(Qt::white);
        gDrawingUtility->PaintValueWidgetSlider(slider, slider.size(), 1.0f, true);
        EXPECT_EQ(DrawnPixels(slider.toImage()), 0);
        // Empties the trace again before the next singleton is tried, and so that the last check
        // of the test can expect silence.
        TakeErrors();
    }
    {
        const cHeldAside<cFontStyles> styles(gFontStyles);
        EXPECT_EQ(cFontStyles::Instance(), nullptr);
        EXPECT_EQ(cFontStyles::FontsSingletonProvider(nullptr, nullptr), nullptr);
        EXPECT_NE(TakeErrors().find("gFontStyles is NULL"), std::string::npos);
    }
    {
        const cHeldAside<cDrawingUtility> drawing(gDrawingUtility);
        EXPECT_EQ(cDrawingUtility::Instance(), nullptr);
        // Reading the errors also clears them, so each block sees only its own message.
        EXPECT_NE(TakeErrors().find("gDrawingUtility is NULL"), std::string::npos);
    }
    {
        const cHeldAside<cQmlIdentity> identity(gQmlIdentity);
        EXPECT_EQ(cQmlIdentity::Instance(), nullptr);
        EXPECT_EQ(cQmlIdentity::SingletonProvider(nullptr, nullptr), nullptr);
        EXPECT_NE(TakeErrors().find("gQmlIdentity is NULL"), std::string::npos);
    }
    // All the pointers are back, so the instance is found and nothing more is traced.
    EXPECT_NE(cThemeColours::Instance(), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
