#include "widgets/taskicons.h"

#include "core/catalogue.h"
#include "core/programfolder.h"
#include "support/temphome.h"
#include "widgets/imageload.h"
#include "widgets/windowicon.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <set>

namespace {

// A program folder whose images folder is a real copy of the built pictures, minus some files
// and with others replaced by garbage.
class OwnImagesHome {
public:
    OwnImagesHome(const QStringList &missing, const QStringList &broken) {
        const QString images = programfolder::imagesFolder();
        EXPECT_TRUE(m_home.removePictures());
        QDir().mkpath(images);
        const QDir built(QStringLiteral(VELLORIN_TEST_IMAGES_DIR));
        for (const QString &file : built.entryList(QDir::Files)) {
            if (!missing.contains(file))
                QFile::copy(built.filePath(file), QDir(images).filePath(file));
        }
        for (const QString &file : broken) {
            QFile::remove(QDir(images).filePath(file));
            QFile out(QDir(images).filePath(file));
            if (out.open(QIODevice::WriteOnly))
                out.write("not an icon");
        }
    }

private:
    TempHome m_home;
};

QImage pixels(const QPixmap &pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(TaskIcons, EveryKindFitsTheBoxItWasLoadedFor) {
    TempHome home;
    for (const QSize box : {QSize(20, 20), QSize(28, 28), QSize(48, 48), QSize(32, 20)}) {
        const QList<QPixmap> icons = loadTaskIcons(box.width(), box.height());
        ASSERT_EQ(icons.size(), INT_TASK_TYPE_COUNT);
        const int side = std::min(box.width(), box.height());
        for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
            SCOPED_TRACE(kind);
            ASSERT_FALSE(icons.at(kind).isNull());
            EXPECT_EQ(icons.at(kind).size(), QSize(side, side));
        }
    }
}

TEST(TaskIcons, ProcessKindsShareOneIconAndMessageKindsAnother) {
    TempHome home;
    const QList<QPixmap> icons = loadTaskIcons();
    ASSERT_EQ(icons.size(), INT_TASK_TYPE_COUNT);
    for (int kind = 18; kind <= 20; ++kind)
        EXPECT_EQ(pixels(icons.at(kind)), pixels(icons.at(17))) << kind;
    for (int kind = 30; kind <= 35; ++kind)
        EXPECT_EQ(pixels(icons.at(kind)), pixels(icons.at(29))) << kind;
    EXPECT_NE(pixels(icons.at(17)), pixels(icons.at(29)));
    EXPECT_NE(pixels(icons.at(16)), pixels(icons.at(17)));
    EXPECT_NE(pixels(icons.at(36)), pixels(icons.at(35)));
}

TEST(TaskIcons, UnreadableFileEmptiesOnlyTheKindsThatUseIt) {
    struct Case {
        QStringList missing;
        QStringList broken;
        std::set<int> empty;
    };
    const Case cases[] = {
        {{QStringLiteral("48_mute.ico")}, {}, {2}},
        {{QStringLiteral("48_process.ico")}, {}, {17, 18, 19, 20}},
        {{}, {QStringLiteral("48_mail.ico")}, {50}},
        {{QStringLiteral("48_beep.ico")},
         {QStringLiteral("48_message.ico")},
         {12, 29, 30, 31, 32, 33, 34, 35}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.missing + c.broken).join(QLatin1Char(' ')).toStdString());
        OwnImagesHome home(c.missing, c.broken);
        const QList<QPixmap> icons = loadTaskIcons();
        ASSERT_EQ(icons.size(), INT_TASK_TYPE_COUNT);
        for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind)
            EXPECT_EQ(icons.at(kind).isNull(), c.empty.count(kind) == 1) << kind;
    }
}

