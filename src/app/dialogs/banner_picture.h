#pragma once

// A tappable banner picture: one region cut from a banner sheet, drawn over
// the whole width with its aspect kept and centred. Its own size never
// follows the picture's pixels: it starts at a minimum height of 120 and,
// from its first real size on, asks for exactly the height at which the
// whole picture shows without borders.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

class BannerPicture : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int INITIAL_MIN_HEIGHT = 120;

    explicit BannerPicture(const QImage &picture, QWidget *parent = nullptr);
    const QImage &picture() const { return picture_; }
    // The height at which `width` shows the whole picture: rounded up.
    static int fitted_height(int width, QSize source);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The size that the height is fitted to (the picture's own by default).
    virtual QSize source_size() const { return picture_.size(); }

private:
    QImage picture_;
    QPixmap scaled_;
};
