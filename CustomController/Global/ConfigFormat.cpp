/*
 * Takes single lines of the configuration apart by text search, and reads the root's attributes
 * and the unit passwords with QXmlStreamReader. The line tests keep no state and overlap, so one
 * line can pass several and the order in which a caller asks them matters. A unit line for a
 * runner goes through RewriteUnitLine, which ends in StripPasswords whether or not its expression
 * matched. The XML reads share ReadToFirstStartElement, which gives up at a document type
 * declaration and so never reaches an element behind one.
 */
#include "CustomController/Global/ConfigFormat.h"

#include "JVNet/Core/Trace.h"

#include <QFile>
#include <QIODevice>
#include <QRegExp>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <climits>

namespace CustomController
{
namespace
{
bool Contains(const QByteArray& line, const char* text)
{
    return line.indexOf(text) >= 0;
}

// Whether text, then later close, stand on the line.
bool ContainsThenLater(const QByteArray& line, const char* text, int textLength, const char* close)
{
    // Trying only the first occurrence is enough: a close that stands behind a later one stands
    // behind the first as well.
    const int at = line.indexOf(text);
    return at >= 0 && line.indexOf(close, at + textLength) >= 0;
}

// The decimal digits from position at; end is set past them.
bool ReadDigits(const QByteArray& line, int at, int& end, int& value)
{
    end = at;
    while (end < line.size() && line.at(end) >= '0' && line.at(end) <= '9')
    {
        ++end;
    }
    // The conversion fails for an empty run of digits and for a number beyond the int range, and
    // value is then 0. end is set in either case, so callers can still look at the character
    // behind the digits.
    bool ok = false;
    value = line.mid(at, end - at).toInt(&ok);
    return ok;
}

// Reads to the first start element; false at its absence, a document type declaration or an error.
bool ReadToFirstStartElement(QXmlStreamReader& reader)
{
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            return true;
        }
        // The declaration comes before the root, so stopping here means that no entity it defines
        // is ever used. Comments and processing instructions are read past.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::Invalid)
        {
            return false;
        }
    }
    return false;
}

void ReadUnits(QXmlStreamReader& reader, std::map<std::string, std::string>& passwords)
{
    while (reader.readNextStartElement())
    {
        if (reader.name() != QLatin1String("Unit"))
        {
            reader.skipCurrentElement();
            continue;
        }
        QString name;
        QString password;
        for (const QXmlStreamAttribute& attribute : reader.attributes())
        {
            if (attribute.name() == QLatin1String("nameOrIpAddress"))
            {
                name = attribute.value().toString();
            }
            else if (attribute.name() == QLatin1String("password"))
            {
                password = attribute.value().toString();
            }
        }
        // emplace leaves an existing entry alone, so a repeated name does not replace the earlier
        // password.
        passwords.emplace(name.toStdString(), password.toStdString());
        // Moves on to the unit's end tag. Without it the next call would look for children inside
        // the unit, find its end instead and finish the loop after the first unit.
        reader.skipCurrentElement();
    }
}
} // namespace

bool cConfigFormat::IsLayoutsOpening(const QByteArray& line)
{
    // The empty form counts as an opening too, so a caller must also ask IsLayoutsEmpty to know
    // whether a closing line is to come.
    return Contains(line, "<Layouts>") || Contains(line, "<Layouts/>");
}

bool cConfigFormat::IsLayoutsEmpty(const QByteArray& line)
{
    return Contains(line, "<Layouts/>");
}

bool cConfigFormat::IsLayoutsClosing(const QByteArray& line)
{
    return Contains(line, "</Layouts>");
}

bool cConfigFormat::IsOneLineLayout(const QByteArray& line)
{
    // The blank that ends the search text keeps the Layouts tag from matching; 8 is the length of
    // that text with its blank.
    return ContainsThenLater(line, "<Layout ", 8, "/>");
}

bool cConfigFormat::IsLayoutStart(const QByteArray& line)
{
    // Also true for a layout that opens and ends on one line, so IsOneLineLayout has to be asked
    // to tell the two apart.
    return Contains(line, "<Layout ");
}

