#include "kinds/frame/pathrow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString programsFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("应用程序 (*.exe)");
#else
    // A program has no suffix here: what the dialog shows is narrowed to executable files.
    return QStringLiteral("应用程序 (*)");
#endif
}

void showExecutables(QFileDialog &dialog) {
#ifndef Q_OS_WIN
    // Only Qt's own dialog honours the executable filter.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    dialog.setDirectory(QStringLiteral("/usr/bin"));
#else
    Q_UNUSED(dialog);
#endif
}

PathChooser standardPathChooser() {
    return [](QWidget *parent, const PathQuestion &q) {
        if (q.sort == PathQuestion::Sort::Folder)
            return QFileDialog::getExistingDirectory(parent, q.title, q.start);
        QFileDialog dialog(parent, q.title, q.start, q.filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (q.sort == PathQuestion::Sort::Program)
            showExecutables(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

PathRow::PathRow(const QString &label, Field field, PathQuestion question, PathChooser chooser,
                 QWidget *parent)
    : QWidget(parent), m_question(std::move(question)), m_chooser(std::move(chooser)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty())
        row->addWidget(new QLabel(label, this));
    if (field == Field::Line) {
        m_line = new QLineEdit(this);
        row->addWidget(m_line, 1);
    } else if (field == Field::Combo) {
        m_combo = new QComboBox(this);
        m_combo->setEditable(true);
        row->addWidget(m_combo, 1);
    }
    m_browse = new QPushButton(QStringLiteral("浏览"), this);
    row->addWidget(m_browse);
    connect(m_browse, &QPushButton::clicked, this, &PathRow::browse);
}

QWidget *PathRow::field() const {
    if (m_line)
        return m_line;
    return m_combo;
}

QString PathRow::path() const {
    if (m_line)
        return m_line->text();
    if (m_combo)
        return m_combo->currentText();
    return m_path;
}

void PathRow::setPath(const QString &path) {
    if (m_line)
        m_line->setText(path);
    else if (m_combo)
        m_combo->setEditText(path);
    else
        m_path = path;
}

void PathRow::setInputEnabled(bool enabled) {
    if (QWidget *f = field())
        f->setEnabled(enabled);
    m_browse->setEnabled(enabled);
}

void PathRow::browse() {
    PathQuestion question = m_question;
    if (m_start)
        question.start = m_start();
    const QString picked = m_chooser ? m_chooser(window(), question) : QString();
    emit dialogClosed();
    if (picked.isEmpty())
        return;
    setPath(m_native ? QDir::toNativeSeparators(picked) : picked);
    emit chosen(path());
}
