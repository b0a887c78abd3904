#pragma once

// The rows a list box shows: an abstract item that paints its own content and
// may take a touch itself, and the plain text item. GUI thread.
#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

class cAbstractListItem : public QObject
{
    Q_OBJECT
public:
    explicit cAbstractListItem(QObject* parent = nullptr) : QObject(parent) {}

    virtual QString GetDescription() const = 0;
    // Paints the row's content; the description centred by default.
    virtual void CustomPaint(QPainter& painter, QRect& rect);
    // True when the item handled a touch at x (row coordinates) itself.
    virtual bool HandleTouch(int x);

    bool WantsNoBackground() const { return mNoBackground; }
    void SetNoBackground(bool noBackground) { mNoBackground = noBackground; }

signals:
    void DescriptionChanged();
    void NeedsRepaint();

private:
    bool mNoBackground = false;
};

class cTextListItem : public cAbstractListItem
{
    Q_OBJECT
public:
    explicit cTextListItem(QString text, QObject* parent = nullptr) : cAbstractListItem(parent), mText(std::move(text)) {}

    QString GetDescription() const override { return mText; }
    void SetDescription(const QString& text);

private:
    QString mText;
};
