/*
 * Draws the frames of the looping button picture and packs them into a GIF. Each frame depends
 * only on its index: a phase derived from it drives the glow, the sparkle's size and the circling
 * sparks. A frame is first painted with smooth edges on a transparent canvas, then flattened so
 * that a pixel is either opaque or clear. The flattened frames, in playing order, go through
 * colour reduction and then the encoder.
 */
#include "magic_animation.h"

#include "colour_reduction.h"
#include "paint_helpers.h"

#include <QRadialGradient>
#include <QTransform>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace torvik::artwork {
namespace {

// Edge pixels are blended against the parchment the button sits on, because GIF has only
// on/off transparency.
const QColor kParchment(0xe6, 0xdb, 0xc0);

// With 8 frames the pulse is 1 at index 0, 0.5 at index 2 and 0 at index 4. Index 8 would give the
// same phase position as index 0, so the pulse and the sparks run on smoothly when the loop
// restarts.
QImage frame(int index) {
    const double phase = 2.0 * std::numbers::pi * index / kMagicAnimationFrames;
    const double pulse = 0.5 + 0.5 * std::cos(phase); // 1 at the first frame
    const QPointF centre(20.0, 20.0);

    QImage image = newCanvas(kMagicAnimationSize, kMagicAnimationSize);
    QPainter painter;
    beginAntialiased(painter, image);

    QPainterPath seal;
    seal.addEllipse(centre, 18.0, 18.0);
    QRadialGradient body(QPointF(15.0, 13.0), 24.0);
    body.setColorAt(0.0, QColor(0x8a, 0x5c, 0xe0));
    body.setColorAt(1.0, QColor(0x22, 0x0c, 0x4a));
    drawOutlined(painter, seal, QBrush(body), QColor(0x1a, 0x0a, 0x2a), 1.0);
    // The gold line is centred on the seal's edge and covers radii 17.2 to 18.8, leaving a thin
    // dark rim from the outline outside it.
    painter.strokePath(seal, QPen(QColor(0xf0, 0xc4, 0x40), 1.6));

    // The glow fades out at radius 15, inside the seal's 18, so it never brightens the gold rim.
    // Its centre alpha swings between 120 and 230.
    QRadialGradient glow(centre, 15.0);
    glow.setColorAt(0.0, QColor(0xff, 0xf4, 0xc0, static_cast<int>(120 + 110 * pulse)));
    glow.setColorAt(0.6, QColor(0x80, 0xd8, 0xff, static_cast<int>(40 + 60 * pulse)));
    glow.setColorAt(1.0, QColor(0x80, 0xd8, 0xff, 0));
    painter.fillPath(seal, QBrush(glow));

    // The big sparkle grows with the pulse and turns an eighth of a turn per loop.
    const double radius = 10.0 + 4.0 * pulse;
    QPainterPath sparkle = sparklePath(centre, radius);
    QTransform turn;
    // Moving to the centre, rotating and moving back turns the sparkle about its own middle
    // instead of the canvas corner.
    turn.translate(centre.x(), centre.y());
    turn.rotate(45.0 * index / kMagicAnimationFrames);
    turn.translate(-centre.x(), -centre.y());
    sparkle = turn.map(sparkle);
    drawOutlined(painter, sparkle,
                 verticalGradient(centre.y() - radius, centre.y() + radius,
                                  QColor(0xff, 0xfc, 0xe8), QColor(0xff, 0xc8, 0x30)),
                 QColor(0x5a, 0x30, 0x00), 0.8);

    // Three small sparks circling the seal.
    for (int spark = 0; spark < 3; ++spark) {
        // The sparks stay 120 degrees apart and make one full circle per loop.
        const double angle = phase + spark * 2.0 * std::numbers::pi / 3.0;
        const QPointF at(centre.x() + 12.5 * std::cos(angle), centre.y() + 12.5 * std::sin(angle));
        painter.fillPath(sparklePath(at, 3.2), QColor(0xc8, 0xf8, 0xff));
    }
    painter.end();

    // Flatten the antialiased rim onto the parchment; fully clear pixels stay clear.
    QImage flat(image.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loop below skips the faint ones without writing
    // them.
    flat.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb premultiplied = source[x];
            const int alpha = qAlpha(premultiplied);
            // Pixels this faint become fully clear instead of leaving a parchment-coloured fringe
            // around the seal.
            if (alpha < 40) {
                continue;
            }
            const int back = 255 - alpha;
            auto over = [&](int value, int paper) {
                // The canvas is premultiplied, so value already contains its alpha and only the
                // paper needs scaling. For red 64 at alpha 128 over paper 230 this gives 64 + 230
                // * 127 / 255 = 178.
                return std::min(255, value + paper * back / 255);
            };
            target[x] = qRgb(over(qRed(premultiplied), kParchment.red()),
                             over(qGreen(premultiplied), kParchment.green()),
                             over(qBlue(premultiplied), kParchment.blue()));
        }
    }
    return flat;
}

} // namespace

std::vector<QImage> magicAnimationFrames() {
    std::vector<QImage> frames;
    for (int i = 0; i < kMagicAnimationFrames; ++i) {
        frames.push_back(frame(i));
    }
    return frames;
}

QByteArray magicAnimationGif() {
    // The frames are reduced together in one call, which also carries the delay between them.
    return encodeGif(
        reduceToPalette(magicAnimationFrames(), 256, kMagicAnimationDelayCentiseconds));
}

} // namespace torvik::artwork
