#pragma once

// The single-line text input in the kit's look (fill, border, focus colours,
// text size and minimum height). `field` builds on it; inputs without the
// caption of `field`, such as the birth-date inputs, use it directly.

#include <QFont>

class QLineEdit;
class QWidget;

QLineEdit *make_text_input(const QFont &font, QWidget *parent = nullptr);
