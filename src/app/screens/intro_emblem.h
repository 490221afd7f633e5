#pragma once

// The welcome page's emblem: it paints the emblem scaled about its own
// centre and faded, so the intro animation can grow it from 0.82 with a
// short overshoot while it fades in, without moving anything around it.

#include <QImage>
#include <QString>
#include <QWidget>

class QParallelAnimationGroup;

class IntroEmblem : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE set_scale)
    Q_PROPERTY(qreal opacity READ opacity WRITE set_opacity)
public:
    IntroEmblem(const QString &svg_resource, int side, QWidget *parent = nullptr);

    qreal scale() const { return scale_; }
    void set_scale(qreal scale);
    qreal opacity() const { return opacity_; }
    void set_opacity(qreal opacity);

    // Starts the intro from its first values: the fade over 0.5 s at an
    // even rate and, at the same time, the growth over 0.75 s eased out on
    // a back curve. The animation belongs to the emblem and ends with it.
    void play_intro();
    QParallelAnimationGroup *intro() const { return intro_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString svg_resource_;
    QImage rendered_;
    qreal scale_ = 1.0;
    qreal opacity_ = 1.0;
    QParallelAnimationGroup *intro_ = nullptr;
};
