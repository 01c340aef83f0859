#pragma once
// The window backgrounds: calm, low-contrast parchment so black 13 px text and the controls
// stay readable anywhere on them, also when a background is stretched to another size.

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>

namespace torvik::artwork {

struct ParchmentStyle {
    QSize size;
    std::uint32_t seed;
    QColor base;
};

QImage parchment(const ParchmentStyle& style);

// "png1": the main window, also stretched over the magic and parameters dialogs.
QImage mainBackground();
// "png2": the building dialog.
QImage buildingDialogBackground();
// "png3": the exact attack values dialog.
QImage exactValuesBackground();

} // namespace torvik::artwork
