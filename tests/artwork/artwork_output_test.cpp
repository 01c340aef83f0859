// Runs torvik-artwork into a temporary folder and checks what the program will read: every
// picture under the name and size it looks for, the animation, the sound and the resource
// list; that the pictures tell classes, factions and levels apart; and that two runs give the
// same bytes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Unit pictures are numbered from 1 up to these counts; hero pictures also have a number 0.
constexpr int kFactions = 5;
constexpr int kClasses = 8;
constexpr int kLevels = 3;
constexpr int kShownSize = 33; // the army panels show unit pictures at 33 x 33

struct ToolRun {
    int exitCode = -1;
    QString errors;
};

// Waits up to two minutes. The exit code is used only if the process ended normally; a crash gives
// -1, so that tests expecting 0 or 1 both fail on it.
ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TORVIK_ARTWORK_TOOL), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Faction, class and level fill the name in that order: 2, 7 and 3 give "img/img273.png". Each
// must be a single digit, or two units could share a name.
QString unitFile(int faction, int unitClass, int level) {
    return QStringLiteral("img/img%1%2%3.png").arg(faction).arg(unitClass).arg(level);
}

// The tool runs once for a whole test suite and its output folder is shared by the tests of that
// suite, which only read from it. A derived fixture with its own tests counts as another suite, so
// the tool runs again for it, after the earlier folder has been removed.
class ArtworkOutput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        const ToolRun run = runTool({folder_->path()});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    }
    // Destroying the QTemporaryDir also deletes the folder with all pictures.
    static void TearDownTestSuite() { folder_.reset(); }

    static QString path(const QString& relative) {
        return QDir(folder_->path()).filePath(relative);
    }

    // A file that is missing or cannot be decoded gives a null picture, not an error, so callers
    // must notice it themselves.
    static QImage load(const QString& relative) { return QImage(path(relative)); }

    // The picture as the window shows it: smoothly scaled to 33 x 33.
    static QImage shown(const QString& relative) {
        // Scaling can change the pixel format; converting afterwards gives all compared pictures
        // the same one.
        return load(relative)
            .scaled(kShownSize, kShownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    }

    static std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QTemporaryDir> ArtworkOutput::folder_;

// Mean absolute difference per channel (0..255) of two pictures of one size, alpha included.
double meanDifference(const QImage& a, const QImage& b) {
    // Both pictures must have the same size, as the loops follow the first one only. In a 2 x 1
    // picture where one pixel differs by 40 in red, the result is 40 / (4 * 2) = 5. An empty first
    // picture gives 0 / 0, which is not a number and fails each greater-than or less-than check.
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

// The path is relative to the output folder, and the size is that of the stored file, not the 33 x
// 33 shown.
struct ExpectedPicture {
    std::string file;
    int width;
    int height;
};

// Lists 5 * 8 * 3 = 120 unit pictures, 6 heroes, 3 buildings and 13 others, 142 in all. The list
// feeds the size test and also the file count of the two-run comparison, so a new picture needs an
// entry here for both to hold.
std::vector<ExpectedPicture> expectedPictures() {
    std::vector<ExpectedPicture> pictures;
    for (int f = 1; f <= kFactions; ++f) {
        for (int k = 1; k <= kClasses; ++k) {
            for (int l = 1; l <= kLevels; ++l) {
                pictures.push_back({unitFile(f, k, l).toStdString(), 64, 64});
            }
        }
    }
    // Starts at 0, unlike the other loops, which makes six pictures for five factions.
    for (int h = 0; h <= kFactions; ++h) {
        pictures.push_back({"img/geroi" + std::to_string(h) + ".png", 64, 64});
    }
    for (int b = 1; b <= 3; ++b) {
        pictures.push_back({"img/ob" + std::to_string(b) + ".png", 64, 64});
    }
    const ExpectedPicture others[] = {
        {"img/dm.gif", 40, 40},
        {"resources/png1.png", 918, 423},
        {"resources/png2.png", 243, 147},
        {"resources/png3.png", 651, 126},
        {"resources/title.png", 300, 32},
        {"resources/upkeep.png", 16, 16},
        {"resources/attack.png", 16, 16},
        {"resources/reset.png", 16, 16},
        {"resources/specialisation.png", 32, 32},
        {"resources/addbuilding.png", 32, 32},
        {"icons/hicolor/48x48/apps/io.github.torvik_calc.TorvikCalc.png", 48, 48},
        {"icons/hicolor/128x128/apps/io.github.torvik_calc.TorvikCalc.png", 128, 128},
        {"icons/hicolor/256x256/apps/io.github.torvik_calc.TorvikCalc.png", 256, 256},
    };
    pictures.insert(pictures.end(), std::begin(others), std::end(others));
    return pictures;
}

// Joins the shared folder with a parameter, so each listed picture becomes a test of its own and a
// failure names the file.
class ArtworkPicture : public ArtworkOutput,
                       public ::testing::WithParamInterface<ExpectedPicture> {};

TEST_P(ArtworkPicture, ExistsWithTheSizeTheWindowExpects) {
    const ExpectedPicture& expected = GetParam();
    QImageReader reader(path(QString::fromStdString(expected.file)));
    // Nothing below makes sense for a missing or unknown file, so the test stops here.
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    // The size can be asked before the picture is decoded; the read() that follows shows that the
    // pixel data is complete enough to decode.
    EXPECT_EQ(reader.size(), QSize(expected.width, expected.height));
    EXPECT_FALSE(reader.read().isNull());
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ArtworkPicture, ::testing::ValuesIn(expectedPictures()),
                         [](const ::testing::TestParamInfo<ExpectedPicture>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "img/ob1.png" becomes "img_ob1_png". Two files must not end up with
                             // the same name.
                             std::string name;
                             for (const char c : param.param.file) {
                                 // The cast is needed because isalnum() is undefined for a
                                 // negative char.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(ArtworkOutput, EveryClassLooksDifferentFromEveryOtherAtShownSize) {
    for (int f = 1; f <= kFactions; ++f) {
        for (int l = 1; l <= kLevels; ++l) {
            for (int a = 1; a <= kClasses; ++a) {
                // Starting at a + 1 takes each pair once and never a picture with itself: 28 pairs
                // for eight classes, for each faction and level.
                for (int b = a + 1; b <= kClasses; ++b) {
                    // A different symbol changes a good part of the tile; identical or nearly
                    // identical symbols stay far below this.
                    EXPECT_GT(meanDifference(shown(unitFile(f, a, l)), shown(unitFile(f, b, l))),
                              8.0)
                        << "faction " << f << " level " << l << ": classes " << a << " and " << b;
                }
            }
        }
    }
}

// The average colour of a picture's opaque pixels with its grey part removed, so a light
// symbol in the middle does not wash the tile's colour out.
std::array<double, 3> averageTint(const QImage& image) {
    // A pixel of (200, 100, 60) has grey 120 and adds (80, -20, -60). A white pixel adds nothing
    // but is still counted, so it shortens the tint without turning it towards another colour.
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Partly clear pixels, such as edges softened by scaling, are left out.
            if (qAlpha(p) == 255) {
                const double grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3.0;
                sum[0] += qRed(p) - grey;
                sum[1] += qGreen(p) - grey;
                sum[2] += qBlue(p) - grey;
                ++count;
            }
        }
    }
    for (double& channel : sum) {
        // A picture without an opaque pixel divides by zero and gives not-a-number, which fails
        // the distance check below.
        channel /= count;
    }
    return sum;
}

TEST_F(ArtworkOutput, EveryFactionHasItsOwnColours) {
    for (int k = 1; k <= kClasses; ++k) {
        for (int a = 1; a <= kFactions; ++a) {
            for (int b = a + 1; b <= kFactions; ++b) {
                // Level 1 is enough here: the level test checks that the upper part of the picture
                // is the same at each level.
                const auto first = averageTint(shown(unitFile(a, k, 1)));
                const auto second = averageTint(shown(unitFile(b, k, 1)));
                // The straight-line distance between the tints: (80, -20, -60) and (60, -20, -40)
                // lie about 28 apart and pass.
                const double distance =
                    std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
                EXPECT_GT(distance, 15.0) << "class " << k << ": factions " << a << " and " << b;
            }
        }
    }
}

// Pixels that read as the gold of the level stars.
int goldPixels(const QImage& image, int fromRow) {
    int count = 0;
    for (int y = fromRow; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // All three limits are needed: (230, 170, 60) counts, white fails on blue and a plain
            // red such as (220, 40, 40) fails on green.
            count += (qRed(p) > 200 && qGreen(p) > 140 && qBlue(p) < 110) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ArtworkOutput, LevelsDifferOnlyInTheirMarksAndHigherLevelsShowMore) {
    // In a picture 64 rows high this leaves rows 48 to 63 for the marks.
    constexpr int kBandTop = 48; // the symbol stays above, the level marks below
    for (int f = 1; f <= kFactions; ++f) {
        for (int k = 1; k <= kClasses; ++k) {
            // Taken at full size, since scaling would blend rows from both sides of the band's
            // edge. One common format is needed because the comparison below is between whole
            // images, format included.
            const QImage one = load(unitFile(f, k, 1)).convertToFormat(QImage::Format_ARGB32);
            const QImage two = load(unitFile(f, k, 2)).convertToFormat(QImage::Format_ARGB32);
            const QImage three = load(unitFile(f, k, 3)).convertToFormat(QImage::Format_ARGB32);
            // Rows 0 to 47 must match exactly, with no tolerance.
            EXPECT_EQ(one.copy(0, 0, 64, kBandTop), two.copy(0, 0, 64, kBandTop))
                << "faction " << f << " class " << k;
            EXPECT_EQ(one.copy(0, 0, 64, kBandTop), three.copy(0, 0, 64, kBandTop))
                << "faction " << f << " class " << k;
            const int g1 = goldPixels(one, kBandTop);
            const int g2 = goldPixels(two, kBandTop);
            const int g3 = goldPixels(three, kBandTop);
            // Strict on both steps: an equal amount of gold at two levels would leave them
            // indistinguishable by their marks.
            EXPECT_LT(g1, g2) << "faction " << f << " class " << k;
            EXPECT_LT(g2, g3) << "faction " << f << " class " << k;
            // Still told apart at the size the window shows them.
            EXPECT_GT(meanDifference(shown(unitFile(f, k, 1)), shown(unitFile(f, k, 2))), 1.0);
            EXPECT_GT(meanDifference(shown(unitFile(f, k, 2)), shown(unitFile(f, k, 3))), 1.0);
        }
    }
}

TEST_F(ArtworkOutput, HeroesAndBuildingsAreAllDifferent) {
    const QStringList files = {"img/geroi0.png", "img/geroi1.png", "img/geroi2.png",
                               "img/geroi3.png", "img/geroi4.png", "img/geroi5.png",
                               "img/ob1.png",    "img/ob2.png",    "img/ob3.png"};
    // Heroes and buildings are compared with each other too, 36 pairs from nine files.
    for (qsizetype a = 0; a < files.size(); ++a) {
        for (qsizetype b = a + 1; b < files.size(); ++b) {
            EXPECT_GT(meanDifference(shown(files[a]), shown(files[b])), 8.0)
                << files[a].toStdString() << " and " << files[b].toStdString();
        }
    }
}

TEST_F(ArtworkOutput, MagicButtonIsALoopingAnimationOfEightFrames) {
    QImageReader reader(path("img/dm.gif"));
    ASSERT_EQ(reader.format(), QByteArray("gif"));
    EXPECT_EQ(reader.imageCount(), 8);
    // Qt reports an endless loop as -1; 0 would mean that the animation plays once.
    EXPECT_EQ(reader.loopCount(), -1) << "loops forever";
    std::vector<QImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        // Asked after read(), so it concerns the frame just taken. A delay of 0 would give the
        // frame no time of its own.
        EXPECT_GT(reader.nextImageDelay(), 0);
        frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    // Frames are counted again by decoding them, as a reader may report a count and still fail on
    // a later frame.
    ASSERT_EQ(frames.size(), 8U);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(qAlpha(frames[i].pixel(0, 0)), 0) << "corner of frame " << i;
        EXPECT_EQ(qAlpha(frames[i].pixel(20, 20)), 255) << "centre of frame " << i;
        // The remainder wraps the last frame, 7, round to frame 0, so the seam of the loop is
        // checked for movement as well.
        const QImage& next = frames[(i + 1) % frames.size()];
        EXPECT_GT(meanDifference(frames[i], next), 1.0) << "frames " << i << " and next";
    }
}

// Goes from the highest byte down, shifting as it goes: the bytes 0x22 0x56 give 0x5622 = 22050.
// The caller must make sure that `at + size` lies within the data.
std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Without the cast, a byte from 0x80 up could be a negative char and set all the higher
        // bits.
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

TEST_F(ArtworkOutput, AboutSoundIsAShortCleanPcmWave) {
    QFile file(path("resources/about.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The header takes 44 bytes. Checking this first keeps the fixed offsets below inside the
    // data.
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(littleEndian(wav, 4, 4), static_cast<std::uint32_t>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(littleEndian(wav, 16, 4), 16U);    // format chunk size
    EXPECT_EQ(littleEndian(wav, 20, 2), 1U);     // PCM
    EXPECT_EQ(littleEndian(wav, 22, 2), 1U);     // mono
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050U); // sample rate
    // Follows from the other fields: 22050 samples of one channel with 2 bytes each.
    EXPECT_EQ(littleEndian(wav, 28, 4), 44100U); // bytes per second
    EXPECT_EQ(littleEndian(wav, 32, 2), 2U);     // bytes per frame
    EXPECT_EQ(littleEndian(wav, 34, 2), 16U);    // bits per sample
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    const std::uint32_t dataBytes = littleEndian(wav, 40, 4);
    // The sample loop below takes its length from this field, so it must agree with the file
    // before it is used.
    ASSERT_EQ(dataBytes, static_cast<std::uint32_t>(wav.size() - 44));

    const auto samples = static_cast<qsizetype>(dataBytes / 2);
    const double seconds = static_cast<double>(samples) / 22050.0;
    // Together the two limits ask for more than 8820 and fewer than 22050 samples.
    EXPECT_GT(seconds, 0.4);
    EXPECT_LT(seconds, 1.0);
    int peak = 0;
    int clipped = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        // The cast brings the sign back: 0xFFFF is read as 65535 and becomes -1. The absolute
        // value is then taken as int, because 32768 does not fit 16 bits.
        const auto value = static_cast<std::int16_t>(littleEndian(wav, 44 + 2 * i, 2));
        peak = std::max(peak, std::abs(static_cast<int>(value)));
        // A sample at either end of the range is taken as cut off.
        clipped += (value == 32767 || value == -32768) ? 1 : 0;
    }
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_EQ(clipped, 0);
    // Starting and ending near silence avoids clicks.
    EXPECT_LT(std::abs(static_cast<std::int16_t>(littleEndian(wav, 44, 2))), 500);
    EXPECT_LT(std::abs(static_cast<std::int16_t>(littleEndian(wav, wav.size() - 2, 2))), 500);
}

TEST_F(ArtworkOutput, ResourceListNamesEveryEmbeddedFileByItsAlias) {
    QFile qrc(path("resources/artwork.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    std::map<QString, QString> files;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            // readElementText() moves the reader past the element, so the alias has to be fetched
            // before it.
            files[alias] = xml.readElementText();
        }
    }
    // atEnd() is also true after a parse error, so a broken list would otherwise look like a short
    // one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    const char* pictures[] = {"png1",   "png2",           "png3",        "title", "upkeep",
                              "attack", "specialisation", "addbuilding", "reset"};
    for (const char* alias : pictures) {
        // Checked before the lookup below, since operator[] would add an empty entry for an
        // unknown alias.
        ASSERT_EQ(files.count(QString::fromLatin1(alias)), 1U) << alias;
        // The list's paths are relative to the folder that holds it, hence the "resources/" in
        // front.
        EXPECT_FALSE(load("resources/" + files[QString::fromLatin1(alias)]).isNull()) << alias;
    }
    ASSERT_EQ(files.count(QStringLiteral("about.wav")), 1U);
    EXPECT_TRUE(QFile::exists(path("resources/" + files[QStringLiteral("about.wav")])));
}

// Black 13 px text must stay readable on every background: its mean brightness stays high and
// its darkest spots stay light.
TEST_F(ArtworkOutput, BackgroundsAreLightAndCalm) {
    for (const char* file : {"resources/png1.png", "resources/png2.png", "resources/png3.png"}) {
        const QImage image = load(QString::fromLatin1(file)).convertToFormat(QImage::Format_RGB32);
        double sum = 0.0;
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                sum += grey;
                // The mean alone would hide a small dark spot; here a single pixel of 140 or less
                // fails the picture.
                darkest = std::min(darkest, grey);
            }
        }
        EXPECT_GT(sum / (image.width() * image.height()), 180.0) << file;
        EXPECT_GT(darkest, 140) << file;
    }
}

