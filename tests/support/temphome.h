#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives a test its own program folder with empty tables and the built pictures linked in.
class TempHome {
public:
    explicit TempHome(bool withTables = true);
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// A fixture whose every test runs in a fresh TempHome.
class HomeTest : public ::testing::Test {
protected:
    TempHome home;
};
