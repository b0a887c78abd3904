// The help file's line: reading fields and scaled coordinates, writing lines that always read back
// as six fields, and the line reader's trimming and NUL cut.
#include "QtGUIComponents/Widgets/HelpFile.h"

#include "tests/QtGUIComponents/HelpTraces.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <climits>

namespace
{
// Every good line must also be silent: the recorder the base class provides is read at the end, so
// a stray trace fails the test even when the fields come out right.
class HelpFileTest : public cErrorRecorderFixture
{
};

TEST_F(HelpFileTest, ReadsSixFieldsScalingTheCoordinatesHalfUp)
{
    struct sCase
    {
        const char* mLine;
        double mScale;
        sHelpFileLine mExpected;
    };
    // At scale 1.5 the halves go towards plus infinity, not away from zero: 101 becomes 151.5 and
    // reads as 152, while -3 becomes -4.5 and reads as -4. In the last case the two eleven-digit
    // numbers do not fit an int and read as 0, and 2147483647 doubled is held at INT_MAX.
    const sCase cases[] = {
        {"LeftScreen|100|200|150|320|First\\nSecond", 1.0, {"LeftScreen", 100, 200, 150, 320, "First\nSecond"}},
        {"A|100|101|-3|0|x", 1.5, {"A", 150, 152, -4, 0, "x"}},
        // A field that is not a number reads as 0; empty fields are fields.
        {"|abc||7x|12|", 1.0, {"", 0, 0, 0, 12, ""}},
        // Far beyond a widget's reach, held at the ends of int rather than overflowing.
        {"T|99999999999|-99999999999|2147483647|1|t", 2.0, {"T", 0, 0, INT_MAX, 2, "t"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLine);
        sHelpFileLine record;
        ASSERT_TRUE(cHelpFile::ParseLine(QString::fromUtf8(c.mLine), c.mScale, record));
        EXPECT_EQ(record.mTag, c.mExpected.mTag);
        EXPECT_EQ(record.mX, c.mExpected.mX);
        EXPECT_EQ(record.mY, c.mExpected.mY);
        EXPECT_EQ(record.mTargetX, c.mExpected.mTargetX);
        EXPECT_EQ(record.mTargetY, c.mExpected.mTargetY);
        EXPECT_EQ(record.mText, c.mExpected.mText);
    }
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(HelpFileTest, RefusesALineOfOtherThanSixFields)
{
    // Seven fields, five, one and an empty line, so both sides of six are refused.
    for (const char* line : {"A|1|2|3|4|text|more", "A|1|2|3|4", "no bars at all", ""})
    {
        SCOPED_TRACE(line);
        sHelpFileLine record;
        EXPECT_FALSE(cHelpFile::ParseLine(QString::fromUtf8(line), 1.0, record));
        // Compared whole, so each refusal leaves exactly one trace. Take must also empty the
        // recorder, or the second round would still see the first line's trace.
        EXPECT_EQ(TraceTexts(mRecorder.Take()), std::string("Wrong number of fields in line '") + line + "'\n");
    }
}

TEST_F(HelpFileTest, WritesLinesThatReadBackAsTheSameSixFields)
{
    struct sCase
    {
        sHelpFileLine mRecord;
        double mScale;
        const char* mLine;
        // The text as it reads back: a bar kept as the entity the text box shows as a bar.
        const char* mTextReadBack;
    };
    // Writing divides by the scale and reading multiplies by it: at 1.5 the 150, 75 and -150 are
    // written as 100, 50 and -100 and come back unchanged. Carriage returns are dropped and a
    // break at the end of the text is not kept.
    const sCase cases[] = {
        {{"LeftScreen", 100, 200, 150, 320, "First\nSecond"}, 1.0, "LeftScreen|100|200|150|320|First\\nSecond\n",
         "First\nSecond"},
        {{"B", 150, 150, 75, -150, "t"}, 1.5, "B|100|100|50|-100|t\n", "t"},
        {{"T", 0, 0, 0, 0, "a|b||c"}, 1.0, "T|0|0|0|0|a&#124;b&#124;&#124;c\n", "a&#124;b&#124;&#124;c"},
        {{"T", 0, 0, 0, 0, "one\r\ntwo\r"}, 1.0, "T|0|0|0|0|one\\ntwo\n", "one\ntwo"},
        {{"T", 0, 0, 0, 0, QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92")}, 1.0,
         "T|0|0|0|0|caf\xc3\xa9 \xe2\x86\x92\n", "caf\xc3\xa9 \xe2\x86\x92"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLine);
        QString line;
        ASSERT_TRUE(cHelpFile::FormatLine(c.mRecord, c.mScale, line));
        EXPECT_EQ(line.toUtf8(), QByteArray(c.mLine));
        sHelpFileLine back;
        // FormatLine ends its line with a newline that ParseLine is not meant to see; trimming
        // here does what ReadLine does for a real file.
        ASSERT_TRUE(cHelpFile::ParseLine(line.trimmed(), c.mScale, back));
        EXPECT_EQ(back.mTag, c.mRecord.mTag);
        EXPECT_EQ(back.mX, c.mRecord.mX);
        EXPECT_EQ(back.mTargetY, c.mRecord.mTargetY);
        EXPECT_EQ(back.mText, QString::fromUtf8(c.mTextReadBack));
    }
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(HelpFileTest, RefusesATagWithABarOrALineBreak)
{
    for (const char* tag : {"Left|Screen", "Left\nScreen", "Left\rScreen"})
    {
        SCOPED_TRACE(tag);
        // A known value beforehand shows that a refusal leaves the caller's line alone.
        QString line = QStringLiteral("untouched");
        EXPECT_FALSE(cHelpFile::FormatLine({QString::fromUtf8(tag), 1, 2, 3, 4, "text"}, 1.0, line));
        EXPECT_EQ(line, QStringLiteral("untouched"));
        EXPECT_NE(mRecorder.Take().find("cannot be saved"), std::string::npos);
    }
}

TEST_F(HelpFileTest, ReadsLinesTrimmedAndCutAtTheirFirstNul)
{
    QByteArray contents("  A|1|2|3|4|x \r\n\r\n\tB|1|2|3|4|y");
    // The NUL is appended on its own, because a QByteArray built from a plain literal ends at the
    // first NUL.
    contents.append('\0');
    contents.append("|ignored\nlast");
    QBuffer buffer(&contents);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList lines;
    QString line;
    while (cHelpFile::ReadLine(buffer, line))
    {
        lines.append(line);
    }
    // The blank line is kept as an empty string and does not end the loop. The NUL costs only the
    // rest of its own line, so "last" is still read.
    EXPECT_EQ(lines, QStringList({"A|1|2|3|4|x", "", "B|1|2|3|4|y", "last"}));
}
} // namespace
