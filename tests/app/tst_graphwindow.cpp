#include "app/drawingsurface.h"
#include "app/graphwindow.h"
#include "core/graphpicture.h"
#include "core/tools.h"
#include "windowtestcase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <vector>

namespace
{

const QKeyCombination kGraphKey{Qt::AltModifier, Qt::Key_G};
const QKeyCombination kPauseKey{Qt::AltModifier, Qt::Key_K};

void press(QWidget *widget, QKeyCombination key)
{
    QTest::keyClick(widget, key.key(), key.keyboardModifiers());
}

QAction *graphAction(Form1 &form)
{
    for (QAction *action : form.actions()) {
        if (action->text() == QString::fromUtf8(wave::textData(wave::TextId::VibrationGraph)))
            return action;
    }
    return nullptr;
}

// The rows of the pixel column x of the picture in this colour, or within `tolerance` of it in
// each channel where the line is smoothed: their middle, or -1.
double middleRowOf(const QImage &picture, int x, wave::ColourValue colour, int tolerance = 0)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    const QColor wanted = QColor::fromRgb(wave::opaquePixel(colour));
    QList<int> rows;
    for (int y = 0; y < pixels.height(); ++y) {
        const QColor pixel = pixels.pixelColor(qRound(x * ratio), y);
        if (std::abs(pixel.red() - wanted.red()) <= tolerance &&
            std::abs(pixel.green() - wanted.green()) <= tolerance &&
            std::abs(pixel.blue() - wanted.blue()) <= tolerance)
            rows << y;
    }
    return rows.isEmpty() ? -1 : (rows.front() + rows.back()) / 2.0 / ratio;
}

// The middle of the marked dot drawn in the column x: of the runs of the mark's colour down the
// column, the one as tall as the dot, not the longer arrow beside it.
double markedDotRowOf(const QImage &picture, int x, wave::ColourValue colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    const QRgb wanted = wave::opaquePixel(colour);
    const int column = qRound(x * ratio);
    const qreal dot = wave::kMarkPenWidth * ratio;
    double best = -1, bestMiss = dot;
    for (int y = 0; y < pixels.height();) {
        if (pixels.pixel(column, y) != wanted) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < pixels.height() && pixels.pixel(column, y) == wanted)
            ++y;
        if (std::abs(y - top - dot) < bestMiss) {
            bestMiss = std::abs(y - top - dot);
            best = (top + y - 1) / 2.0 / ratio;
        }
    }
    return best;
}

int pixelsOf(const QImage &picture, wave::ColourValue colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            count += pixels.pixel(x, y) == wave::opaquePixel(colour);
    }
    return count;
}

} // namespace

// The vibration graph's window on the desktop, with real keys and clicks: Alt+G in either window,
// its place, the curve of a marked dot read back from its pixels, closing it, and the copy.
class TestGraphWindow : public WindowTestCase
{
    Q_OBJECT
private slots:
    void keyInEitherWindow_data();
    void keyInEitherWindow();
    void curveOfTheMarkedDot();
    void scrolledAsDrawnWhole_data();
    void scrolledAsDrawnWhole();
    void closingSwitchesItOff();
    void copyHoldsTheGraphUnderTheWindow();
};

void TestGraphWindow::keyInEitherWindow_data()
{
    QTest::addColumn<bool>("inTheGraph"); // Alt+G pressed the second time in the graph's window
    QTest::addRow("main window, a box with the focus") << false;
    QTest::addRow("the graph's own window") << true;
}

void TestGraphWindow::keyInEitherWindow()
{
    QFETCH(bool, inTheGraph);
    GraphWindow *graph = form_->graph;
    form_->Text1->setFocus();
    press(form_->Text1, kGraphKey);
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QCOMPARE(form_->Text1->text(), QStringLiteral("100")); // nothing typed
    QVERIFY(graphAction(*form_)->isChecked());
    QCOMPARE(graph->windowTitle(), QStringLiteral("振动图像"));
    QCOMPARE(graph->size(), QSize(wave::kGraphSize.width, wave::kGraphSize.height));
    // Below the main window, as wide, where the screen has room.
    QCOMPARE(graph->frameGeometry().left(), form_->frameGeometry().left());
    QVERIFY(graph->frameGeometry().top() > form_->frameGeometry().bottom());
    // No mark: the axes and the hint.
    QVERIFY(graph->picture().hint);
    press(inTheGraph ? static_cast<QWidget *>(graph) : form_->Text1, kGraphKey);
    QTRY_VERIFY(!graph->isVisible());
    QVERIFY(!graphAction(*form_)->isChecked());
}