bool cConfigFormat::IsLayoutEnd(const QByteArray& line)
{
    return Contains(line, "</Layout>");
}

bool cConfigFormat::IsWidgetLine(const QByteArray& line)
{
    return ContainsThenLater(line, "<Widget ", 8, ">");
}

void cConfigFormat::AppendResourceReferences(const QByteArray& line, std::set<int>& ids)
{
    // The first letter is left out so that one search finds both spellings; the character in front
    // of the hit is then tested for R or r.
    static const char kTail[] = "esourceId=\"";
    const int tailLength = int(sizeof(kTail) - 1);
    int from = 0;
    for (int at = line.indexOf(kTail, from); at >= 0; at = line.indexOf(kTail, from))
    {
        from = at + 1;
        // A hit at position 0 has no character in front of it to read.
        if (at == 0 || (line.at(at - 1) != 'R' && line.at(at - 1) != 'r'))
        {
            continue;
        }
        int end = 0;
        int id = 0;
        const bool converted = ReadDigits(line, at + tailLength, end, id);
        // The digits must run right up to the closing quote: "12" gives 12, while "12a" gives
        // nothing and the search goes on one character behind the hit.
        if (end >= line.size() || line.at(end) != '"')
        {
            continue;
        }
        if (converted)
        {
            ids.insert(id);
        }
        from = end + 1;
    }
}

bool cConfigFormat::ResourceLineId(const QByteArray& line, int& id)
{
    static const char kStart[] = "<Resource id=\"";
    const int startLength = int(sizeof(kStart) - 1);
    for (int at = line.indexOf(kStart); at >= 0; at = line.indexOf(kStart, at + 1))
    {
        int end = 0;
        const bool converted = ReadDigits(line, at + startLength, end, id);
        if (end < line.size() && line.at(end) == '"')
        {
            // The first id with digits up to its quote decides, even if the number is too large
            // for an int; only a hit without that form lets the search go on.
            return converted;
        }
    }
    return false;
}

