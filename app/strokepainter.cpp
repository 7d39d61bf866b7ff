#include "strokepainter.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{

// Positions are handed to the rasteriser in 1/64 of a device pixel.
constexpr int kGrid = 64;

qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return quotient - (value % divisor < 0 ? 1 : 0);
}

int pixelOf(qint64 gridValue)
{
    return int(floorDiv(gridValue, kGrid));
}

int subPixelOf(qint64 gridValue)
{
    return int(gridValue - kGrid * floorDiv(gridValue, kGrid));
}

// Each channel times a / 255, rounded as Qt's raster engine rounds it, so that a colour blended
// here at some coverage comes out as QPainter would have blended it.
quint32 byteMul(quint32 pixel, quint32 a)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00FF00FF00FF00FFull) * a;
    t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
    t &= 0x00FF00FF00FF00FFull;
    return quint32(t) | quint32(t >> 24);
}

// The colour over what is there, `coverage` of the pixel: the blend of QPainter's solid fills.
void blendRow(quint32 *row, int rowWidth, int left, const quint8 *coverage, int width,
              quint32 colour)
{
    const int from = std::max(0, -left);
    const int to = std::min(width, rowWidth - left);
    for (int k = from; k < to; ++k) {
        const quint32 c = coverage[k];
        quint32 &pixel = row[left + k];
        if (c == 255)
            pixel = colour;
        else if (c != 0)
            pixel = byteMul(colour, c) + byteMul(pixel, 255 - c);
    }
}

} // namespace

QRect StrokePainter::paint(QImage &image, const std::vector<wave::Stroke> &strokes, qreal penWidth,
                           bool onBlank, std::vector<QRect> &areas)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32 ||
             image.format() == QImage::Format_ARGB32_Premultiplied);
    prepare(image.devicePixelRatio(), penWidth);
    placed_.clear();
    shortStrokes_.clear();

    const QSizeF size = image.deviceIndependentSize();
    // The round caps reach half a pen beyond the ends; one more pixel for the antialiasing.
    const qreal reach = penWidth / 2 + 1;
    const qreal above = -penWidth;
    const qreal below = size.height() + penWidth;
    QRect changed;
    for (const wave::Stroke &stroke : strokes) {
        const qreal top = std::min(stroke.y1, stroke.y2);
        const qreal bottom = std::max(stroke.y1, stroke.y2);
        // Wholly beside, above or below the picture (or not a number): nothing to paint.
        if (!(stroke.x + reach > 0 && stroke.x - reach < size.width() && bottom + reach > 0 &&
              top - reach < size.height()))
            continue;
        const Placed placed =
            place(stroke.x, std::clamp(top, above, below), std::clamp(bottom, above, below),
                  wave::opaquePixel(stroke.colour), stroke.y1 == stroke.y2);
        const QRect pixels = placed.pixels() & image.rect();
        if (pixels.isEmpty())
            continue;
        placed_.push_back(placed);
        areas.push_back(pixels);
        changed |= pixels;
    }
    composite(image, onBlank);
    return changed;
}

void StrokePainter::prepare(qreal ratio, qreal penWidth)
{
    if (ratio == ratio_ && penWidth == penWidth_)
        return;
    // A frame with a mark is drawn with two pens, the wave's and the mark's wider one: each
    // keeps the shapes rendered for it, so that neither is rendered afresh every frame.
    if (!cache_.empty()) {
        if (otherPens_.size() >= kPensKept)
            otherPens_.clear();
        otherPens_[{ratio_, penWidth_}] = std::move(cache_);
    }
    ratio_ = ratio;
    penWidth_ = penWidth;
    if (const auto kept = otherPens_.find({ratio, penWidth}); kept != otherPens_.end()) {
        cache_ = std::move(kept->second);
        otherPens_.erase(kept);
    } else {
        cache_.clear();
        cache_.resize(std::size_t(Shape::Count) * kGrid * kGrid);
    }
    const qreal devicePen = penWidth * ratio;
    margin_ = int(std::ceil(devicePen / 2)) + 3;
    capLength_ = int(std::ceil(devicePen)) + 4;
    scratch_ =
        QImage(2 * margin_ + 1, 2 * margin_ + capLength_ + 2, QImage::Format_ARGB32_Premultiplied);
    scratch_.setDevicePixelRatio(ratio);
}

