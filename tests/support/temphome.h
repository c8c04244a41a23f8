#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives a test its own program folder with empty tables and the built pictures: linked in where
// the system makes links, copied on Windows (where QFile::link makes a shortcut file).
class TempHome {
public:
    explicit TempHome(bool withTables = true);
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    // Takes the pictures away, as from a program folder that lacks them; the built ones stay.
    bool removePictures();

private:
    QTemporaryDir m_dir;
};

// A fixture whose every test runs in a fresh TempHome.
class HomeTest : public ::testing::Test {
protected:
    TempHome home;
};
