#pragma once

#include "core/stroke.h"

#include <QImage>

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Paints the waves' strokes into the surface's picture: vertical, round-capped, antialiased and
// as wide as the pen, pixel for pixel as QPainter paints them with ends on the 1/64 device pixel
// grid (Qt's rasteriser rounds every outline to that grid; an end moves by at most 1/128 of a
// device pixel). QPainter works out the coverage of a dot, of a cap or of a row of a bar's body
// once for each position within a pixel; after that a frame only composites these coverages,
// row by row and in the order of the strokes, so that a row holding nothing but bodies of bars
// is composited once and copied down.
class StrokePainter
{
public:
    // Paints `strokes` in order into `image`, opaque 32-bit RGB (or premultiplied ARGB) at its
    // device pixel ratio, with a pen `penWidth` logical pixels wide. Returns the device pixels
    // that may have changed, and adds those of each stroke to `areas`. `onBlank` says that the
    // image holds one colour throughout, so that rows under the same bars come out alike without
    // being compared. Ends far above or below are pulled in to just beyond the edge: nothing
    // visible changes, and no coordinate grows beyond what the arithmetic can represent.
    QRect paint(QImage &image, const std::vector<wave::Stroke> &strokes, qreal penWidth,
                bool onBlank, std::vector<QRect> &areas);

private:
    // How much of each pixel of a small rectangle a shape covers, 0 to 255, with its position
    // relative to the device pixel that holds the end it belongs to.
    struct Coverage {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<quint8> values; // row by row

        const quint8 *row(int r) const { return values.data() + std::size_t(r) * width; }
    };

    // A stroke placed on the image: its first rows are covered by `head` (a cap, or the whole of
    // a dot or a short stroke), then come rows covered alike by `body`, then the rows of `tail`.
    //
    //     headRow ->     .--.      head: the top cap, down to the row that holds y1
    //                   /    \     as QPainter covers it for y1's place within that row
    //                  |  y1  |
    //     bodyRow ->   |      |    body: every row covered alike, by one row of coverage
    //                  |      |
    //     tailRow ->   |  y2  |    tail: the bottom cap, from the row that holds y2
    //                   \    /     as QPainter covers it for y2's place within that row
    //                    '--'
    //     endRow  ->               one past the last row
    //
    // A dot, or a stroke with both ends in one row, is all head: bodyRow, tailRow and endRow meet.
    struct Placed {
        quint32 colour;
        int column;  // the device column that holds the stroke's centre line
        int headRow; // first row of `head`
        int bodyRow; // first row of the body, one past `head`
        int tailRow; // first row of `tail`, one past the body
        int endRow;  // one past the last row
        const Coverage *head;
        const Coverage *body;
        const Coverage *tail;

        QRect pixels() const;
    };

    enum class Shape { Dot, TopCap, BottomCap, Body, Count };

    void prepare(qreal ratio, qreal penWidth);
    Placed place(qreal x, qreal y1, qreal y2, quint32 colour, bool dot);
    const Coverage &cached(Shape shape, int subX, int subY);
    // The coverage QPainter gives a dot (when `from` is `to`) or a stroke between two points,
    // given in device pixels of the scratch image, cut down to the rows [firstRow, endRow).
    Coverage render(QPointF from, QPointF to, bool dot, int firstRow, int endRow);
    void composite(QImage &image, bool onBlank);
    // Whether every stroke on row y is in its body; if so, the columns of the bodies are
    // [spanLeft_, spanRight_).
    bool bodiesOnly(int y, int width);
    void blendStrokeRow(quint32 *row, int width, const Placed &placed, int y) const;

    qreal ratio_ = 0;
    qreal penWidth_ = 0;
    int margin_ = 0;    // device pixels around a shape in the scratch image
    int capLength_ = 0; // device length of the strokes whose caps are taken
    QImage scratch_;
    // By shape and position within a pixel, rendered when first needed.
    using Shapes = std::vector<std::unique_ptr<Coverage>>;
    Shapes cache_;
    // The shapes of the last few other pens, by device pixel ratio and pen width.
    static constexpr std::size_t kPensKept = 4;
    std::map<std::pair<qreal, qreal>, Shapes> otherPens_;
    std::deque<Coverage> shortStrokes_; // this frame's strokes too short for a body of their own
    std::vector<Placed> placed_;
    std::vector<int> order_;  // placed strokes by first row
    std::vector<int> active_; // placed strokes on the current row, in the order of drawing
    std::vector<char> boundary_;
    int spanLeft_ = 0;
    int spanRight_ = 0;
};
