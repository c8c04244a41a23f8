#pragma once

#include "dialogs/logmanagerstore.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <atomic>
#include <memory>

class QLineEdit;
class QThread;
class QTextEdit;
class QToolButton;
class QTreeWidget;

// The log manager: both logs of logs.db a page at a time, newest first, with refreshing, paging,
// deleting the focused row and clearing a whole log. Built hidden; both tables are filled once
// the positions of the logs are known, which a long log has made on a thread of its own while the
// status line tells how far it got.
class logManager : public QDialog {
public:
    explicit logManager(QWidget *mainWindow, int tipTime = 8);
    ~logManager() override;

    // The logs' positions are made and the tables filled.
    bool isReady() const { return m_ready; }

    enum class Button { Refresh, Delete, Clean, PageUp, PageDown };

    QTreeWidget *table(LogTable which) const { return panel(which).tree; }
    QLineEdit *pageEntry(LogTable which) const { return panel(which).page; }
    QToolButton *button(LogTable which, Button b) const;
    QTextEdit *statusLine() const { return ctrl_status; }

    // The log row id a table row stands for.
    static qint64 rowId(const QTreeWidget *tree, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Panel {
        LogTable which = LogTable::Run;
        QString word; // "执行" or "错误", as the texts name the log
        QTreeWidget *tree = nullptr;
        QLineEdit *page = nullptr;
        QToolButton *refresh = nullptr;
        QToolButton *remove = nullptr;
        QToolButton *clean = nullptr;
        QToolButton *pageUp = nullptr;
        QToolButton *pageDown = nullptr;
    };

    QWidget *buildPanel(Panel &p, const QString &title, const QStringList &headings,
                        const QList<int> &widths, bool growing);
    QToolButton *pictureButton(const QString &image, const QString &fallback, const QString &tip);
    const Panel &panel(LogTable which) const { return which == LogTable::Run ? m_run : m_err; }
    Panel &panel(LogTable which) { return which == LogTable::Run ? m_run : m_err; }

    // The page in the entry; a text that is no whole number reads as 1 and is written back.
    qint64 readPage(Panel &p);
    void refresh(Panel &p, bool append = false);
    void pageUp(Panel &p);
    void pageDown(Panel &p);
    void jumpToPage(Panel &p);
    void deleteRow(Panel &p);
    void cleanLog(Panel &p);
    void report(const QString &text, bool blink = false, bool append = false);
    void startPositions();
    void positionsMade(bool ok);
    // While the positions are made, says so and is true.
    bool stillPreparing();
    LogPositions &positions(const Panel &p) const {
        return *m_positions[p.which == LogTable::Run ? 0 : 1];
    }

    int m_tipTime;
    QList<QPixmap> imgTaskIcons;
    Panel m_run;
    Panel m_err;
    QTextEdit *ctrl_status = nullptr;
    std::shared_ptr<LogPositions> m_positions[2];
    QThread *m_builder = nullptr;
    std::atomic<bool> m_cancel{false};
    bool m_ready = false;
};

// Opens the log manager over the main window and returns when it has been closed.
void openLogManager(QWidget *owner, int tipTime);