TEST_F(ArtworkOutput, TheIconIsOnePictureAtEverySizeAndAsSvg) {
    const QImage large = load(QStringLiteral("icons/hicolor/256x256/apps/io.github.torvik_calc.TorvikCalc.png"));
    const QImage small = load(QStringLiteral("icons/hicolor/48x48/apps/io.github.torvik_calc.TorvikCalc.png"))
                             .convertToFormat(QImage::Format_ARGB32);
    // The large icon brought down to the small size looks like the small one...
    const QImage reduced =
        large.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    // The sizes need not match pixel by pixel, so this limit bounds the difference from above,
    // where the other picture tests bound it from below.
    EXPECT_LT(meanDifference(reduced, small), 12.0);
    // ...and is no empty square: the corners are clear, the middle is painted.
    EXPECT_EQ(qAlpha(large.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(large.pixel(128, 128)), 255);

    QFile svg(path(QStringLiteral("icons/hicolor/scalable/apps/io.github.torvik_calc.TorvikCalc.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    // Moves to the root element, whose name and view box are read before the loop goes on.
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 256 256"));
    int paths = 0;
    while (!xml.atEnd()) {
        // Counts paths at any depth, also inside groups.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("path")) {
            ++paths;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(paths, 5); // the shield's rim and field, two swords, the star
}

TEST_F(ArtworkOutput, SecondRunWritesTheSameBytes) {
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    const ToolRun run = runTool({again.path()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    int compared = 0;
    // Walks the first run's folder with its subfolders and looks for the same relative path in the
    // second.
    QDirIterator files(folder_->path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString first = files.next();
        const QString relative = QDir(folder_->path()).relativeFilePath(first);
        QFile a(first);
        QFile b(QDir(again.path()).filePath(relative));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << relative.toStdString();
        // Compared as a plain condition, so a difference prints the file name and not the bytes of
        // both files.
        EXPECT_TRUE(a.readAll() == b.readAll()) << relative.toStdString();
        ++compared;
    }
    // 142 pictures and 3 more make 145. The count also catches a file that is written but not
    // listed above, which the byte comparison would accept.
    EXPECT_EQ(compared, static_cast<int>(expectedPictures().size()) + 3)
        << "plus the sound, the list and the scalable icon";
}

TEST(ArtworkTool, WithoutAnOutputFolderFailsWithUsage) {
    const ToolRun run = runTool({});
    // Exactly 1 means that the program ended by itself with an error; a crash would show as -1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("usage"))) << run.errors.toStdString();
}

TEST(ArtworkTool, UnwritableFolderFailsNamingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A plain file where the img folder must go.
    QFile blocker(QDir(folder.path()).filePath(QStringLiteral("img")));
    // A file in the folder's place blocks it even for a user whom access rights would not stop.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    // Closing writes the buffered text out, so it is on disk before the tool runs.
    blocker.close();

    const ToolRun run = runTool({folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QDir(folder.path()).filePath(QStringLiteral("img"))))
        << run.errors.toStdString();
    // The tool must not make room by deleting or overwriting what stood in its way.
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("not a folder"));
}

} // namespace
