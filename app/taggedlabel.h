#pragma once

#include "core/keyrules.h"

#include <QLabel>

// A label that answers clicks and carries a free text tag beside its caption. It works as a
// button from the keyboard too: it takes the focus, shows it with the style's focus frame, and
// Space, Return or Enter click it as they go down, a held key once. Screen readers see a button
// named by its caption; its accessible description is left to whoever gives the tag a meaning.
class TaggedLabel : public QLabel
{
    Q_OBJECT
public:
    TaggedLabel(const QString &text, const QString &tag, QWidget *parent);

    QString tag() const { return tag_; }
    void setTag(const QString &tag);

    // What a click with the mouse or a button key does.
    void click() { emit clicked(); }

signals:
    void clicked();
    void tagChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString tag_;
    wave::ButtonKeyRule keys_;
};
