/*
 * Reads and writes each setting through a temporary QSettings, which finds its file by the
 * process-wide format and names that UseApplicationSettings sets, so that call has to come before
 * any read or write.
 */
#include "Common/Misc/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace nSettings
{
void UseApplicationSettings()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

int UnitTypeFromSetting(const QVariant& stored)
{
    bool converted = false;
    const int unitType = stored.toInt(&converted);
    // A stored "abc" gives 0, not the default of 1: the default only stands in for a key that is
    // absent.
    return converted ? unitType : 0;
}

int ReadConsoleID()
{
    return UnitTypeFromSetting(QSettings().value(QString::fromLatin1(kConsoleIDKey), kConsoleIDDefault));
}

void WriteConsoleID(int unitType)
{
    QSettings().setValue(QString::fromLatin1(kConsoleIDKey), unitType);
}

QUrl ReadUSBDrive()
{
    return QSettings().value(QString::fromLatin1(kUSBDriveKey)).toUrl();
}

QUrl ReadCSVDirectory()
{
    return QSettings().value(QString::fromLatin1(kCSVDirectoryKey), QUrl::fromLocalFile(QDir::homePath())).toUrl();
}

QStringList ReadOptionCards(const char* key)
{
    return QSettings().value(QString::fromLatin1(key)).toStringList();
}
} // namespace nSettings
