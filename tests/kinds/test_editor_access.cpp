#include "core/catalogue.h"
#include "fakes/fakebundle.h"
#include "kinds/frame/editorregistry.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/frame/kindeditorframe.h"
#include "kindtestsupport.h"
#include "support/accesscheck.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace {

class EditorAccessTest : public HomeTest {
protected:
    FakeServices fakes;
    Services services = fakes.services();
};

} // namespace

// Every control of every kind's editor is read by a screen reader as what it does.
TEST_F(EditorAccessTest, EveryControlOfEveryEditorHasItsOwnName) {
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        TaskValues basic = basicValues(kind, 1800000000.0);
        const std::unique_ptr<KindEditorFrame> editor =
            makeKindEditor({nullptr, 0, basic, 8, services});
        ASSERT_NE(editor, nullptr);
        editor->QDialog::show();
        QStringList faults = accessibilityFaults(editor.get());
        for (QString &fault : faults)
            fault.prepend(QStringLiteral("kind %1 %2: ")
                              .arg(kind)
                              .arg(QString::fromLatin1(editor->metaObject()->className())));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        editor->QDialog::hide();
    }
}
