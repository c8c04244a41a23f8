#pragma once

#include "core/messagerequest.h"
#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"
#include "kinds/message/messagebox.h"
#include "kinds/message/messagecontent.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

// The message kinds, one per sort of box.
const EditorTexts &messageTexts();

// The tip the status line shows for each sort.
extern const QStringList STRS_MESSAGE_SORT_TIPS;

// The editor of the message kinds: the box's title, sort, size, close time, answer and tries,
// the option list, the picture and the formatted message, with a preview that shows the very
// box the task will show.
class setupMessage : public KindEditorFrame {
    Q_OBJECT
public:
    // The pickers are asked already while a stored task is read (a missing picture).
    explicit setupMessage(const KindEditorContext &context,
                          MessagePickers pickers = MessagePickers::standard());
    ~setupMessage() override;

    // The sort chosen now (the kind minus 29).
    int sort() const;
    // The message as it would be stored.
    QString messageMarkup() const;
    QString picturePath() const { return ctrl_picturePath->path(); }

    void clearPicture();

    void addOption();
    void editOption();
    void deleteOption();
    void clearOptions();
    void moveOption(int step);
    void takeOptionAsAnswer();

    // Opens the box with the settings as they are; its result is not used.
    void preview();
    messageBox *previewBox() const { return m_preview.data(); }
    // The close time picker took back this many seconds.
    void takeCloseTime(qint64 seconds);

    QLineEdit *titleEntry() const { return ctrl_title; }
    QComboBox *sortBox() const { return ctrl_sort; }
    QSpinBox *widthBox() const { return ctrl_width; }
    QSpinBox *heightBox() const { return ctrl_height; }
    QSpinBox *closeTimeBox() const { return ctrl_closeTime; }
    QSpinBox *triesBox() const { return ctrl_tries; }
    QLineEdit *answerEntry() const { return ctrl_answer; }
    QListWidget *optionList() const { return ctrl_options; }
    QList<QPushButton *> optionButtons() const { return m_optionButtons; }
    QLabel *pictureLabel() const { return ctrl_picture; }
    QPushButton *previewButton() const { return ctrl_preview; }
    MessageContent *content() const { return ctrl_content; }
    QTextEdit *messageText() const { return ctrl_content->text(); }
    QComboBox *familyBox() const { return ctrl_content->familyBox(); }
    QComboBox *sizeBox() const { return ctrl_content->sizeBox(); }
    QStringList options() const;

protected:
    QString windowTitleText() const override;
    QString windowIconFile() const override;
    void buildSettings(QVBoxLayout *layout) override;
    void setDefaults() override;
    void loadStored(const TaskRow &row) override;
    bool validate() override;
    QStringList kindValues() override;
    QString autoSummary(int target) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildParameters();
    QWidget *buildPictureColumn();
    QPushButton *optionButton(const QString &image, const QString &tip);
    void changeSort(int sort);
    void showPicture(const QString &path);
    // The first failed check, in status-line form, or empty.
    QString invalidText() const;
    std::optional<QString> askOption(const QString &title, const QString &label,
                                     const QString &preset);
    MessageRequest request() const;

    MessagePickers m_pickers;
    QPointer<messageBox> m_preview;

    QLineEdit *ctrl_title = nullptr;
    QComboBox *ctrl_sort = nullptr;
    QSpinBox *ctrl_width = nullptr;
    QSpinBox *ctrl_height = nullptr;
    QSpinBox *ctrl_closeTime = nullptr;
    QSpinBox *ctrl_tries = nullptr;
    QLineEdit *ctrl_answer = nullptr;
    QListWidget *ctrl_options = nullptr;
    QList<QPushButton *> m_optionButtons;
    QLabel *ctrl_picture = nullptr;
    // The picture beside the message: its path, shown as the picture.
    PathRow *ctrl_picturePath = nullptr;
    QPushButton *ctrl_preview = nullptr;
    MessageContent *ctrl_content = nullptr;
};
