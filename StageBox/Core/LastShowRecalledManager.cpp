#include "StageBox/Core/LastShowRecalledManager.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

cLastShowRecalledManager::cLastShowRecalledManager(const QString& filePath)
    : cNetObject(kName, kNumberOfParameters, false, false), mFilePath(filePath)
{
    ReadLastShowRecalled();
}

cLastShowRecalledManager::~cLastShowRecalledManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cLastShowRecalledManager::ReadLastShowRecalled()
{
    QFile file(mFilePath);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(mFilePath));
        return;
    }
    QTextStream stream(&file);
    // Names arrive as UTF-8 and are kept so, whatever the locale; leading bytes that look like a
    // UTF-16 or UTF-32 mark must not switch the reading, or the name would not survive a rewrite.
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(false);
    const QString name = stream.readLine();
    if (!name.isEmpty())
    {
        mLastShowRecalled = name;
    }
}

void cLastShowRecalledManager::WriteLastShowRecalled(const QString& name)
{
    const QString folder = QFileInfo(mFilePath).absolutePath();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(folder));
        return;
    }
    QFile file(mFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qUtf8Printable(mFilePath));
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << name << '\n';
}
