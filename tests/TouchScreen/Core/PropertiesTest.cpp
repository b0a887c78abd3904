// The editable properties: what each write stores, what it announces and in which order, and the
// trace of a write that holds no integer.
#include "TouchScreen/Core/ColourProperty.h"
#include "TouchScreen/Core/IntProperty.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

namespace
{
// The order of a property's announcements: "about" then "changed" for one change.
void Record(cProperty& property, std::vector<std::string>& log)
{
    // The text is read when the signal fires, so "about" records the old value and "changed" the
    // new one. Log and property are held by reference and must live as long as the signals can
    // fire.
    QObject::connect(&property, &cProperty::ValueAboutToChange, [&log, &property] {
        log.push_back("about:" + property.stringValue().toStdString());
    });
    QObject::connect(&property, &cProperty::valueChanged, [&log, &property] {
        log.push_back("changed:" + property.stringValue().toStdString());
    });
}

class cPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    // Detached here because mTraces is destroyed along with the fixture.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};

TEST_F(cPropertiesTest, AnIntegerWriteStoresWhatConvertsAndZeroWithATraceOtherwise)
{
    struct sRow
    {
        const char* mWhat;
        QVariant mWritten;
        int mStart;
        int mStored;
        bool mAnnounced;
        int mTraces;
    };
    // Minimum and maximum do not limit a write: 1000 is stored as it is. A write without a number
    // stores 0 and is traced. From 3, "loud" gives "about:3", "changed:0" and one trace; from 0,
    // "x" gives the trace but no announcement, as the value stays the same.
    const sRow rows[] = {
        {"an int", QVariant(7), 3, 7, true, 0},
        {"decimal text", QVariant(QStringLiteral("42")), 3, 42, true, 0},
        {"negative text", QVariant(QStringLiteral("-5")), 3, -5, true, 0},
        {"beyond the maximum, kept", QVariant(1000), 3, 1000, true, 0},
        {"below the minimum, kept", QVariant(-1000), 3, -1000, true, 0},
        {"the same value", QVariant(3), 3, 3, false, 0},
        {"text with no number", QVariant(QStringLiteral("loud")), 3, 0, true, 1},
        {"an empty variant", QVariant(), 3, 0, true, 1},
        {"no number while at 0", QVariant(QStringLiteral("x")), 0, 0, false, 1},
    };
    for (const sRow& row : rows)
    {
        // A new property for each row keeps the rows independent. The property is destroyed before
        // its parent and takes itself off the parent's list, so it is not deleted twice.
        QObject parent;
        cIntProperty property(QStringLiteral("Threshold"), row.mStart, &parent, -100, 100);
        std::vector<std::string> log;
        Record(property, log);
        // The recorder is shared by all rows, so it is emptied to let each row count its own
        // traces.
        mTraces.Clear();
        property.setProperty("value", row.mWritten);
        EXPECT_EQ(property.value().toInt(), row.mStored) << row.mWhat;
        EXPECT_EQ(property.stringValue(), QString::number(row.mStored)) << row.mWhat;
        const std::vector<std::string> expected =
            row.mAnnounced ? std::vector<std::string>{"about:" + std::to_string(row.mStart),
                                                      "changed:" + std::to_string(row.mStored)}
                           : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << row.mWhat;
        EXPECT_EQ(mTraces.CountErrors("Error setting property int"), row.mTraces) << row.mWhat;
    }
}

TEST_F(cPropertiesTest, AnIntegerPropertyDescribesItselfAndIgnoresTextWrites)
{
    QObject parent;
    // Made with new and left to its parent, which deletes it at the end of the test.
    auto* const property = new cIntProperty(QStringLiteral("Profile"), 4, &parent, 0, 10);
    EXPECT_EQ(property->parent(), &parent);
    EXPECT_EQ(property->property("name").toString(), QStringLiteral("Profile"));
    EXPECT_EQ(property->property("type").toInt(), int(cProperty::Int));
    EXPECT_TRUE(property->property("visible").toBool());
    EXPECT_TRUE(property->property("editable").toBool());
    EXPECT_EQ(property->GetMinimum(), 0);
    EXPECT_EQ(property->GetMaximum(), 10);
    std::vector<std::string> log;
    Record(*property, log);
    // The write reports success although the text is ignored: setProperty says whether the
    // property could be written, not whether its value changed.
    EXPECT_TRUE(property->setProperty("stringValue", QStringLiteral("9")));
    EXPECT_EQ(property->value().toInt(), 4);
    EXPECT_TRUE(log.empty());

    int visibility = 0;
    bool lastVisible = true;
    QObject::connect(property, &cProperty::visibleChanged, [&](bool visible) {
        ++visibility;
        lastVisible = visible;
    });
    // The property starts out visible, so of the three writes true, false, false just the second
    // one changes anything and signals.
    property->setVisible(true);
    property->setVisible(false);
    property->setVisible(false);
    EXPECT_EQ(visibility, 1);
    EXPECT_FALSE(lastVisible);
    EXPECT_FALSE(property->visible());
}

TEST_F(cPropertiesTest, AColourWriteTakesValidNewColoursOnlyAndSilently)
{
    // Picks the way a row writes: by the name "value", by the name "stringValue", or by calling
    // the setter directly.
    enum eWrite
    {
        VALUE,
        STRING_VALUE,
        COLOUR_VALUE,
    };
    struct sRow
    {
        const char* mWhat;
        eWrite mWrite;
        QVariant mWritten;
        QColor mStored;
        bool mAnnounced;
    };
    const QColor start(255, 0, 0);
    // A colour that is invalid, unknown or the same as the current one leaves the red start in
    // place and announces nothing. In the text row, #102030 is 16, 32, 48, because hexadecimal 10,
    // 20 and 30 are those numbers.
    const sRow rows[] = {
        {"a colour", VALUE, QVariant(QColor(0, 0, 255)), QColor(0, 0, 255), true},
        {"a colour name as value", VALUE, QVariant(QStringLiteral("#00ff00")), QColor(0, 255, 0), true},
        {"an unconvertible value", VALUE, QVariant(12.5), start, false},
        {"an invalid colour", VALUE, QVariant(QColor()), start, false},
        {"hexadecimal text", STRING_VALUE, QVariant(QStringLiteral("#102030")), QColor(16, 32, 48), true},
        {"an SVG keyword", STRING_VALUE, QVariant(QStringLiteral("cornflowerblue")), QColor(100, 149, 237), true},
        {"the current colour's name", STRING_VALUE, QVariant(QStringLiteral("#ff0000")), start, false},
        {"an unknown name", STRING_VALUE, QVariant(QStringLiteral("not-a-colour")), start, false},
        {"the same colour", COLOUR_VALUE, QVariant(start), start, false},
        {"another colour", COLOUR_VALUE, QVariant(QColor(1, 2, 3)), QColor(1, 2, 3), true},
    };
    for (const sRow& row : rows)
    {
        QObject parent;
        // Made as not editable, yet the valid colours below are stored: the flag does not block
        // writes made from code.
        cColourProperty property(QStringLiteral("Band colour"), start, &parent, false);
        std::vector<std::string> log;
        Record(property, log);
        switch (row.mWrite)
        {
        case VALUE:
            EXPECT_TRUE(property.setProperty("value", row.mWritten)) << row.mWhat;
            break;
        case STRING_VALUE:
            EXPECT_TRUE(property.setProperty("stringValue", row.mWritten)) << row.mWhat;
            break;
        case COLOUR_VALUE:
            property.setColourValue(row.mWritten.value<QColor>());
            break;
        }
        EXPECT_EQ(property.value().value<QColor>(), row.mStored) << row.mWhat;
        // QColor::name gives "#rrggbb" in small letters, the same form in which the property
        // announces its colour.
        const std::string stored = row.mStored.name().toStdString();
        const std::vector<std::string> expected =
            row.mAnnounced ? std::vector<std::string>{"about:#ff0000", "changed:" + stored} : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << row.mWhat;
    }
    // Checked once for all rows, with no clearing in between: refused colours leave no error
    // trace, unlike refused integers.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cPropertiesTest, AColourPropertyIsEditableAsMadeAndNamesItsColourInHex)
{
    QObject parent;
    // The two differ in the last argument alone, which sets editable. 18, 52 and 86 are 12, 34 and
    // 56 in hexadecimal, hence "#123456".
    cColourProperty locked(QStringLiteral("Fixed"), QColor(18, 52, 86), &parent, false);
    cColourProperty open(QStringLiteral("Open"), QColor(18, 52, 86), &parent, true);
    EXPECT_FALSE(locked.editable());
    EXPECT_TRUE(open.editable());
    EXPECT_EQ(open.type(), cProperty::Colour);
    EXPECT_EQ(open.stringValue(), QStringLiteral("#123456"));
    EXPECT_EQ(open.property("stringValue").toString(), QStringLiteral("#123456"));
}
} // namespace

int main(int argc, char** argv)
{
    // A core application is enough here, as the properties are plain objects and no widget is
    // shown.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
