#pragma once

// The kit's two-state switch: a checkable button drawn with one picture for
// "on" and one for "off", kept to the pictures' aspect and centred.

#include <QAbstractButton>
#include <QImage>

class KitSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitSwitch(QWidget *parent = nullptr);
    void set_pictures(const QImage &on, const QImage &off);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage on_;
    QImage off_;
};
