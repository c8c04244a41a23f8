#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QList>

class QHBoxLayout;
class QPushButton;

// The kinds that need no values of their own: sound, screen saver, monitor, lock, log off,
// restart, shut down, standby, hibernate and the microphone.
const EditorTexts &powerTexts();

// Their kind editor: the kind's help, a test where one is safe, and the write.
class standardSetup : public KindEditorFrame {
    Q_OBJECT
public:
    explicit standardSetup(const KindEditorContext &context);

    void systemMute();
    void Audiorecovery();
    void phoneDisable();
    void phoneEnable();
    void startScreenProtect();

    // The test buttons in their order on the window.
    QList<QPushButton *> testButtons() const { return m_testButtons; }

protected:
    void buildSettings(QVBoxLayout *layout) override;
    QStringList kindValues() override;

private:
    QPushButton *addTest(const QString &label, const QString &icon, int width, const QString &tip,
                         void (standardSetup::*operation)());
    void report(const QString &what, const QString &error) const;

    QHBoxLayout *m_row = nullptr;
    QList<QPushButton *> m_testButtons;
};
