#include "app/taskeditoropener.h"

#include "editor/createtask.h"

decltype(WindowOpeners::taskEditor) taskEditorOpener(const Services &services) {
    return [&services](QWidget *owner, qint64 parentId, qint64 taskId, int tipTime) {
        taskeditor::createTask editor(owner, services, parentId, taskId, tipTime);
        editor.show();
        return TaskEditResult{editor.isOK(), editor.isSuccess(), editor.taskName()};
    };
}
