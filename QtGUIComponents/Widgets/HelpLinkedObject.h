#pragma once

// What the help system can reach: an object with help of its own, or one
// that passes the question on to a child. Objects without help keep the
// defaults. GUI thread only.
class QObject;

class cHelpLinkedObject
{
public:
    virtual ~cHelpLinkedObject() = default;
    // The child that holds the help in this object's place; none by default.
    virtual QObject* GetLinkedChild() const { return nullptr; }
};
