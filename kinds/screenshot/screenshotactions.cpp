#include "kinds/screenshot/screenshotactions.h"

#include "platform/screengrabber.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString LABEL = QStringLiteral("屏幕截图");
constexpr int MAX_NUMBER = 1000000;

QString failure(const QString &why) {
    return QStringLiteral("【%1】%2").arg(LABEL, why);
}

bool knownFormat(const QString &fileName) {
    static const QStringList formats = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("png"), QStringLiteral("gif"),
                                        QStringLiteral("bmp")};
    return formats.contains(QFileInfo(fileName).suffix().toLower());
}

} // namespace

QString reserveShotFile(const QString &path, QString *error) {
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString folder = info.path();
    const QString name = info.fileName();
    QString prefix;
    QString suffix;
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        prefix = name.left(hash);
        const qsizetype second = name.indexOf(QLatin1Char('#'), hash + 1);
        suffix = second < 0 ? name.mid(hash + 1) : name.mid(hash + 1, second - hash - 1);
    } else {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        prefix = dot < 0 ? name : name.left(dot);
        suffix = dot < 0 ? QString() : name.mid(dot);
    }
    if (!QFileInfo(folder).isDir()) {
        *error =
            failure(QStringLiteral("保存位置不存在：%1").arg(QDir::toNativeSeparators(folder)));
        return QString();
    }
    if (!knownFormat(suffix)) {
        *error = failure(QStringLiteral("不支持的图片格式：%1").arg(suffix));
        return QString();
    }
    // Creating the file exclusively is the reservation: a name another shot took in the
    // meantime just moves this one on to the next number.
    for (int n = 1; n <= MAX_NUMBER; ++n) {
        const QString candidate = QDir(folder).filePath(prefix + QString::number(n) + suffix);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        if (!QFileInfo::exists(candidate)) {
            *error = failure(QStringLiteral("无法在保存位置创建文件：%1（%2）")
                                 .arg(QDir::toNativeSeparators(candidate), file.errorString()));
            return QString();
        }
    }
    *error = failure(QStringLiteral("保存位置的截图编号已用尽：%1").arg(folder));
    return QString();
}

ActionResult screenshotImage(const Services &services, int mode, const QString &path, int x, int y,
                             int width, int height) {
    if (mode < 0 || mode > static_cast<int>(ShotArea::ActiveWindow))
        return ActionResult::failure(failure(QStringLiteral("无效的截图模式：%1").arg(mode)));
    ShotRequest request;
    request.area = static_cast<ShotArea>(mode);
    if (request.area == ShotArea::Region && width > 0 && height > 0)
        request.region = QRect(x, y, width, height);
    if (!path.isEmpty()) {
        QString error;
        request.path = reserveShotFile(path, &error);
        if (request.path.isEmpty())
            return ActionResult::failure(error);
    }
    const QString error = services.screenshots->shoot(request, services.host);
    if (!error.isEmpty() && !request.path.isEmpty())
        QFile::remove(request.path);
    return ActionResult::errorOrSuccess(error);
}