void TestGraphWindow::curveOfTheMarkedDot()
{
    // A run paused, its sixth dot clicked, continued for a while and paused again: the graph's
    // newest point is the dot's displacement, in the mark's colour, and the curve leads to it.
    press(form_, kGraphKey);
    GraphWindow *graph = form_->graph;
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    const int dotX = 32 + 46; // dot 5: i = 46 at frequency 1
    double dotY = -1;
    double newestY = -1;
    QImage graphPixels;
    std::vector<wave::GraphPoint> points;
    int graphFramesDrawn = 0;
    QTimer::singleShot(100, form_, [&] {
        press(form_, kPauseKey);
        const double y = middleRowOf(form_->surface->picture(), dotX, wave::kPureBlue);
        QTest::mouseClick(form_->surface, Qt::LeftButton, {}, QPoint(dotX, qRound(y)));
        press(form_, kPauseKey);
        QTimer::singleShot(400, form_, [&] {
            press(graph, kPauseKey); // the tools' keys work in the graph's window
            QTimer::singleShot(50, form_, [&] {
                dotY = markedDotRowOf(form_->surface->picture(), dotX, wave::kMarkColours[0]);
                points = graph->picture().curves.at(0).points;
                graphFramesDrawn = int(points.size());
                newestY = points.back().y;
                graphPixels = graph->grab().toImage();
                QTest::mouseClick(form_->Command1, Qt::LeftButton);
            });
        });
    });
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QVERIFY(graphFramesDrawn > 5);
    QVERIFY(dotY > 0);
    QVERIFY2(std::abs(newestY - (wave::kGraphAxisY + (dotY - 153) * wave::kTransverseGraphScale)) <
                 1.5,
             qPrintable(QStringLiteral("dot at %1, newest point at %2").arg(dotY).arg(newestY)));
    // The newest point drawn larger in the mark's colour, the curve in it too.
    const int newestX = int(wave::kGraphLeft) + graphFramesDrawn - 1;
    QVERIFY(std::abs(middleRowOf(graphPixels, newestX, wave::kMarkColours[0]) - newestY) < 1.5);
    QVERIFY(pixelsOf(graphPixels, wave::kMarkColours[0]) >=
            int(wave::kGraphNewestDiameter * wave::kGraphNewestDiameter / 2));
    for (const std::size_t k : {std::size_t(0), points.size() / 2}) {
        const double y = middleRowOf(graphPixels, qRound(points[k].x), wave::kMarkColours[0], 60);
        QVERIFY2(std::abs(y - points[k].y) < 1.5,
                 qPrintable(
                     QStringLiteral("point %1 at %2, drawn at %3").arg(k).arg(points[k].y).arg(y)));
    }
}

void TestGraphWindow::scrolledAsDrawnWhole_data()
{
    QTest::addColumn<bool>("marked");
    QTest::addRow("a marked dot's curve") << true;
    // With nothing to scroll, the hint stays where it is.
    QTest::addRow("no mark: the hint") << false;
}

void TestGraphWindow::scrolledAsDrawnWhole()
{
    // Once full, the graph moves what it drew and draws only what is new: what the screen shows
    // then is what drawing it whole gives.
    QFETCH(bool, marked);
    press(form_, kGraphKey);
    GraphWindow *graph = form_->graph;
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QImage shown;
    QImage whole;
    double leftTime = 0;
    QTimer::singleShot(50, form_, [&] {
        if (marked) {
            press(form_, kPauseKey);
            const double y = middleRowOf(form_->surface->picture(), 78, wave::kPureBlue);
            QTest::mouseClick(form_->surface, Qt::LeftButton, {}, QPoint(78, qRound(y)));
            press(form_, kPauseKey);
        }
        // Until the curve has scrolled a while, however fast this machine draws frames.
        auto *scrolled = new QTimer(form_);
        connect(scrolled, &QTimer::timeout, form_, [&, scrolled] {
            if (graph->picture().leftTime <= 40)
                return;
            scrolled->stop();
            press(form_, kPauseKey);
            QTimer::singleShot(50, form_, [&] {
                leftTime = graph->picture().leftTime;
                shown = graph->screen()->grabWindow(graph->winId()).toImage();
                whole = graph->grab().toImage();
                QTest::mouseClick(form_->Command1, Qt::LeftButton);
            });
        });
        scrolled->start(20);
    });
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QVERIFY2(leftTime > 30, qPrintable(QString::number(leftTime)));
    QCOMPARE(graph->picture().hint, !marked);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             whole.convertToFormat(QImage::Format_RGB32));
}

void TestGraphWindow::closingSwitchesItOff()
{
    press(form_, kGraphKey);
    GraphWindow *graph = form_->graph;
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    graph->close();
    QVERIFY(!graphAction(*form_)->isChecked());
    // Switched on again from the main window, it shows at once.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    press(form_, kGraphKey);
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QVERIFY(graphAction(*form_)->isChecked());
}

void TestGraphWindow::copyHoldsTheGraphUnderTheWindow()
{
    const QKeyCombination copyKey{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C};
    QGuiApplication::clipboard()->clear();
    press(form_, copyKey);
    const QImage alone = QGuiApplication::clipboard()->image();
    press(form_, kGraphKey);
    QVERIFY(QTest::qWaitForWindowExposed(form_->graph));
    press(form_, copyKey);
    const QImage both = QGuiApplication::clipboard()->image();
    const qreal ratio = form_->devicePixelRatioF();
    QCOMPARE(both.width(), alone.width());
    QCOMPARE(both.height(), alone.height() + qRound(wave::kGraphSize.height * ratio));
    QCOMPARE(both.copy(0, 0, alone.width(), alone.height()), alone);
    QCOMPARE(both.copy(0, alone.height(), both.width(), both.height() - alone.height()),
             form_->graph->grab().toImage().convertToFormat(both.format()));
}

QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
