#pragma once

#include "core/clock.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <optional>

class QComboBox;
class QPushButton;
class QTableWidget;
class QToolButton;

// A borderless month calendar that returns one date. The week starts on Sunday. A click on a
// day highlights it, a click on the highlight clears it; "确 定" returns the highlighted day of
// the shown month as "%Y-%m-%d" (nothing when none is highlighted), "取 消" nothing.
class Calendar : public QDialog {
public:
    // Year, month or day 0 mean today's. The position code places the window's bottom-left
    // ("ur"), top-left ("lr"), bottom-right ("ul") or top-right ("ll") corner at the point;
    // without a point it is centred on the screen.
    explicit Calendar(std::optional<QPoint> point = std::nullopt, const QString &code = QString(),
                      int year = 0, int month = 0, int day = 0, const Clock &clock = systemClock(),
                      QWidget *owner = nullptr);

    std::optional<QString> selection() const { return m_selection; }

    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    std::optional<int> highlightedDay() const { return m_highlight; }
    // The grid cell of a day of the shown month (row 1 to 6, column 0 to 6).
    std::optional<std::pair<int, int>> cellOf(int day) const;

    QTableWidget *grid() const { return m_grid; }
    QComboBox *yearBox() const { return m_yearBox; }
    QComboBox *monthBox() const { return m_monthBox; }
    QToolButton *nextButton() const { return m_next; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void showMonth(int year, int month);
    void previousMonth();
    void nextMonth();
    void clickCell(int row, int column);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawGrid();
    void setHighlight(std::optional<int> day);
    void syncBoxes();
    void yearChosen();
    void place(std::optional<QPoint> point, const QString &code);

    int m_startYear;
    int m_startMonth;
    int m_startDay;
    int m_year;
    int m_month;
    std::optional<int> m_highlight;
    std::optional<QString> m_selection;
    QTableWidget *m_grid;
    QComboBox *m_yearBox;
    QComboBox *m_monthBox;
    QToolButton *m_prev;
    QToolButton *m_next;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
