#include "core/pinyinsort.h"

#include <algorithm>

#include <gtest/gtest.h>

TEST(PinyinSort, ChineseCharactersReadAsSyllablesWithToneNumbers) {
    const std::pair<QString, QStringList> cases[] = {
        {"中", {"zhong1"}},
        {"记事本", {"ji4", "shi4", "ben3"}},
        // Neutral tone: no number.
        {"了", {"le"}},
        {"QQ音乐.exe", {"Q", "Q", "yin1", "le4", ".", "e", "x", "e"}},
        {"", {}},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(pinyinsort::key(text), key) << text.toStdString();
}

TEST(PinyinSort, MixedNamesFallInReadingOrderCapitalsFirst) {
    const QStringList expected = {"7zip.exe", "ABC",      "QQ音乐.exe", "Zebra",  "abc",
                                  "阿里旺旺", "百度网盘", "chrome.exe", "记事本", "吗",
                                  "妈妈",     "马",       "骂",         "微信",   "中国"};
    QStringList shuffled = {"骂",    "中国",       "abc",      "马",     "百度网盘",
                            "Zebra", "chrome.exe", "吗",       "记事本", "7zip.exe",
                            "微信",  "QQ音乐.exe", "阿里旺旺", "ABC",    "妈妈"};
    std::stable_sort(shuffled.begin(), shuffled.end(), [](const QString &a, const QString &b) {
        return pinyinsort::compareKeys(pinyinsort::key(a), pinyinsort::key(b)) < 0;
    });
    EXPECT_EQ(shuffled, expected);
}

TEST(PinyinSort, CellsSortByTheirLeadingInteger) {
    const std::pair<QString, qint64> cases[] = {
        {"12345 KB", 12345}, {"9000 KB", 9000}, {"  17", 17}, {"KB", 0}, {"", 0}, {"٣ KB", 0}};
    for (const auto &[text, n] : cases)
        EXPECT_EQ(pinyinsort::leadingInteger(text), n) << text.toStdString();
}
