#include "core/catalogue.h"
#include "fakes/fakebundle.h"
#include "kinds/frame/editorregistry.h"
#include "kinds/frame/kindeditors.h"
#include "kindtestsupport.h"
#include "support/temphome.h"

#include <map>
#include <string>

namespace {

// The window class that collects each kind's values; a kind added later is checked by its
// family's own test.
const std::map<std::string, QList<int>> EDITOR_KINDS = {
    {"setupNetword", {0, 1}},
    {"standardSetup", {2, 3, 5, 6, 7, 8, 9, 10, 37, 38, 45, 46}},
    {"standardSetup2", {4, 12, 14, 21, 24, 39}},
    {"setupKey", {11}},
    {"setupFile", {13, 15, 22, 23, 44}},
    {"setupOpenFile", {16}},
    {"setupProcess", {17, 18, 19, 20}},
    {"setupFileOperation", {25, 26, 27, 28}},
    {"setupMessage", {29, 30, 31, 32, 33, 34, 35}},
    {"setupMouse", {36}},
    {"setupWindows", {40, 41, 42}},
    {"setupRecycleBin", {43}},
    {"setupSpeak", {47}},
    {"setupScreenshot", {48}},
    {"setupService", {49}},
    {"setupMail", {50}},
};

std::string expectedEditor(int kind) {
    for (const auto &[name, kinds] : EDITOR_KINDS)
        if (kinds.contains(kind))
            return name;
    return {};
}

class EditorRegistryTest : public HomeTest {
protected:
    FakeServices fakes;
    Services services = fakes.services();
};

// Every kind of the catalogue has exactly one editor, of its own class, that builds.
TEST_F(EditorRegistryTest, EveryKindOpensItsOwnEditor) {
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        int rows = 0;
        for (const EditorRow &row : kindEditors().rows()) {
            if (!row.kinds.contains(kind))
                continue;
            ++rows;
            // An editor serves the kinds of one group, whose texts it carries.
            EXPECT_TRUE(row.texts.contains(kind));
        }
        EXPECT_EQ(rows, 1);
        TaskValues basic = basicValues(kind, 1800000000.0);
        const std::unique_ptr<KindEditorFrame> editor =
            makeKindEditor({nullptr, 0, basic, 8, services});
        ASSERT_NE(editor, nullptr);
        if (const std::string expected = expectedEditor(kind); !expected.empty()) {
            EXPECT_EQ(editor->metaObject()->className(), expected);
        }
        EXPECT_EQ(editor->kind(), kind);
    }
}

TEST_F(EditorRegistryTest, ANumberThatIsNoKindHasNoEditor) {
    for (int kind : {INT_TASK_TYPE_COUNT, -1}) {
        EXPECT_EQ(kindEditors().rowOf(kind), nullptr) << kind;
        TaskValues other = basicValues(kind, 0);
        EXPECT_EQ(makeKindEditor({nullptr, 0, other, 8, services}), nullptr) << kind;
    }
}

} // namespace