StrokePainter::Placed StrokePainter::place(qreal x, qreal y1, qreal y2, quint32 colour, bool dot)
{
    const auto onGrid = [this](qreal v) { return qint64(std::llround(v * ratio_ * kGrid)); };
    const qint64 gridX = onGrid(x);
    const qint64 gridY1 = onGrid(y1);
    // A stroke, however short, keeps a length: QPainter paints nothing for a line of none.
    const qint64 gridY2 = dot ? gridY1 : std::max(onGrid(y2), gridY1 + 1);
    const int subX = subPixelOf(gridX);

    Placed placed{colour, pixelOf(gridX), 0, 0, 0, 0, nullptr, nullptr, nullptr};
    const int bodyRow = int(-floorDiv(-gridY1, kGrid)); // the first row wholly below y1
    const int tailRow = pixelOf(gridY2);                // the row holding y2
    if (dot || bodyRow > tailRow) {
        if (dot) {
            placed.head = &cached(Shape::Dot, subX, subPixelOf(gridY1));
        } else {
            // Both ends within one row: covered as a whole, this time only.
            const QPointF top(margin_ + subX / double(kGrid),
                              margin_ + subPixelOf(gridY1) / double(kGrid));
            const QPointF bottom = top + QPointF(0, double(gridY2 - gridY1) / kGrid);
            placed.head =
                &shortStrokes_.emplace_back(render(top, bottom, false, 0, scratch_.height()));
        }
        placed.headRow = pixelOf(gridY1) + placed.head->top;
        placed.bodyRow = placed.tailRow = placed.endRow = placed.headRow + placed.head->height;
    } else {
        placed.head = &cached(Shape::TopCap, subX, subPixelOf(gridY1));
        placed.body = &cached(Shape::Body, subX, 0);
        placed.tail = &cached(Shape::BottomCap, subX, subPixelOf(gridY2));
        placed.headRow = pixelOf(gridY1) + placed.head->top;
        placed.bodyRow = bodyRow;
        placed.tailRow = tailRow;
        placed.endRow = tailRow + placed.tail->top + placed.tail->height;
    }
    return placed;
}

QRect StrokePainter::Placed::pixels() const
{
    int left = head->left;
    int right = head->left + head->width;
    for (const Coverage *coverage : {body, tail}) {
        if (coverage) {
            left = std::min(left, coverage->left);
            right = std::max(right, coverage->left + coverage->width);
        }
    }
    return QRect(column + left, headRow, right - left, endRow - headRow);
}

const StrokePainter::Coverage &StrokePainter::cached(Shape shape, int subX, int subY)
{
    const auto slot = [this](Shape s, int x, int y) -> std::unique_ptr<Coverage> & {
        return cache_[(std::size_t(s) * kGrid + std::size_t(x)) * kGrid + std::size_t(y)];
    };
    if (const auto &found = slot(shape, subX, subY))
        return *found;

    const QPointF end(margin_ + subX / double(kGrid), margin_ + subY / double(kGrid));
    if (shape == Shape::Dot) {
        return *(slot(shape, subX, subY) =
                     std::make_unique<Coverage>(render(end, end, true, 0, scratch_.height())));
    }
    // A stroke capLength_ long shows both caps for ends at this position within a pixel, with
    // rows of its body between them.
    const int bodyRow = margin_ + (subY > 0 ? 1 : 0);
    const int tailRow = margin_ + capLength_;
    const QPointF otherEnd = end + QPointF(0, capLength_);
    auto top = std::make_unique<Coverage>(render(end, otherEnd, false, 0, bodyRow));
    auto bottom =
        std::make_unique<Coverage>(render(end, otherEnd, false, tailRow, scratch_.height()));
    bottom->top -= capLength_;
    slot(Shape::TopCap, subX, subY) = std::move(top);
    slot(Shape::BottomCap, subX, subY) = std::move(bottom);
    if (!slot(Shape::Body, subX, 0)) {
        slot(Shape::Body, subX, 0) =
            std::make_unique<Coverage>(render(end, otherEnd, false, bodyRow, bodyRow + 1));
    }
    return *slot(shape, subX, subY);
}

StrokePainter::Coverage StrokePainter::render(QPointF from, QPointF to, bool dot, int firstRow,
                                              int endRow)
{
    scratch_.fill(Qt::transparent);
    {
        // The pen and the calls of the surface's own painter, in logical pixels.
        QPainter painter(&scratch_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(Qt::white), penWidth_, Qt::SolidLine, Qt::RoundCap));
        if (dot)
            painter.drawPoint(from / ratio_);
        else
            painter.drawLine(from / ratio_, to / ratio_);
    }
    // White over transparent: the alpha of a pixel is its coverage.
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = firstRow; y < endRow; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch_.constScanLine(y));
        for (int x = 0; x < scratch_.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Coverage coverage;
    if (right < 0)
        return coverage;
    coverage.left = left - margin_;
    coverage.top = top - margin_;
    coverage.width = right - left + 1;
    coverage.height = bottom - top + 1;
    coverage.values.reserve(std::size_t(coverage.width) * coverage.height);
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch_.constScanLine(y));
        for (int x = left; x <= right; ++x)
            coverage.values.push_back(quint8(qAlpha(line[x])));
    }
    return coverage;
}