bool cConfigFormat::SceneInSceneString(const QString& sceneList, UWORD sceneNumber, const QString& sceneName)
{
    // Splits the list into numbers such as 7, ranges such as 3-6 and quoted name patterns; text
    // that fits none of these is passed over. Static, so the expression is built once.
    static const QRegularExpression token(
        "((?:\\d+(?:-\\d+)?)|(?:\"(?:[\\w~`!@#$%^&*()\\-+={}[\\]\\?\\/:;'<>,.| ]|\\\\\\\\|\\\\\"\\\\\\*)+\"))",
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression digits("\\d+");
    QRegularExpressionMatchIterator tokens = token.globalMatch(sceneList);
    while (tokens.hasNext())
    {
        const QString text = tokens.next().captured(1);
        if (!text.startsWith('"'))
        {
            QList<int> numbers;
            bool lastConverted = false;
            QRegularExpressionMatchIterator runs = digits.globalMatch(text);
            while (runs.hasNext())
            {
                int value = runs.next().captured(0).toInt(&lastConverted);
                numbers.append(value);
            }
            if (numbers.size() == 2 && lastConverted)
            {
                // The upper end is exclusive: 3-6 holds for scenes 3, 4 and 5.
                if (numbers[0] <= int(sceneNumber) && int(sceneNumber) < numbers[1])
                {
                    return true;
                }
            }
            else if (!numbers.isEmpty() && lastConverted && int(sceneNumber) == numbers[0])
            {
                return true;
            }
            continue;
        }
        // The quotes are cut off and the rest is a case-sensitive wildcard that must cover the
        // whole name: "Act*" fits Act 1, but neither act 1 nor My Act 1.
        const QRegExp pattern(text.mid(1, text.size() - 2), Qt::CaseSensitive, QRegExp::WildcardUnix);
        if (pattern.exactMatch(sceneName))
        {
            return true;
        }
    }
    return false;
}

QString cConfigFormat::StripPasswords(const QString& line)
{
    // XML allows blanks around the equals sign, and a broken value may lack its quotes: every form goes.
    static const QRegularExpression password("\\bpassword\\s*=\\s*(\"[^\"]*\"?|'[^']*'?|[^\\s/>]*)");
    // Again until none is left: a removal may join the text around it into a new one
    // ("pass" + a password + "word="). Each pass shortens the line, so this ends.
    QString result = line;
    while (result.contains(password))
    {
        result.remove(password);
    }
    return result;
}

QString cConfigFormat::RewriteUnitLine(const QString& line, const QHash<QString, QString>& foundAddresses)
{
    // The Units tag contains this text as well; such a line fails the expression below and leaves
    // through StripPasswords.
    if (!line.contains("<Unit"))
    {
        return line;
    }
    static const QRegularExpression unit(
        "^(.*<Unit.*nameOrIpAddress=\\\")([^\"]*)(\\\".*)password=\\\"[^\"]*\\\"(.*\\/>.*)$",
        QRegularExpression::DotMatchesEverythingOption);
    // Tested before matching, because the greedy runs of the expression can backtrack heavily on a
    // long line. Such a line gets no found address.
    if (line.size() > kMaximumUnitExpressionLine)
    {
        return StripPasswords(line);
    }
    const QRegularExpressionMatch match = unit.match(line);
    if (!match.hasMatch())
    {
        return StripPasswords(line);
    }
    // Joins the text up to the address, the address itself and the text up to the password,
    // leaving the password out. With nameOrIpAddress="A" password="x" and A found at B, the line
    // keeps nameOrIpAddress="A" and gains unitFinderIpAddress="B" where the password stood.
    QString result = match.captured(1) + match.captured(2) + match.captured(3);
    const auto found = foundAddresses.constFind(match.captured(2));
    if (found != foundAddresses.constEnd())
    {
        result += " unitFinderIpAddress=\"" + found.value() + "\" ";
    }
    // Greedy groups leave an earlier password in the kept text; none may reach a runner.
    return StripPasswords(result + match.captured(4));
}

QXmlStreamAttributes cConfigFormat::FirstElementAttributes(const QByteArray& text)
{
    QXmlStreamReader reader(text);
    // Reading stops at the first element, so text that breaks off behind its start tag, such as a
    // single line of a larger document, still gives its attributes.
    return ReadToFirstStartElement(reader) ? reader.attributes() : QXmlStreamAttributes();
}

bool cConfigFormat::TopLevelName(QIODevice& device, QString& name)
{
    name.clear();
    if (!device.seek(0))
    {
        return false;
    }
    {
        QXmlStreamReader reader(&device);
        if (!ReadToFirstStartElement(reader))
        {
            device.seek(0);
            return false;
        }
        // Copied into a QString of its own, since the reader's name refers to storage that goes
        // with the reader.
        name = reader.name().toString();
    }
    // The reader takes the device in blocks and leaves it somewhere behind the root, so it is
    // rewound for whoever reads next. If that fails the result is false although name is set.
    return device.seek(0);
}

cConfigFormat::sSummary cConfigFormat::ReadSummary(const QString& path)
{
    sSummary summary;
    QFile file(path);
    if (!file.exists() || file.size() <= 0 || !file.open(QIODevice::ReadOnly))
    {
        return summary;
    }
    QXmlStreamReader reader(&file);
    if (!ReadToFirstStartElement(reader))
    {
        DEBUG_ERR_TRACE("Error reading start element - found %s", qPrintable(reader.name().toString()));
        return summary;
    }
    // Set as soon as a root is found; an XML error further on ends the loop below and keeps what
    // was gathered until then.
    summary.mReadable = true;
    for (const QXmlStreamAttribute& attribute : reader.attributes())
    {
        if (attribute.name() == QLatin1String("allowUserList"))
        {
            // Only the exact text "true" allows the list; a missing attribute or another spelling
            // leaves it off.
            summary.mAllowUserList = attribute.value() == QLatin1String("true");
            break;
        }
    }
    while (reader.readNextStartElement())
    {
        if (reader.name() == QLatin1String("Units"))
        {
            ReadUnits(reader, summary.mUnitPasswords);
            break;
        }
        reader.skipCurrentElement();
    }
    return summary;
}
} // namespace CustomController
