#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

struct KindRow {
    int kind;
    const char *longName;
    const char *shortName;
    const char *icon;
    int rank;
    const char *note;
    const char *group;
};

// The kind table as the program documents it, misspellings included.
const KindRow KINDS[] = {
    {0, "禁用网卡", "禁用网卡", "48_netd.ico", 1, "可禁用指定网络链接，实现断网效果", "network"},
    {1, "启用网卡", "启用网卡", "48_nete.ico", 2, "可恢复网络链接，恢复上网功能", "network"},
    {2, "电脑禁音", "静音", "48_mute.ico", 3, "将电脑静音", "power"},
    {3, "恢复声音", "恢复声音", "48_voice.ico", 4, "恢复电脑声音", "power"},
    {4, "设置音量", "音量", "48_volume.ico", 5, "改变电脑音量，可分别左、右声道调整", "values"},
    {5, "启用屏保", "屏保", "48_screen.ico", 9, "立即启动屏幕保护程序（需系统启用屏保）", "power"},
    {6, "关闭显示器", "关闭显示器", "48_close.ico", 12, "显示器熄屏，可用键盘唤醒（可能需要密码）",
     "power"},
    {7, "锁定系统", "锁定系统", "48_lock.ico", 13, "显示登录界面（锁屏），需要密码", "power"},
    {8, "注销系统", "注销", "48_logout.ico", 14, "强制结束当前工作，系统退出到登录界面", "power"},
    {9, "重启电脑", "重启", "48_restart.ico", 17, "强制重新启动电脑", "power"},
    {10, "强制关机", "关机", "48_off.ico", 18, "强制关机", "power"},
    {11, "按下键盘按键", "键盘按键", "48_key.ico", 34, "模拟键盘操作，支持组合按键叠加", "keys"},
    {12, "播放蜂鸣声", "蜂鸣声", "48_beep.ico", 0, "使电脑发出蜂鸣声（可定义频率和时长）",
     "values"},
    {13, "打开文件", "打开文件", "48_open.ico", 19, "调用默认程序打开指定文件", "open"},
    {14, "打开链接", "打开链接", "48_link.ico", 21, "调用系统默认浏览器打开链接", "values"},
    {15, "定时打开、终止程序", "定时开-关程序", "48_apply.ico", 27,
     "运行指定程序，并在指定时间后强制关闭", "open"},
    {16, "定时打开、终止文件", "定时开-关文件", "48_opent.ico", 28,
     "调用默认程序打开文件，并在指定时间后强制关闭", "open"},
    {17, "结束进程(名称)", "结束进程(名称)", "48_process.ico", 29,
     "按进程名结束进程（显示当前进程供选择），名称匹配的进程均会被强制关闭，可多选", "process"},
    {18, "结束进程(PID)", "结束进程(PID)", "48_process.ico", 30,
     "按进程PID结束进程（显示当前进程供选择），精准强制关闭指定的进程，可多选", "process"},
    {19, "结束含子进程(名称)", "结束含子进程(名称)", "48_process.ico", 31,
     "按进程名结束进程，同时强制关闭其调用的子进程，可多选", "process"},
    {20, "结束含子进程(PID)", "结束含子进程(PID)", "48_process.ico", 32,
     "按进程PID结束进程，同时强制关闭其调用的子进程，可多选", "process"},
    {21, "复制文本内容", "复制文本", "48_copy.ico", 37,
     "复制指定文本，可配合键盘操作将文本粘贴到指定处", "values"},
    {22, "复制文本文件内容", "复制文本文件", "48_copyf.ico", 38, "将指定文本文件内容复制到剪切板中",
     "open"},
    {23, "从文件复制图片", "复制图片文件", "48_copyp.ico", 39, "将指定图片复制到剪切板中", "open"},
    {24, "批量运行命令", "批量命令", "48_command.ico", 23, "可批量运行命令行指令，附带常用命令",
     "values"},
    {25, "复制文件/目录", "文件复制", "48_copyfile.ico", 40,
     "可复制多个文件/目录到指定位置，可分别指定不同的目标位置", "files"},
    {26, "文件/目录更名", "文件更名", "48_rename.ico", 41, "可修改多个文件/目录的名称", "files"},
    {27, "移动文件/目录", "文件移动", "48_move.ico", 42,
     "可复移动多个文件/目录到指定位置，可分别指定不同的目标位置", "files"},
    {28, "删除文件/目录", "文件删除", "48_delete.ico", 43,
     "可删除多个文件/目录，文件允许在不同位置", "files"},
    {29, "提示信息[确定]", "确定信息", "48_message.ico", 44, "普通的确定消息框，仅有【确定】按钮",
     "message"},
    {30, "提示信息[确定+取消]", "确定信息", "48_message.ico", 45,
     "普通的确定消息框，带【确定】、【取消】按钮，可做分支开关任务", "message"},
    {31, "提示信息[是+否+取消]", "判断信息", "48_message.ico", 46,
     "询问消息框，带【是】、【否】、【取消】按钮，可做分支开关任务", "message"},
    {32, "判断回答[是+否]", "判断回答", "48_message.ico", 47,
     "询问消息框，带【是】、【否】按钮，可做分支开关任务", "message"},
    {33, "输入回答", "输入回答", "48_message.ico", 48,
     "回答消息框，需要输入正确答案才可算【确定】回答，【取消】按钮可做放弃选择", "message"},
    {34, "选择回答", "选择回答", "48_message.ico", 49,
     "回答消息框，需要选择正确答案才可算【确定】回答，【取消】按钮可做放弃选择", "message"},
    {35, "选择流程", "流程选择", "48_message.ico", 50,
     "选择消息框，仅有【选择】按钮，可做分支任务的开关，需要子任务挂接选择", "message"},
    {36, "鼠标移动及按键", "鼠标动作", "48_mouse.ico", 35, "可模拟鼠标移动、按键动作、滚轮滚动。",
     "mouse"},
    {37, "待机模式", "待机", "48_standby.ico", 15,
     "将系统强制进入待机模式，即只给内存供电，其他设备处于停止工作状态", "power"},
    {38, "休眠模式", "休眠", "48_sleep.ico", 16, "将系统强制进入休眠模式，需要系统开启休眠功能",
     "power"},
    {39, "笔记本屏幕亮度", "屏幕亮度", "48_brightness.ico", 11,
     "调节笔记本、平板屏幕亮度，台式电脑可能不支持", "values"},
    {40, "进程窗口状态调整", "窗口状态", "48_status.ico", 24,
     "改变指定进程的窗口状态，有最小化、最大化、普通尺寸、显示、隐藏、激活等", "procwindow"},
    {41, "进程窗口透明度", "窗口透明度", "48_trans.ico", 25,
     "改变指定进程的窗口的透明度，调节范围：0-255，设为0时表示完全透明", "procwindow"},
    {42, "进程窗口移动", "窗口移动", "48_resize.ico", 26, "改变指定进程的窗口的位置和尺寸",
     "procwindow"},
    {43, "清空回收站", "清空回收站", "48_emptybin.ico", 10, "清空指定驱动器的回收站，可多选",
     "recyclebin"},
    {44, "打印文档", "打印文档", "48_print.ico", 20,
     "打印系统支持的文档内容，一般为 Word、Excel、PDF以及图片等文档", "open"},
    {45, "禁用话简", "禁用话简", "48_mpdisable.ico", 6, "禁用系统的话筒", "power"},
    {46, "恢复话简", "恢复话简", "48_mpenable.ico", 7, "恢复系统的话筒", "power"},
    {47, "文本播放语音", "播放语音", "48_speak.ico", 8,
     "使用系统自带的 SAPI 功能模拟人声（女性）播放文本内容", "speech"},
    {48, "屏幕截图", "屏幕截图", "48_shot.ico", 36,
     "可全屏或指定区域载图保存到指定位置，也可以复制到剪切板内", "screenshot"},
    {49, "系统服务设置", "服务设置", "48_service.ico", 33,
     "对指定的系统服务进行启动、暂住、停止、重启、继续等操作", "service"},
    {50, "发送邮件", "发送邮件", "48_mail.ico", 22,
     "收送电子邮件，支持多人发送、抄送、密首富，支持附件", "mail"},
};

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(KindCatalogue, EveryKindMatchesItsTableRow) {
    // The table holds the kinds from 0 on; a kind added after them is checked by its own family.
    ASSERT_LE(std::size(KINDS), size_t(INT_TASK_TYPE_COUNT));
    for (size_t i = 0; i < std::size(KINDS); ++i)
        ASSERT_EQ(KINDS[i].kind, int(i));
    ASSERT_EQ(STRS_TASK_TYPE.size(), INT_TASK_TYPE_COUNT);
    ASSERT_EQ(STRS_TASK_NAME.size(), INT_TASK_TYPE_COUNT);
    ASSERT_EQ(STRS_TYPE_ICONS.size(), INT_TASK_TYPE_COUNT);
    ASSERT_EQ(STRS_TASK_TYPE_NOTE.size(), INT_TASK_TYPE_COUNT);
    for (const KindRow &row : KINDS) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(STRS_TASK_TYPE.at(row.kind), text(row.longName));
        EXPECT_EQ(STRS_TASK_NAME.at(row.kind), text(row.shortName));
        EXPECT_EQ(STRS_TYPE_ICONS.at(row.kind), text(row.icon));
        EXPECT_EQ(INTS_TASK_TYPE_SORT[row.kind], row.rank);
        EXPECT_EQ(STRS_TASK_TYPE_NOTE.at(row.kind), text(row.note));
        EXPECT_EQ(kindLongName(row.kind), text(row.longName));
        EXPECT_EQ(kindShortName(row.kind), text(row.shortName));
        EXPECT_EQ(kindIconFile(row.kind), text(row.icon));
        EXPECT_EQ(kindNote(row.kind), text(row.note));
        EXPECT_EQ(kindGroup(row.kind), row.group);
    }
}

