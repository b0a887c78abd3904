#pragma once

// Runs Qt's lupdate over source files, as a translator's tools would, and gives every text it
// found marked for translation as (context, source text, comment). Test failures, not an empty
// set, tell of a missing lupdate or a file it could not write.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>
#include <tuple>

namespace nLupdate
{
using tMessage = std::tuple<QString, QString, QString>; // context, source, comment

inline std::set<tMessage> Run(const QStringList& sources)
{
    std::set<tMessage> messages;
    const QString lupdate = QStandardPaths::findExecutable("lupdate");
    EXPECT_FALSE(lupdate.isEmpty()) << "lupdate (qttools5-dev-tools) is not installed";
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString ts = folder.filePath("found.ts");
    QProcess process;
    process.start(lupdate, QStringList(sources) << "-ts" << ts);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile file(ts);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context, source, comment;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
        {
            messages.insert(tMessage(context, source, comment));
            source.clear();
            comment.clear();
        }
        if (!xml.isStartElement())
        {
            continue;
        }
        if (xml.name() == QLatin1String("name"))
        {
            context = xml.readElementText();
        }
        else if (xml.name() == QLatin1String("source"))
        {
            source = xml.readElementText();
        }
        else if (xml.name() == QLatin1String("comment"))
        {
            comment = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}
} // namespace nLupdate
