#pragma once

// Stacks the content widgets of a tab widget's tabs and shows the active one
// over the pane image of the style. GUI thread only.
#include <QPixmap>
#include <QWidget>

class QStackedWidget;
class cTab;
class cTabWidget;
struct sTabWidgetStyle;

class cTabPane : public QWidget
{
    Q_OBJECT
public:
    cTabPane(const sTabWidgetStyle* style, cTabWidget* tabWidget);

    // Content that is a widget joins the stack once, and stays.
    void AddToStack(cTab* tab);
    void ShowTabContents(QWidget* contents);
    QWidget* GetCurrentTabContents() const;
    void SetMargins(int left, int top, int right, int bottom);
    QStackedWidget* GetStack() const { return mStack; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedWidget* mStack;
    const sTabWidgetStyle* mStyle;
    QPixmap mPaneImage;
};
