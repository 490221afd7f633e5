#pragma once

#include <QByteArray>
#include <QImage>

// Reward pictures are WebP images of at most this size.
inline constexpr int REWARD_IMAGE_MAX_WIDTH = 1200;
inline constexpr int REWARD_IMAGE_MAX_HEIGHT = 800;

// Decodes a downloaded reward picture, or returns a null image. The bytes must
// carry the RIFF/WEBP signature, and the size announced by the header is
// checked before any pixel is decoded: a small file may declare a huge canvas.
// The decoder is forced to WebP, so a picture in another format is refused
// even when Qt could read it.
QImage decode_reward_image(const QByteArray &bytes);
