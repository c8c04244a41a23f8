#include "kinds/screenshot/screenshotactions.h"

#include "platform/screengrabber.h"
#include "platform/services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

const QString LABEL = QStringLiteral("屏幕截图");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity NAME_CASE = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity NAME_CASE = Qt::CaseSensitive;
#endif

QString failure(const QString &why) {
    return QStringLiteral("【%1】%2").arg(LABEL, why);
}

bool knownFormat(const QString &fileName) {
    static const QStringList formats = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("png"), QStringLiteral("gif"),
                                        QStringLiteral("bmp")};
    return formats.contains(QFileInfo(fileName).suffix().toLower());
}

// What is known of the numbers of one pattern in one folder: the numbers taken when the folder
// was read, from the next one on, and the number to try next. A shot costs no read of the
// folder, only the stat of the file made last: when that is gone (the shots were cleared, the
// folder made anew) the folder is read again, so freed numbers come back.
struct Numbering {
    std::vector<qint64> taken; // sorted
    std::size_t index = 0;     // taken[index] is the first not below next
    qint64 next = 1;
    QString last;
    quint64 used = 0;

    qint64 candidate() {
        while (index < taken.size() && taken[index] < next)
            ++index;
        while (index < taken.size() && taken[index] == next) {
            ++next;
            ++index;
        }
        return next;
    }
};

constexpr qsizetype MAX_PATTERNS = 64;

std::mutex g_numbersMutex;
QHash<QString, Numbering> g_numbers;
quint64 g_uses = 0;

// The number n of a name prefix + n + suffix, as QString::number writes it; 0 for other names.
qint64 numberIn(const QString &name, const QString &prefix, const QString &suffix) {
    const qsizetype digits = name.size() - prefix.size() - suffix.size();
    if (digits <= 0 || digits > 18 || !name.startsWith(prefix, NAME_CASE) ||
        !name.endsWith(suffix, NAME_CASE))
        return 0;
    const QStringView middle = QStringView(name).mid(prefix.size(), digits);
    if (middle.front() == QLatin1Char('0'))
        return 0;
    qint64 n = 0;
    for (const QChar c : middle) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

Numbering readFolder(const QString &folder, const QString &prefix, const QString &suffix) {
    Numbering numbering;
    QDirIterator it(folder,
                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        if (const qint64 n = numberIn(it.nextFileInfo().fileName(), prefix, suffix))
            numbering.taken.push_back(n);
    }
    std::sort(numbering.taken.begin(), numbering.taken.end());
    return numbering;
}

Numbering &numberingOf(const QString &folder, const QString &prefix, const QString &suffix) {
    QString key = QDir(folder).absolutePath() + QLatin1Char('/') + prefix + QLatin1Char('#') +
                  suffix + QLatin1Char('#') + QString::number(prefix.size());
    if (NAME_CASE == Qt::CaseInsensitive)
        key = key.toLower();
    auto it = g_numbers.find(key);
    if (it == g_numbers.end() || (!it->last.isEmpty() && !QFileInfo::exists(it->last))) {
        if (it == g_numbers.end() && g_numbers.size() >= MAX_PATTERNS) {
            const auto oldest = std::min_element(
                g_numbers.begin(), g_numbers.end(),
                [](const Numbering &a, const Numbering &b) { return a.used < b.used; });
            g_numbers.erase(oldest);
        }
        it = g_numbers.insert(key, readFolder(folder, prefix, suffix));
    }
    it->used = ++g_uses;
    return *it;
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
    // Creating the file exclusively is the reservation: a name another shot or program took in
    // the meantime just moves this one on to the next number.
    const std::lock_guard lock(g_numbersMutex);
    Numbering &numbering = numberingOf(folder, prefix, suffix);
    for (;;) {
        const qint64 n = numbering.candidate();
        const QString candidate = QDir(folder).filePath(prefix + QString::number(n) + suffix);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            numbering.next = n + 1;
            numbering.last = candidate;
            return candidate;
        }
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            *error = failure(QStringLiteral("无法在保存位置创建文件：%1（%2）")
                                 .arg(QDir::toNativeSeparators(candidate), file.errorString()));
            return QString();
        }
        numbering.next = n + 1;
    }
}

void releaseShotFile(const QString &reserved) {
    QFile::remove(reserved);
    const std::lock_guard lock(g_numbersMutex);
    for (Numbering &numbering : g_numbers) {
        if (numbering.last != reserved)
            continue;
        // The number is free again and the next shot takes it; the folder need not be read.
        numbering.next = std::max<qint64>(1, numbering.next - 1);
        numbering.index = 0;
        numbering.last.clear();
    }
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
        releaseShotFile(request.path);
    return ActionResult::errorOrSuccess(error);
}
