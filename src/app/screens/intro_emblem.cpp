/*
 * Paints an SVG picture scaled about the middle of its widget and at a given opacity. The intro
 * animations write the Qt properties "scale" and "opacity" by name; the setters store the value
 * and ask for a repaint, and painting reads the stored values. A new emblem has opacity 0, so it
 * stays invisible until the intro runs or an opacity is set.
 */
#include "app/screens/intro_emblem.h"

#include "app/screens/journey_style.h"
#include "artwork/svg_raster.h"

#include <QEasingCurve>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

IntroEmblem::IntroEmblem(const QString &svg_resource, int side, QWidget *parent)
    : QWidget(parent)
    , svg_resource_(svg_resource)
    , scale_(JourneyStyle::INTRO_START_SCALE)
    , opacity_(0.0) {
    setObjectName(QStringLiteral("IntroEmblem"));
    setFixedSize(side, side);
}

void IntroEmblem::set_scale(qreal scale) {
    scale_ = scale;
    update();
}

void IntroEmblem::set_opacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

void IntroEmblem::play_intro() {
    if (intro_)
        intro_->stop();
    else
        intro_ = new QParallelAnimationGroup(this);
    // Clearing deletes the animations of the previous run, so a replay does not pile new ones on
    // top.
    intro_->clear();
    auto *fade = new QPropertyAnimation(this, "opacity", intro_);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(JourneyStyle::INTRO_FADE_MS);
    fade->setEasingCurve(QEasingCurve::Linear);
    auto *grow = new QPropertyAnimation(this, "scale", intro_);
    grow->setStartValue(JourneyStyle::INTRO_START_SCALE);
    grow->setEndValue(1.0);
    grow->setDuration(JourneyStyle::INTRO_SCALE_MS);
    // OutBack passes its end value by about a tenth of the range before settling: from 0.82 to 1.0
    // that is a peak near 1.018.
    grow->setEasingCurve(QEasingCurve::OutBack);
    intro_->addAnimation(fade);
    intro_->addAnimation(grow);
    intro_->start();
}

void IntroEmblem::paintEvent(QPaintEvent *) {
    // Rendered once at twice the side so the overshoot stays sharp.
    const qreal ratio = devicePixelRatioF() * 2.0;
    // A side of 54 at a device ratio of 2 gives 216 pixels. Moving to a screen with another ratio
    // changes this size and causes a new rendering.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (rendered_.size() != pixels)
        rendered_ = tilvora::render_svg(svg_resource_, pixels);
    if (rendered_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity_);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.translate(-centre);
    painter.drawImage(QRectF(rect()), rendered_);
}
