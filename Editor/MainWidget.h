#pragma once

// The main window: the editor's QML scene on the one shared engine, drawn by a QQuickView straight
// into a native window of its own that fills this widget (a window container), with the menu bar and
// the hosted QWidget forms as native children over it. A QQuickWidget would render the scene into a
// texture and then have the widget stack compose that texture and its own picture into the window on
// every frame: without a GPU those passes cost more than the scene itself. The scene is reached as a
// QQuickWidget's is (rootObject, quickWindow, grabFramebuffer...), and input given to this widget
// itself (a click or touch that no child widget takes, a key while the widget holds the focus) goes
// on to the scene at the same point, as the window system hands the scene its own input directly.
// Closing it does not close it: the close is turned into closeRequest(), which goes the way of
// "&Quit". GUI thread; owned by main.
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QQmlError>
#include <QQuickView>
#include <QWidget>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QUrl;

class cMainWidget : public QWidget
{
    Q_OBJECT
public:
    cMainWidget();
    ~cMainWidget() override;
    // What shows where no page covers the window.
    static constexpr QRgb kBackground = 0xFF202428;
    // The side of the texture Qt Quick packs the scenes' small pictures into, in pixels.
    static constexpr int kAtlasSide = 1024;

    // The scene, named as a QQuickWidget names its own. It keeps the view's size.
    void setSource(const QUrl& url);
    QQuickItem* rootObject() const;
    QQuickWindow* quickWindow() const;
    QQmlEngine* engine() const;
    QQuickView::Status status() const;
    QList<QQmlError> errors() const;
    // The scene as its next frame draws it, without the widgets over it.
    QImage grabFramebuffer() const;

signals:
    void closeRequest();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the scene's context current on the calling thread where another is (a render of a
    // hosted form's QQuickWidget left its own there).
    static void TakeTheContext(QQuickWindow* view);
    // A picture an item layer keeps of its items asks for a frame of its own each time its items
    // change, learning of it while the frame their change asked for synchronises them, and that frame
    // then draws the picture: the frame it asks for would only draw the same pictures once more, as
    // dear as any under a software rasteriser. The live layers found after a frame, at most once a
    // second (a walk of the scene), no longer ask.
    void QuietTheLayers();
    // A child widget lies over the scene only as a native window of its own; the scene's stays below
    // every other, whichever of them is raised or lowered.
    void OverTheScene(QObject* child);
    // A press or a touch given to this widget gives the scene's window the keyboard.
    void TakeTheKeyboard(const QEvent* event);
    // The scene's root at this widget's size.
    void FitTheScene();
    // Hands the scene what this widget was given, at the scene's own points (the same as this
    // widget's: the scene fills it from its top left).
    bool ToTheScene(QEvent* event);

    QQuickView* mView = nullptr;
    QElapsedTimer mSinceLayersFound;
    // Cut as this widget goes: the view outlives the members.
    QMetaObject::Connection mAfterRendering;
    QWidget* mSceneContainer = nullptr;
};
