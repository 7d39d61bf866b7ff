#include "taggedlabel.h"

#include "buttonkeys.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace
{

class TaggedLabelAccessible : public QAccessibleWidget
{
public:
    explicit TaggedLabelAccessible(TaggedLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            label()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    TaggedLabel *label() const { return static_cast<TaggedLabel *>(widget()); }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("TaggedLabel") && object->isWidgetType())
        return new TaggedLabelAccessible(static_cast<TaggedLabel *>(object));
    return nullptr;
}

} // namespace

TaggedLabel::TaggedLabel(const QString &text, const QString &tag, QWidget *parent)
    : QLabel(text, parent), tag_(tag)
{
    // Qt would otherwise describe it as static text, which a screen reader does not offer to press.
    [[maybe_unused]] static const bool registered =
        (QAccessible::installFactory(accessibleFor), true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TaggedLabel::setTag(const QString &tag)
{
    if (tag == tag_)
        return;
    tag_ = tag;
    emit tagChanged();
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
        click();
}

void TaggedLabel::keyPressEvent(QKeyEvent *event)
{
    if (buttonResponse(keys_, *event) == wave::KeyResponse::Press)
        click();
    else
        QLabel::keyPressEvent(event);
}

void TaggedLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (buttonResponse(keys_, *event) == wave::KeyResponse::PassOn)
        QLabel::keyReleaseEvent(event);
}

void TaggedLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The frame the style draws round a focused check box's caption; like it, it shows only once
    // the keyboard has moved the focus.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