void StrokePainter::composite(QImage &image, bool onBlank)
{
    const int width = image.width();
    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<quint32 *>(bits + y * bytesPerLine); };

    const bool anyBody = std::any_of(placed_.begin(), placed_.end(),
                                     [](const Placed &placed) { return placed.body; });
    if (!onBlank || !anyBody) {
        // wave::Stroke after stroke: dots and short strokes have no rows alike, and on a picture
        // that is not blank the rows under the same bodies may differ.
        for (const Placed &placed : placed_) {
            const int endRow = std::min(placed.endRow, image.height());
            for (int y = std::max(placed.headRow, 0); y < endRow; ++y)
                blendStrokeRow(row(y), width, placed, y);
        }
        return;
    }

    int firstRow = INT_MAX;
    int endRow = INT_MIN;
    for (const Placed &placed : placed_) {
        firstRow = std::min(firstRow, placed.headRow);
        endRow = std::max(endRow, placed.endRow);
    }
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, image.height());
    if (firstRow >= endRow)
        return;

    // The rows where a stroke begins, passes from a cap to its body or back, or ends.
    boundary_.assign(std::size_t(endRow - firstRow), 0);
    boundary_[0] = 1;
    for (const Placed &placed : placed_) {
        for (int y : {placed.headRow, placed.bodyRow, placed.tailRow, placed.endRow}) {
            if (y > firstRow && y < endRow)
                boundary_[std::size_t(y - firstRow)] = 1;
        }
    }
    order_.resize(placed_.size());
    for (std::size_t i = 0; i < placed_.size(); ++i)
        order_[i] = int(i);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        return placed_[a].headRow != placed_[b].headRow ? placed_[a].headRow < placed_[b].headRow
                                                        : a < b;
    });

    active_.clear();
    std::size_t next = 0;
    bool onlyBodies = false;      // every stroke on the row is in its body
    bool aboveIsLikeThis = false; // the row above holds the same bodies, and only them
    for (int y = firstRow; y < endRow; ++y) {
        if (boundary_[std::size_t(y - firstRow)]) {
            active_.erase(std::remove_if(active_.begin(), active_.end(),
                                         [&](int i) { return placed_[i].endRow <= y; }),
                          active_.end());
            const auto arrived = active_.size();
            for (; next < order_.size() && placed_[order_[next]].headRow <= y; ++next) {
                if (placed_[order_[next]].endRow > y)
                    active_.push_back(order_[next]);
            }
            std::sort(active_.begin() + arrived, active_.end());
            std::inplace_merge(active_.begin(), active_.begin() + arrived, active_.end());
            onlyBodies = !active_.empty() && bodiesOnly(y, width);
            aboveIsLikeThis = false;
        }
        if (aboveIsLikeThis) {
            // The same bodies over the same blank pixels: the same outcome as the row above,
            // and between the bodies the blank is alike too.
            const quint32 *above = row(y - 1);
            std::copy(above + spanLeft_, above + spanRight_, row(y) + spanLeft_);
            continue;
        }
        for (int i : active_)
            blendStrokeRow(row(y), width, placed_[std::size_t(i)], y);
        aboveIsLikeThis = onlyBodies;
    }
}

bool StrokePainter::bodiesOnly(int y, int width)
{
    spanLeft_ = width;
    spanRight_ = 0;
    for (int i : active_) {
        const Placed &placed = placed_[std::size_t(i)];
        if (y < placed.bodyRow || y >= placed.tailRow)
            return false;
        spanLeft_ = std::min(spanLeft_, placed.column + placed.body->left);
        spanRight_ = std::max(spanRight_, placed.column + placed.body->left + placed.body->width);
    }
    spanLeft_ = std::max(spanLeft_, 0);
    spanRight_ = std::min(spanRight_, width);
    return spanLeft_ < spanRight_;
}

void StrokePainter::blendStrokeRow(quint32 *row, int width, const Placed &placed, int y) const
{
    const Coverage *coverage = placed.body;
    int maskRow = 0;
    if (y < placed.bodyRow) {
        coverage = placed.head;
        maskRow = y - placed.headRow;
    } else if (y >= placed.tailRow) {
        coverage = placed.tail;
        maskRow = y - placed.tailRow - placed.tail->top;
    }
    if (maskRow >= 0 && maskRow < coverage->height) {
        blendRow(row, width, placed.column + coverage->left, coverage->row(maskRow),
                 coverage->width, placed.colour);
    }
}
