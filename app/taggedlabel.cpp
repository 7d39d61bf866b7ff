#include "taggedlabel.h"

#include <QMouseEvent>

TaggedLabel::TaggedLabel(const QString &text, const QString &tag, QWidget *parent)
    : QLabel(text, parent), tag_(tag)
{
    setCursor(Qt::PointingHandCursor);
}

void TaggedLabel::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes the release come here too.
    event->accept();
}

void TaggedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a release of the left button over the label, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
