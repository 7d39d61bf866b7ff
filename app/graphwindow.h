#pragma once

#include "core/graphpicture.h"
#include "core/window.h"

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

// The vibration graph's window: a top-level window of its own, owned by the main window, placed
// just below it (or beside it where the screen is too short) the first time it is shown. It paints
// the core's picture of the graph over its axes and captions, which are drawn once.
class GraphWindow : public QWidget, public wave::GraphView
{
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *mainWindow);

    void setGraphShown(bool shown) override;
    void drawGraph(const wave::GraphPicture &picture) override;

    const wave::GraphPicture &picture() const { return picture_; }

signals:
    // Closed from its frame: the same as switching the graph off.
    void closedByUser();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void place();
    // What differs between the picture shown and the next, in pixels of the window.
    QRegion changedArea(const wave::GraphPicture &next) const;
    // Shows the next picture by moving what is drawn `pixels` to the left and drawing what is new,
    // where the next is the picture shown scrolled that far; returns whether it was.
    bool scrolledBy(const wave::GraphPicture &next, int pixels);
    // The curves as far as they reach into `area`.
    void paintCurves(QPainter &painter, const QRect &area) const;
    // The axes and their captions at the screen's device pixel ratio.
    const QPixmap &axes();

    QWidget *const mainWindow_;
    wave::GraphPicture picture_;
    QPixmap axes_;
    bool placed_ = false;
};
