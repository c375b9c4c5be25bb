// Finding the window that owns a grid.
#include "platform/grid/GridOwner.h"

#include <QWidget>

const QWidget& OwnerForm(const QWidget& widget)
{
    const QWidget* w = &widget;
    while (w->parentWidget() && !w->isWindow() && !w->parentWidget()->inherits("QMdiSubWindow"))
        w = w->parentWidget();
    return *w;
}
