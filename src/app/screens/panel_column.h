#pragma once

// A BoxPanel appended to a container, with a content column inside it; the
// card and banner pages build their boxed blocks with it.

#include "app/shell/main_app.h"

#include <QVBoxLayout>

inline QWidget *panel_column(MainApp &app, QWidget *parent, const StyleBox &box, int spacing,
                             const QString &name = {}) {
    auto *frame = new BoxPanel(parent);
    frame->setObjectName(name);
    frame->set_box(box);
    auto *frame_layout = new QVBoxLayout(frame);
    frame_layout->setContentsMargins(0, 0, 0, 0); // the box's margins are the panel's own
    QWidget *content = app.column(frame, spacing);
    MainApp::append(parent, frame);
    return content;
}
