#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "platform/linux/sodiumsecrets.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SodiumSecretsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString keyFile = dir.filePath("config/vellorin/secret.key");
};

TEST_F(SodiumSecretsTest, CodesRoundTripInAMarkedFormWithoutSeparators) {
    SodiumSecrets secrets(keyFile);
    for (const QString &code :
         {QStringLiteral("abcdEFGH1234"), QStringLiteral("授权码|带;分隔"), QStringLiteral("")}) {
        SCOPED_TRACE(code.toStdString());
        const SecretResult sealed = secrets.protect(code);
        ASSERT_TRUE(sealed.ok) << sealed.error.toStdString();
        EXPECT_TRUE(sealed.text.startsWith("sec1:"));
        EXPECT_FALSE(sealed.text.contains('|') || sealed.text.contains(';'));
        if (!code.isEmpty()) {
            EXPECT_FALSE(sealed.text.contains(code));
        }
        // Each sealing has its own nonce.
        EXPECT_NE(secrets.protect(code).text, sealed.text);
        const SecretResult back = secrets.unprotect(sealed.text);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        EXPECT_EQ(back.text, code);
        // Another instance reads the same key.
        EXPECT_EQ(SodiumSecrets(keyFile).unprotect(sealed.text).text, code);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(keyFile).size(), 32);
}

TEST_F(SodiumSecretsTest, ClearCodesOfEarlierVersionsComeBackUnchanged) {
    SodiumSecrets secrets(keyFile);
    const SecretResult r = secrets.unprotect("old-clear-code");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "old-clear-code");
    // Reading creates no key.
    EXPECT_FALSE(QFileInfo::exists(keyFile));
}

TEST_F(SodiumSecretsTest, AnythingButTheRightKeyAndTextFailsWithoutLeakingClearText) {
    const QString sealed = SodiumSecrets(keyFile).protect("secret-code").text;
    QString tampered = sealed;
    tampered[tampered.size() - 3] = tampered.at(tampered.size() - 3) == 'A' ? 'B' : 'A';
    QTemporaryDir other;
    struct Case {
        const char *what;
        QString key;
        QString stored;
    };
    const QList<Case> cases = {
        {"tampered text", keyFile, tampered},
        {"not base64", keyFile, "sec1:@@@"},
        {"too short", keyFile, "sec1:AAAA"},
        {"another user's key", other.filePath("k"), sealed},
        {"sealed on Windows", keyFile, "dpapi1:AAAA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key != keyFile)
            SodiumSecrets(c.key).protect("make the other key");
        const SecretResult r = SodiumSecrets(c.key).unprotect(c.stored);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.isEmpty());
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST_F(SodiumSecretsTest, AKeyFileOthersCanReadIsRefused) {
    const QString sealed = SodiumSecrets(keyFile).protect("secret-code").text;
    ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);
    const SecretResult r = SodiumSecrets(keyFile).unprotect(sealed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("权限")) << r.error.toStdString();
    EXPECT_FALSE(SodiumSecrets(keyFile).protect("x").ok);
}

} // namespace

#endif
