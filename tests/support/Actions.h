#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QString>

// A screen reader's action on an interface, as Qt's AT-SPI bridge performs it: done if the
// interface offers it, refused (false) if not; an increase or decrease that is not offered steps
// the value instead, where the interface has one.
inline bool performAction(QAccessibleInterface* iface, const QString& action) {
    if (!iface)
        return false;
    if (QAccessibleActionInterface* actions = iface->actionInterface();
        actions && actions->actionNames().contains(action)) {
        actions->doAction(action);
        return true;
    }
    const bool increase = action == QAccessibleActionInterface::increaseAction();
    if (!increase && action != QAccessibleActionInterface::decreaseAction())
        return false;
    QAccessibleValueInterface* value = iface->valueInterface();
    if (!value)
        return false;
    const double step = value->minimumStepSize().toDouble();
    const double now = value->currentValue().toDouble();
    value->setCurrentValue(increase ? now + step : now - step);
    return true;
}
