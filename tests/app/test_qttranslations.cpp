#include "app/qttranslations.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The build puts the translation beside the program, as both packages do.
QString shipped() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations/") +
           STR_QT_TRANSLATION;
}

TEST(QtTranslationsTest, QtsOwnButtonsMenusAndDialogsSpeakChinese) {
    ASSERT_TRUE(QFileInfo::exists(shipped())) << shipped().toStdString();
    const std::unique_ptr<QTranslator> translator(
        loadQtTranslations(QCoreApplication::applicationDirPath()));
    ASSERT_TRUE(translator);
    EXPECT_EQ(translator->filePath(), shipped());

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text().section(u'\t', 0, 0);
    EXPECT_TRUE(items.contains(QStringLiteral("复制(&C)"))) << items.join(u',').toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("粘贴(&P)"))) << items.join(u',').toStdString();
    EXPECT_EQ(QColorDialog().windowTitle(), QStringLiteral("选择颜色"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
}

TEST(QtTranslationsTest, TheInstalledShareFolderIsFoundFromTheExecutable) {
    ASSERT_TRUE(QFileInfo::exists(shipped()));
    QTemporaryDir root;
    const QString translations = root.filePath(QStringLiteral("share/vellorin/translations"));
    ASSERT_TRUE(QDir().mkpath(translations));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(shipped(), translations + u'/' + STR_QT_TRANSLATION));

    const std::unique_ptr<QTranslator> translator(
        loadQtTranslations(root.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(translator);
    EXPECT_EQ(QFileInfo(translator->filePath()).canonicalFilePath(),
              QFileInfo(translations + u'/' + STR_QT_TRANSLATION).canonicalFilePath());
}

TEST(QtTranslationsTest, ADamagedFileIsPassedOverForTheNextFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("translations"))));
    QFile broken(root.filePath(QStringLiteral("translations/")) + STR_QT_TRANSLATION);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    // Qt's own folder is last; a Windows Qt has none.
    const QString qts =
        QDir(qtTranslationFolders(root.path()).constLast()).filePath(STR_QT_TRANSLATION);

    const std::unique_ptr<QTranslator> translator(loadQtTranslations(root.path()));
    if (QFileInfo::exists(qts)) {
        ASSERT_TRUE(translator);
        EXPECT_EQ(translator->filePath(), qts);
    } else {
        EXPECT_FALSE(translator);
        QDialogButtonBox box(QDialogButtonBox::Ok);
        EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }
}

} // namespace
