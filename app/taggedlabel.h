#pragma once

#include <QLabel>

// A label that answers clicks and carries a free text tag beside its caption.
class TaggedLabel : public QLabel
{
    Q_OBJECT
public:
    TaggedLabel(const QString &text, const QString &tag, QWidget *parent);

    QString tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString tag_;
};
