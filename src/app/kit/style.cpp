/*
 * Scales each channel of a palette colour and rounds it to get a darker, opaque shade.
 */
#include "app/kit/style.h"

namespace Style {

QColor pressed_aqua() {
    // Worked through, 45, 232, 222 becomes 40, 204, 195.
    return QColor(qRound(AQUA.red() * 0.88), qRound(AQUA.green() * 0.88),
                  qRound(AQUA.blue() * 0.88));
}

} // namespace Style
