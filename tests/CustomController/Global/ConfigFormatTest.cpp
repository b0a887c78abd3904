// The configuration's line layout and attribute rules, as the worker and manager read them.
#include "CustomController/Global/ConfigFormat.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using CustomController::cConfigFormat;

namespace
{
TEST(ConfigFormatTest, SceneListsNameTheirScenes)
{
    // A range holds its first scene but not its last: 1-5 takes 4 and refuses 5, so 5-5 and 5-1
    // name nothing and 0-65535 stops at 65534. A number alone names just its own scene. Quoted
    // entries are matched against the scene's name, case included, with * for a run of characters
    // and ? for exactly one. One fitting entry is enough: scene 2 called x is taken for its number
    // although Intro* does not fit. A number too large for a scene spoils its entry, so
    // 3-99999999999 refuses even 4.
    struct sCase
    {
        const char* mList;
        UWORD mScene;
        const char* mName;
        bool mNamed;
    } cases[] = {
        {"1-5", 1, "", true},          {"1-5", 4, "", true},         {"1-5", 5, "", false},
        {"5", 5, "", true},            {"5", 6, "", false},          {"5-5", 5, "", false},
        {"5-1", 3, "", false},         {"0-65535", 65534, "", true}, {"0-65535", 65535, "", false},
        {"1-3, 7", 7, "", true},       {"1-3, 7", 3, "", false},     {"\"Intro*\"", 9, "Intro 2", true},
        {"\"Intro*\"", 9, "intro", false},                            {"\"*\"", 65535, "", true},
        {"1-3,7,\"Intro*\"", 2, "x", true},                           {"junk 12 junk", 12, "", true},
        {"99999999999", 0, "", false}, {"3-99999999999", 4, "", false},
        {"\"A?C\"", 1, "ABC", true},   {"\"A?C\"", 1, "ABBC", false}, {"", 0, "", false},
    };
    for (const sCase& c : cases)
    {
        // The rows share one expectation, so the trace is what tells which list, scene and name
        // failed.
        SCOPED_TRACE(std::string(c.mList) + " / " + std::to_string(c.mScene) + " / " + c.mName);
        EXPECT_EQ(c.mNamed, cConfigFormat::SceneInSceneString(c.mList, c.mScene, c.mName));
    }
}

TEST(ConfigFormatTest, LineTestsFindTheirTagsAnywhereOnTheLine)
{
    const QByteArray oneLine = "    <Layout a=\"1\"><Widget x=\"1\"/></Layout>\n";
    EXPECT_TRUE(cConfigFormat::IsOneLineLayout(oneLine)) << "a /> closing a child counts";
    EXPECT_TRUE(cConfigFormat::IsOneLineLayout("<Layout name=\"x\"/>\n"));
    EXPECT_FALSE(cConfigFormat::IsOneLineLayout("<Layout name=\"x\">\n"));
    EXPECT_TRUE(cConfigFormat::IsLayoutStart("text <Layout name=\"x\">\n"));
    // The tag name has to end after Layout; otherwise the line opening the whole list would be
    // taken for a layout of its own.
    EXPECT_FALSE(cConfigFormat::IsLayoutStart("<Layouts>\n"));
    EXPECT_TRUE(cConfigFormat::IsLayoutsOpening("  <Layouts>\n"));
    // An empty list counts as an opening too, so IsLayoutsOpening alone does not promise that a
    // closing line follows; IsLayoutsEmpty tells the two apart.
    EXPECT_TRUE(cConfigFormat::IsLayoutsOpening("<Layouts/>\n"));
    EXPECT_TRUE(cConfigFormat::IsLayoutsEmpty("<Layouts/>\n"));
    EXPECT_FALSE(cConfigFormat::IsLayoutsEmpty("<Layouts>\n"));
    EXPECT_TRUE(cConfigFormat::IsLayoutsClosing("</Layouts>\n"));
    EXPECT_TRUE(cConfigFormat::IsLayoutEnd("</Layout>\n"));
    EXPECT_FALSE(cConfigFormat::IsLayoutEnd("</Layouts>\n"));
    EXPECT_TRUE(cConfigFormat::IsWidgetLine("<Widget a=\"1\">"));
    EXPECT_FALSE(cConfigFormat::IsWidgetLine("<Widget a=\"1\""));
    // A long line of blanks costs one pass, not a pattern's backtracking.
    EXPECT_FALSE(cConfigFormat::IsOneLineLayout(QByteArray(1 << 20, ' ') + "<Layout "));
}

TEST(ConfigFormatTest, ResourceReferencesAndResourceLines)
{
    std::set<int> ids;
    cConfigFormat::AppendResourceReferences(
        "<Widget imageResourceId=\"4\" ResourceId=\"5\" resourceId=\"6\" xresourceid=\"7\" fooResourceId=\"\" "
        "barResourceId=\"8x\" bazResourceId=\"9\">\n",
        ids);
    // The attribute may carry a prefix and start its last part with either R or r, but xresourceid
    // is passed over for its lower-case id. An empty value and 8x are not whole numbers and add
    // nothing.
    EXPECT_EQ((std::set<int>{4, 5, 6, 9}), ids);
    int id = 0;
    EXPECT_TRUE(cConfigFormat::ResourceLineId("    <Resource id=\"12\">AA</Resource>\n", id));
    EXPECT_EQ(12, id);
    // An id behind a name attribute is not reported, nor is an empty one. For these refusals the
    // test checks the result alone, not what is left in id.
    EXPECT_FALSE(cConfigFormat::ResourceLineId("<Resource name=\"a\" id=\"12\">\n", id));
    EXPECT_FALSE(cConfigFormat::ResourceLineId("<Resource id=\"\">\n", id));
}

TEST(ConfigFormatTest, UnitLinesReachRunnersWithoutPasswords)
{
    const QHash<QString, QString> found{{"Stage Left", "192.168.1.20"}};
    // The found address goes in where a password after the name is cut out. With the password
    // ahead of the name, or with none, the line gains no address even though Stage Left is in the
    // table. Repeated passwords go together, the blanks around them stay, and a line that is not a
    // Unit keeps its password attribute.
    struct sCase
    {
        const char* mLine;
        const char* mRewritten;
    } cases[] = {
        {"    <Unit nameOrIpAddress=\"Stage Left\" password=\"c2VjcmV0\"/>\n",
         "    <Unit nameOrIpAddress=\"Stage Left\"  unitFinderIpAddress=\"192.168.1.20\" />\n"},
        {"    <Unit nameOrIpAddress=\"10.0.0.9\" password=\"b3RoZXI=\"/>\n",
         "    <Unit nameOrIpAddress=\"10.0.0.9\" />\n"},
        {"    <Unit password=\"Zmlyc3Q=\" nameOrIpAddress=\"Stage Left\"/>\n",
         "    <Unit  nameOrIpAddress=\"Stage Left\"/>\n"},
        {"    <Unit nameOrIpAddress=\"Stage Left\"/>\n", "    <Unit nameOrIpAddress=\"Stage Left\"/>\n"},
        {"    <Unit password=\"YQ==\" nameOrIpAddress=\"x\" password=\"Yg==\"/>\n",
         "    <Unit  nameOrIpAddress=\"x\" />\n"},
        {"  <Other password=\"kept\"/>\n", "  <Other password=\"kept\"/>\n"},
        // Blanks around the equals sign are XML too, and a value without its quotes still goes.
        {"<Unit nameOrIpAddress=\"x\" password = \"c2VjcmV0\"/>\n", "<Unit nameOrIpAddress=\"x\" />\n"},
        {"<Unit nameOrIpAddress=\"x\" password=\xef\xbf\xbd\"c2VjcmV0\"/>\n", "<Unit nameOrIpAddress=\"x\" />\n"},
        // A removal that joins the text around it into a new password goes again (found by fuzzing).
        {"<Unit nameOrIpAddress=\"x\" passpassword=\"a\"word=\"c2VjcmV0\"/>\n", "<Unit nameOrIpAddress=\"x\" />\n"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLine);
        EXPECT_EQ(QString(c.mRewritten), cConfigFormat::RewriteUnitLine(c.mLine, found));
    }
    // The blanks alone fill the length limit, so the whole line is past it. Such a line may be
    // rewritten in another way, which is why the test asks just that the password is gone.
    const QString longLine = "<Unit nameOrIpAddress=\"a\" " + QString(cConfigFormat::kMaximumUnitExpressionLine, ' ') +
                             "password=\"c2VjcmV0\"/>\n";
    EXPECT_FALSE(cConfigFormat::RewriteUnitLine(longLine, found).contains("c2VjcmV0"));
}

TEST(ConfigFormatTest, SummaryReadsTheUserListFlagAndTheFirstUnitsOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("c.xml");
    // Truncating keeps the tail of a longer earlier text out of the next case, and closing puts
    // the bytes on disk before ReadSummary opens the path itself.
    auto summaryOf = [&](const QByteArray& text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        file.close();
        return cConfigFormat::ReadSummary(path);
    };
    // The flag is on for the exact text true; TRUE, 1 and a missing attribute leave it off. A
    // document type declaration turns it off too, whatever the root says.
    struct sFlagCase
    {
        const char* mRoot;
        bool mAllowed;
    } flags[] = {{"<C allowUserList=\"true\"/>", true},
                 {"<C allowUserList=\"TRUE\"/>", false},
                 {"<C allowUserList=\"1\"/>", false},
                 {"<C/>", false},
                 {"<!DOCTYPE C [<!ENTITY a \"b\">]><C allowUserList=\"true\"/>", false}};
    for (const sFlagCase& c : flags)
    {
        SCOPED_TRACE(c.mRoot);
        EXPECT_EQ(c.mAllowed, summaryOf(c.mRoot).mAllowUserList);
    }
    EXPECT_FALSE(cConfigFormat::ReadSummary(folder.filePath("absent.xml")).mReadable);

    // Units count when their list is directly under the root and is the first such list, which
    // drops hidden and late. Of two units with the same name the first password stays, and a unit
    // without a name is kept under the empty one.
    const cConfigFormat::sSummary units = summaryOf(
        "<C>\n <Other><Units><Unit nameOrIpAddress=\"hidden\" password=\"x\"/></Units></Other>\n"
        " <Units>\n  <Unit nameOrIpAddress=\"a\" password=\"first\"/>\n  <Unit nameOrIpAddress=\"a\" password=\"second\"/>\n"
        "  <Ignored/>\n  <Unit password=\"p\"/>\n </Units>\n <Units><Unit nameOrIpAddress=\"late\" password=\"y\"/></Units>\n</C>\n");
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "first"}, {"", "p"}}), units.mUnitPasswords);
}
} // namespace
