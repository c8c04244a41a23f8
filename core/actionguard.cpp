#include "core/actionguard.h"

#include "core/diag.h"

#include <new>
#include <system_error>

QString failureOf(const std::exception_ptr &caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("内存不足，操作未能完成");
    } catch (const std::system_error &e) {
        return QStringLiteral("系统资源不足，操作未能完成：%1")
            .arg(QString::fromLocal8Bit(e.what()));
    } catch (const std::exception &e) {
        return QStringLiteral("操作异常终止：%1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("操作异常终止");
    }
}

ActionResult guardedAction(const std::function<ActionResult()> &action) {
    try {
        return action();
    } catch (...) {
        const QString failure = failureOf(std::current_exception());
        // Writing this may fail too when memory is short; the caller still gets its failure.
        try {
            diag::write(QStringLiteral("action raised: ") + failure);
        } catch (...) {
        }
        return ActionResult::failure(failure);
    }
}
