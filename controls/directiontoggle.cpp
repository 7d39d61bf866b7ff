/*
 * Keeps the direction of travel in Label7's tag, 1 for left and 0 for right, and changes it
 * together with the arrow in Label8.
 */
#include "directiontoggle.h"

#include "app/cellnumber.h"
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/taggedlabel.h"

DirectionToggle::DirectionToggle(Form1 *form) : QObject(form), form_(form)
{
    connect(form->Label7, &TaggedLabel::clicked, this, &DirectionToggle::onClicked);
}

void DirectionToggle::onClicked()
{
    const bool wasLeft = cellnumber::valueOf(form_->Label7->tag()) == 1;
    form_->Label7->setTag(wasLeft ? QStringLiteral("0") : QStringLiteral("1"));
    form_->Label8->setText(wasLeft ? QStringLiteral("→") : QStringLiteral("←"));
    form_->surface->clear();
}
