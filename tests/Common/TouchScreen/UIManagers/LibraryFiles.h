#pragma once

// Library files as the library file manager keeps them, for tests that give it a factory, user or
// drive file: each library's objects get a few bytes of data that tell them apart (the given lead
// bytes, the object's number, 0x7F). Plain files in the test's own folder.
#include "Common/Surface/LibraryData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTextStream>

#include <initializer_list>
#include <vector>

inline cLibraryData TestLibrary(const char* name, nLibrary::eLocation location, nLibrary::eType type,
                                std::initializer_list<UBYTE> lead = {})
{
    cLibraryData library(QString(name), location, type);
    QList<QList<UBYTE>> data;
    for (int object = 0; object < library.GetKey().GetLibraryObjects().size(); ++object)
    {
        QList<UBYTE> bytes(lead);
        bytes << UBYTE(object) << UBYTE(0x7F);
        data.append(bytes);
    }
    library.AddAllLibraryData(data);
    return library;
}

// The file in the manager's current version, its folders made first.
inline void WriteLibraryFile(const QString& path, const std::vector<cLibraryData>& libraries)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream stream(&file);
    stream << "2\n";
    for (const cLibraryData& library : libraries)
    {
        stream << "[Library]\n" << library << '\n';
    }
}
