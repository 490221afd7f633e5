#pragma once

// A kit label showing a text exactly as given: names, addresses and what the
// backend sends are never passed through the translation.

#include "app/shell/main_app.h"

inline TextLabel *literal_text(MainApp &app, QWidget *parent, const QString &value,
                               int size = Style::TEXT_SIZE, const QColor &colour = Style::INK) {
    TextLabel *label = app.text(parent, QString(), size, colour);
    label->setText(value);
    return label;
}
