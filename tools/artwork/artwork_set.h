#pragma once
// torvik-artwork draws every picture and the sound the calculator uses, at build time, from
// code alone: nothing is downloaded and the same sources always give the same bytes.
//
// Output layout under the chosen folder:
//   img/        unit pictures img{faction}{class}{level}.png, heroes geroi0..5.png,
//               buildings ob1..3.png and the animation dm.gif; installed next to the program
//   resources/  the pictures and the sound the program embeds, with artwork.qrc naming them
//               by alias (":/png1", ":/title", ":/about.wav", ...)
//   icons/      the program's icon in the desktop's hicolor theme (48, 128, 256 px and SVG)
//
// This layer depends on QtGui only (QImage, QPainter); it knows nothing of the windows.

#include <QByteArray>
#include <QString>

#include <vector>

namespace torvik::artwork {

struct ArtworkFile {
    QString relativePath; // "img/img111.png", "resources/png1.png", ...
    QByteArray contents;
};

struct EmbeddedResource {
    QString alias;    // the name the program loads, without ":/"
    QString fileName; // inside resources/
};

// "img" + faction + class + level + ".png", e.g. unitPictureFileName(5, 8, 3) == "img583.png".
QString unitPictureFileName(int faction, int unitClass, int level);

// The icon's file name in the icon theme: the desktop entry's id with `extension`.
QString applicationIconFileName(const QString& extension);

// The resources listed in artwork.qrc, in a fixed order.
const std::vector<EmbeddedResource>& embeddedResources();

// Every output file, drawn and encoded in memory, artwork.qrc included.
std::vector<ArtworkFile> drawArtwork();

// Writes drawArtwork() under `outputDir`, each file replaced atomically. Returns an empty
// string on success, else a message naming the file that could not be written and why.
QString writeArtwork(const QString& outputDir);

} // namespace torvik::artwork
