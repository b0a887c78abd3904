#pragma once

// The two summaries with nothing to follow: an insert half patched, and one
// not patched at all. Fixed texts, no image. Made and owned by the insert
// summary driver; GUI thread only.
#include "QtGUIComponents/qml/InsertInfo.h"

class cPartiallyAssignedInsertInfo : public cInsertInfo
{
    Q_OBJECT
public:
    explicit cPartiallyAssignedInsertInfo(QObject* parent) : cInsertInfo(parent)
    {
        setDescription(QStringLiteral("Partially\nAssigned!"));
    }

public slots:
    void Update() override {}
};

class cUnassignedInsertInfo : public cInsertInfo
{
    Q_OBJECT
public:
    explicit cUnassignedInsertInfo(QObject* parent) : cInsertInfo(parent)
    {
        setDescription(QStringLiteral("Unassigned"));
    }

public slots:
    void Update() override {}
};