// A group lists exactly the kinds whose rows name it, in kind order.
TEST(KindCatalogue, GroupListsItsKindsInKindOrder) {
    std::map<std::string, QList<int>> expected;
    for (const KindRow &row : KINDS)
        expected[row.group].append(row.kind);
    EXPECT_EQ(expected.size(), size_t(15));
    for (const auto &[group, members] : expected)
        EXPECT_EQ(kindsOfGroup(group), members) << group;
    EXPECT_TRUE(kindsOfGroup("").isEmpty());
    EXPECT_TRUE(kindsOfGroup("frame").isEmpty());
}

TEST(KindCatalogue, DisplayOrderRunsFromBeepToBranchChoice) {
    const QList<int> expected = {12, 0,  1,  2,  3,  4,  45, 46, 47, 5,  43, 39, 6,
                                 7,  8,  37, 38, 9,  10, 13, 44, 14, 50, 24, 40, 41,
                                 42, 15, 16, 17, 18, 19, 20, 49, 11, 36, 48, 21, 22,
                                 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    // The kinds of the table in display order; a kind added after them may stand anywhere.
    QList<int> shown;
    for (int kind : kindsInDisplayOrder())
        if (kind < int(std::size(KINDS)))
            shown.append(kind);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(kindShortName(shown.front()), QStringLiteral("蜂鸣声"));
    EXPECT_EQ(kindShortName(shown.back()), QStringLiteral("流程选择"));
}

TEST(KindCatalogue, GroupsEndAtTheirBoundaries) {
    struct Case {
        int kind;
        bool message, process, fileOperation, processWindow;
        int sort;
    };
    const Case cases[] = {
        {16, false, false, false, false, -1}, {17, false, true, false, false, -1},
        {20, false, true, false, false, -1},  {21, false, false, false, false, -1},
        {24, false, false, false, false, -1}, {25, false, false, true, false, -1},
        {28, false, false, true, false, -1},  {29, true, false, false, false, 0},
        {32, true, false, false, false, 3},   {35, true, false, false, false, 6},
        {36, false, false, false, false, -1}, {39, false, false, false, false, -1},
        {40, false, false, false, true, -1},  {42, false, false, false, true, -1},
        {43, false, false, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(isMessageKind(c.kind), c.message);
        EXPECT_EQ(isProcessKind(c.kind), c.process);
        EXPECT_EQ(isFileOperationKind(c.kind), c.fileOperation);
        EXPECT_EQ(isProcessWindowKind(c.kind), c.processWindow);
        EXPECT_EQ(messageSort(c.kind), c.sort);
    }
}

TEST(KindCatalogue, NumberThatIsNoKindGivesNothing) {
    for (int kind : {-1, INT_TASK_TYPE_COUNT, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(isValidKind(kind));
        EXPECT_FALSE(isMessageKind(kind));
        EXPECT_TRUE(kindLongName(kind).isEmpty());
        EXPECT_TRUE(kindShortName(kind).isEmpty());
        EXPECT_TRUE(kindIconFile(kind).isEmpty());
        EXPECT_TRUE(kindNote(kind).isEmpty());
        EXPECT_TRUE(kindGroup(kind).empty());
    }
}

TEST(KindCatalogue, ImageListNamesEveryKindIconAndEachFileOnce) {
    const QStringList files = allImageFiles();
    EXPECT_EQ(std::set<QString>(files.begin(), files.end()).size(), size_t(files.size()));
    for (const QString &icon : STRS_TYPE_ICONS)
        EXPECT_TRUE(files.contains(icon)) << icon.toStdString();
    // Kinds 17-20 and 29-35 share one icon each; the list holds each icon once.
    for (int kind = 18; kind <= 20; ++kind)
        EXPECT_EQ(kindIconFile(kind), kindIconFile(17));
    for (int kind = 30; kind <= 35; ++kind)
        EXPECT_EQ(kindIconFile(kind), kindIconFile(29));
    const std::set<QString> icons(STRS_TYPE_ICONS.begin(), STRS_TYPE_ICONS.end());
    EXPECT_EQ(files.size(), qsizetype(icons.size()) + STRS_PROGRAM_IMAGES.size());
}
