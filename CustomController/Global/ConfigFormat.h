#pragma once

// How the custom-controller configuration is read: the line tests the reply
// worker makes on each line, the scene-list test of a layout, the rewrite of
// a unit line for runners, and the few items the manager reads with an XML
// reader (the root's allowUserList, the units). Stateless; any thread. The
// line tests are plain text searches, so a long line costs one pass, and the
// XML reads stop at a document type declaration or the first error.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamAttributes>

#include <map>
#include <set>
#include <string>

class QIODevice;

namespace CustomController
{
class cConfigFormat
{
public:
    // What the manager keeps of a configuration between commits.
    struct sSummary
    {
        bool mAllowUserList = false;
        // nameOrIpAddress to password text, first of a name counts.
        std::map<std::string, std::string> mUnitPasswords;
        bool mReadable = false;
    };

    // Lines are at most this long for the unit rewrite's expression; longer ones lose passwords by search.
    static constexpr int kMaximumUnitExpressionLine = 4096;

    static bool IsLayoutsOpening(const QByteArray& line);
    static bool IsLayoutsEmpty(const QByteArray& line);
    static bool IsLayoutsClosing(const QByteArray& line);
    static bool IsOneLineLayout(const QByteArray& line);
    static bool IsLayoutStart(const QByteArray& line);
    static bool IsLayoutEnd(const QByteArray& line);
    static bool IsWidgetLine(const QByteArray& line);
    // The resource ids a widget line names (name ending in ResourceId or resourceId, decimal value).
    static void AppendResourceReferences(const QByteArray& line, std::set<int>& ids);
    // The id of a resource line, false when the line is none or its id does not convert.
    static bool ResourceLineId(const QByteArray& line, int& id);

    // Whether a scenes attribute names the scene.
    static bool SceneInSceneString(const QString& sceneList, UWORD sceneNumber, const QString& sceneName);

    // A header line as a runner gets it: no password, and the found address of its unit.
    static QString RewriteUnitLine(const QString& line, const QHash<QString, QString>& foundAddresses);

    // The attributes of the first start element of text; empty when it cannot be read.
    static QXmlStreamAttributes FirstElementAttributes(const QByteArray& text);
    // The local name of the document's first start element; false when there is none.
    static bool TopLevelName(QIODevice& device, QString& name);
    // The root's allowUserList and the units of a configuration file; an absent or empty file reads as
    // not readable with nothing allowed.
    static sSummary ReadSummary(const QString& path);
    // The line without any password attribute.
    static QString StripPasswords(const QString& line);
};
} // namespace CustomController
