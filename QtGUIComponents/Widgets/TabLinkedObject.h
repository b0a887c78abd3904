#pragma once

// Anything a tab can stand for: a form, a panel, a whole group of an inner tab
// widget. The content decides whether its tab may be left, for example while
// it holds unsaved changes. Never owned by the tab model.
class cTabLinkedObject
{
public:
    virtual ~cTabLinkedObject() = default;
    // False keeps the user on this tab; the content resumes the change once it agrees.
    virtual bool TabCanClose() { return true; }
};
