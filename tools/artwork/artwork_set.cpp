/*
 * Gathers the output of the separate drawing modules into one list of relative paths and bytes,
 * then writes that list to disk. The embedded resources come from a single recipe table, which
 * feeds both the files under resources/ and the artwork.qrc that names them, so the two agree.
 * drawArtwork touches no disk and holds the whole set in memory; writeArtwork starts writing only
 * once everything is drawn.
 */
#include "artwork_set.h"

#include "application_icon.h"
#include "building_picture.h"
#include "chime.h"
#include "faction_palette.h"
#include "hero_picture.h"
#include "icons.h"
#include "magic_animation.h"
#include "parchment.h"
#include "unit_picture.h"
#include "unit_symbols.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace torvik::artwork {
namespace {

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the PNG is encoded without a temporary file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray resourceCollection() {
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const EmbeddedResource& resource : embeddedResources()) {
        // The names go into the XML unescaped, so they must not contain characters such as "&" or
        // "<". File names carry no folder because rcc resolves them relative to artwork.qrc, which
        // lies beside the files.
        qrc += "  <file alias=\"" + resource.alias.toUtf8() + "\">" + resource.fileName.toUtf8() +
               "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

struct ResourceRecipe {
    EmbeddedResource resource;
    // A plain function pointer, so a recipe's lambda can't capture anything. Nothing is drawn
    // until it is called, which lets embeddedResources read the names cheaply.
    QByteArray (*contents)();
};

// A new row here is enough to add a resource: it gets both its file and its entry in artwork.qrc.
// File names must differ, or the later file replaces the earlier one.
const std::vector<ResourceRecipe>& resourceRecipes() {
    static const std::vector<ResourceRecipe> recipes = {
        {{QStringLiteral("png1"), QStringLiteral("png1.png")},
         [] { return encodePng(mainBackground()); }},
        {{QStringLiteral("png2"), QStringLiteral("png2.png")},
         [] { return encodePng(buildingDialogBackground()); }},
        {{QStringLiteral("png3"), QStringLiteral("png3.png")},
         [] { return encodePng(exactValuesBackground()); }},
        {{QStringLiteral("title"), QStringLiteral("title.png")},
         [] { return encodePng(titlePicture()); }},
        {{QStringLiteral("upkeep"), QStringLiteral("upkeep.png")},
         [] { return encodePng(upkeepIcon()); }},
        {{QStringLiteral("attack"), QStringLiteral("attack.png")},
         [] { return encodePng(attackIcon()); }},
        {{QStringLiteral("specialisation"), QStringLiteral("specialisation.png")},
         [] { return encodePng(specialisationIcon()); }},
        {{QStringLiteral("addbuilding"), QStringLiteral("addbuilding.png")},
         [] { return encodePng(addBuildingIcon()); }},
        {{QStringLiteral("reset"), QStringLiteral("reset.png")},
         [] { return encodePng(resetIcon()); }},
        {{QStringLiteral("about.wav"), QStringLiteral("about.wav")},
         [] { return wavFile(chimeSamples()); }},
    };
    return recipes;
}

} // namespace

// The numbers are joined without separators, so names are unique only while each is a single
// digit: (1, 11, 1) and (11, 1, 1) would both give "img1111.png".
QString unitPictureFileName(int faction, int unitClass, int level) {
    return QStringLiteral("img%1%2%3.png").arg(faction).arg(unitClass).arg(level);
}

// `extension` comes without its dot, which the fixed part already ends in.
QString applicationIconFileName(const QString& extension) {
    return QStringLiteral("io.github.torvik_calc.TorvikCalc.") + extension;
}

const std::vector<EmbeddedResource>& embeddedResources() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<EmbeddedResource> resources = [] {
        std::vector<EmbeddedResource> names;
        for (const ResourceRecipe& recipe : resourceRecipes()) {
            names.push_back(recipe.resource);
        }
        return names;
    }();
    return resources;
}

std::vector<ArtworkFile> drawArtwork() {
    std::vector<ArtworkFile> files;
    const QString img = QStringLiteral("img/");
    for (int faction = 1; faction <= kFactionCount; ++faction) {
        for (int unitClass = 1; unitClass <= kSlotCount; ++unitClass) {
            for (int level = 1; level <= kUnitLevelCount; ++level) {
                files.push_back({img + unitPictureFileName(faction, unitClass, level),
                                 encodePng(unitPicture(faction, unitClass, level))});
            }
        }
    }
    // Heroes start at 0, unlike the units above, so there is one more hero picture than there are
    // factions.
    for (int faction = 0; faction <= kFactionCount; ++faction) {
        files.push_back(
            {img + QStringLiteral("geroi%1.png").arg(faction), encodePng(heroPicture(faction))});
    }
    for (int kind = 1; kind <= 3; ++kind) {
        files.push_back(
            {img + QStringLiteral("ob%1.png").arg(kind), encodePng(buildingPicture(kind))});
    }
    files.push_back({img + QStringLiteral("dm.gif"), magicAnimationGif()});

    const QString resources = QStringLiteral("resources/");
    for (const ResourceRecipe& recipe : resourceRecipes()) {
        files.push_back({resources + recipe.resource.fileName, recipe.contents()});
    }
    // Added separately because it lists the recipes' files and is not itself an embedded resource.
    files.push_back({resources + QStringLiteral("artwork.qrc"), resourceCollection()});

    const QString icons = QStringLiteral("icons/hicolor/");
    for (int size : kApplicationIconSizes) {
        // One arg call fills both places of "%1x%1", so size 48 gives "48x48/apps/".
        files.push_back({icons + QStringLiteral("%1x%1/apps/").arg(size) + applicationIconFileName(QStringLiteral("png")),
                         encodePng(applicationIcon(size))});
    }
    files.push_back({icons + QStringLiteral("scalable/apps/") + applicationIconFileName(QStringLiteral("svg")),
                     applicationIconSvg()});
    return files;
}

// Stops at the first failure: files committed before it stay replaced and later ones are not
// attempted.
QString writeArtwork(const QString& outputDir) {
    const QDir root(outputDir);
    for (const ArtworkFile& file : drawArtwork()) {
        const QString path = root.filePath(file.relativePath);
        const QString folder = QFileInfo(path).path();
        // mkpath also succeeds when the folder already exists, so repeated runs pass here.
        if (!QDir().mkpath(folder)) {
            return QStringLiteral("cannot create folder %1").arg(folder);
        }
        // QSaveFile writes beside the target and renames, so a failure keeps the old file.
        QSaveFile out(path);
        // The order matters: open, then write, then commit. Comparing the count catches a short
        // write as well as an error, and without the commit the old file stays in place.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.contents) != file.contents.size() ||
            !out.commit()) {
            return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        }
    }
    return {};
}

} // namespace torvik::artwork