// The icons read on demand draw what the loaded ones show, and a file that is not there is read
// only once asked for: removed before the first draw, the icon is null, where one drawn before
// keeps its picture.
TEST(TaskIcons, IconsReadOnDemandShowTheLoadedPicturesAndReadOnlyWhenDrawn) {
    OwnImagesHome home({}, {});
    const QList<QPixmap> loaded = loadTaskIcons(20, 20);
    const QList<QIcon> lazy = taskIconsOnDemand(20, 20);
    ASSERT_EQ(lazy.size(), INT_TASK_TYPE_COUNT);
    for (const int kind : {0, 17, 29, 50}) {
        SCOPED_TRACE(kind);
        ASSERT_FALSE(lazy.at(kind).isNull());
        EXPECT_EQ(pixels(lazy.at(kind).pixmap(20, 20)), pixels(loaded.at(kind)));
    }
    const QDir images(programfolder::imagesFolder());
    ASSERT_TRUE(QFile::remove(images.filePath(kindIconFile(2))));
    ASSERT_TRUE(QFile::remove(images.filePath(kindIconFile(0))));
    EXPECT_TRUE(lazy.at(2).isNull());
    EXPECT_FALSE(lazy.at(0).isNull());
}

TEST(ProgramImages, EveryNamedPictureLoadsSmallAndLarge) {
    TempHome home;
    const QDir images(programfolder::imagesFolder());
    for (const QString &file : allImageFiles()) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(images.exists(file));
        for (int side : {20, 48}) {
            const QPixmap picture = loadImage(file, side, side);
            ASSERT_FALSE(picture.isNull()) << side;
            EXPECT_LE(picture.width(), side);
            EXPECT_LE(picture.height(), side);
            EXPECT_EQ(std::max(picture.width(), picture.height()), side);
        }
    }
}

TEST(ProgramImages, KindIconFilesHoldA48PixelImage) {
    TempHome home;
    for (const QString &file : std::set<QString>(STRS_TYPE_ICONS.begin(), STRS_TYPE_ICONS.end())) {
        SCOPED_TRACE(file.toStdString());
        QImageReader reader(QDir(programfolder::imagesFolder()).filePath(file));
        bool found = false;
        for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i)
            found = found || reader.read().size() == QSize(48, 48);
        EXPECT_TRUE(found);
    }
}

// Two files only look alike when they stand for the same thing.
TEST(ProgramImages, DifferentPicturesLookDifferent) {
    TempHome home;
    const std::set<std::pair<QString, QString>> alike = {
        {QStringLiteral("edit.ico"), QStringLiteral("edit.png")},
        {QStringLiteral("logs.ico"), QStringLiteral("logs.png")},
        {QStringLiteral("icon.ico"), QStringLiteral("logo.png")},
    };
    const QStringList files = allImageFiles();
    QList<QImage> looks;
    for (const QString &file : files)
        looks << pixels(loadImage(file, 32, 32));
    for (int a = 0; a < files.size(); ++a) {
        for (int b = a + 1; b < files.size(); ++b) {
            if (alike.count({files.at(a), files.at(b)}) || alike.count({files.at(b), files.at(a)}))
                continue;
            EXPECT_NE(looks.at(a), looks.at(b))
                << files.at(a).toStdString() << " " << files.at(b).toStdString();
        }
    }
}

TEST(WindowIcon, IsOne32PixelImageBuiltIntoTheProgram) {
    OwnImagesHome home(allImageFiles(), {}); // no pictures on disk at all
    const QByteArray data = programWindowIconData();
    EXPECT_EQ(data.size(), 4286);
    EXPECT_EQ(data.toBase64().size(), 5716);
    const QImage image = QImage::fromData(data, "ICO");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(image.hasAlphaChannel());
    const QIcon icon = programWindowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

TEST(WindowIcon, IsTheTrayIconsOwn32PixelImage) {
    QImageReader reader(QDir(QStringLiteral(VELLORIN_TEST_IMAGES_DIR)).filePath("icon.ico"));
    QImage frame;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i) && frame.isNull(); ++i) {
        const QImage candidate = reader.read();
        if (candidate.size() == QSize(32, 32))
            frame = candidate;
    }
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(
        QImage::fromData(programWindowIconData(), "ICO").convertToFormat(QImage::Format_ARGB32),
        frame.convertToFormat(QImage::Format_ARGB32));
}
