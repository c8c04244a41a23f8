#include "kinds/files/filesactions.h"

#include "core/helpers.h"
#include "kinds/files/deletionguard.h"
#include "kinds/files/partfiles.h"
#include "platform/filesystemops.h"
#include "platform/linkopener.h"
#include "platform/services.h"

#include <QDir>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString &text) {
    fs::path p = toFsPath(text);
    // "dir/" names the folder itself.
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
        p = p.parent_path();
    return p;
}

QString toText(const fs::path &p) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(p.wstring()));
#else
    return QString::fromStdString(p.string());
#endif
}

// What went wrong and where.
struct Fault {
    std::error_code ec;
    fs::path where;
    QString why; // a text of ours, instead of the system's
};

QString describe(const Fault &f) {
    const QString reason = f.why.isEmpty() ? QString::fromLocal8Bit(f.ec.message().c_str()) : f.why;
    return QStringLiteral("%1：%2").arg(reason, toText(f.where));
}

bool fail(Fault &f, std::error_code ec, const fs::path &where, const QString &why = QString()) {
    f = {ec, where, why};
    return false;
}

bool existsEntry(const fs::path &p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// True when inner is outer or lies inside it.
bool within(const fs::path &inner, const fs::path &outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec)
        return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec)
        return false;
    return pathWithin(a, b);
}

// Entries and bytes of a tree, to tell a complete copy from a partial one.
struct Tally {
    std::uintmax_t entries = 0;
    std::uintmax_t bytes = 0;
    bool operator==(const Tally &) const = default;
};

bool tally(const fs::path &root, Tally &t, Fault &f) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(root, ec);
    if (ec)
        return fail(f, ec, root);
    ++t.entries;
    if (fs::is_regular_file(st)) {
        t.bytes += fs::file_size(root, ec);
        return ec ? fail(f, ec, root) : true;
    }
    if (!fs::is_directory(st))
        return true;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (!tally(it->path(), t, f))
            return false;
    return ec ? fail(f, ec, root) : true;
}

bool syncIfAsked(const fs::path &p, bool sync, Fault &f) {
    std::error_code ec;
    if (sync && !fsops::syncToDisk(p, ec))
        return fail(f, ec, p);
    return true;
}

// Copies a file with its permission bits to a path that does not exist yet.
bool copyOneFile(const fs::path &from, const fs::path &to, bool sync, Fault &f) {
    std::error_code ec;
    if (!fs::copy_file(from, to, fs::copy_options::none, ec))
        return fail(f, ec ? ec : std::make_error_code(std::errc::io_error), to);
    return syncIfAsked(to, sync, f);
}

// Copies a tree to a path that does not exist yet. Folders take their permission bits last, so
// that a read-only folder can still be filled.
bool copyTree(const fs::path &from, const fs::path &to, bool sync, Fault &f) {
    std::error_code ec;
    if (!fs::create_directory(to, ec))
        return fail(f, ec ? ec : std::make_error_code(std::errc::file_exists), to);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path source = it->path();
        const fs::path dest = to / source.filename();
        const fs::file_status st = it->symlink_status(ec);
        if (ec)
            return fail(f, ec, source);
        bool ok = true;
        if (fs::is_directory(st)) {
            ok = copyTree(source, dest, sync, f);
        } else if (fs::is_regular_file(st)) {
            ok = copyOneFile(source, dest, sync, f);
        } else if (fs::is_symlink(st)) {
            // A link stays a link: following it could copy what lies outside the tree.
            fs::copy_symlink(source, dest, ec);
            ok = !ec || fail(f, ec, dest);
        } else {
            ok = fail(f, std::make_error_code(std::errc::not_supported), source,
                      QStringLiteral("不支持复制此类文件"));
        }
        if (!ok)
            return false;
    }
    if (ec)
        return fail(f, ec, from);
    const fs::perms bits = fs::status(from, ec).permissions();
    if (ec)
        return fail(f, ec, from);
    fs::permissions(to, bits, ec);
    if (ec)
        return fail(f, ec, to);
    return syncIfAsked(to, sync, f);
}

// A full disk shows through the copy as a short write, an input/output error on the part.
bool targetDiskFull(const fs::path &source, const fs::path &target, std::error_code ec) {
    if (ec == std::errc::no_space_on_device)
        return true;
    if (ec != std::errc::io_error)
        return false;
    std::error_code sec;
    const fs::space_info space = fs::space(target.parent_path(), sec);
    Tally need;
    Fault ignored;
    return !sec && tally(source, need, ignored) && space.available < need.bytes;
}

fs::path realPath(const fs::path &p) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(p, ec);
    return ec ? p : real;
}

// The copy of source, file or tree, under a part name beside target; renamed onto target once
// complete. A file replaces a file at target; a tree never replaces anything.
bool copyIntoPlace(const fs::path &source, const fs::path &target, bool isFolder, bool verify,
                   Fault &f) {
    // Parts that copies killed on the way left behind here are no one's any more.
    partfiles::sweepLeftParts(target.parent_path());
    const fs::path part = partfiles::partName(target);
    bool ok = isFolder ? copyTree(source, part, verify, f) : copyOneFile(source, part, verify, f);
    if (ok && verify) {
        Tally want, got;
        ok = tally(source, want, f) && tally(part, got, f);
        if (ok && !(want == got))
            ok = fail(f, std::make_error_code(std::errc::io_error), part,
                      QStringLiteral("复制不完整"));
    }
    if (ok) {
        std::error_code ec;
        if (isFolder)
            fsops::renameNoReplace(part, target, ec);
        else
            fs::rename(part, target, ec);
        if (ec)
            ok = fail(f, ec, target);
    }
    // The new entry itself, before its original goes.
    if (ok && verify)
        ok = syncIfAsked(target.parent_path(), true, f);
    if (!ok) {
        if (targetDiskFull(source, target, f.ec))
            f = {std::make_error_code(std::errc::no_space_on_device), realPath(target),
                 QStringLiteral("目标磁盘已满")};
        partfiles::removePart(part); // gone already when only the last step failed
    }
    return ok;
}

// One line per failing pair, joined.
class Lines {
public:
    void add(const QString &line) { m_lines.append(line); }
    ActionResult result() const {
        return m_lines.isEmpty() ? ActionResult::success()
                                 : ActionResult::failure(m_lines.join(QLatin1Char('\n')));
    }

private:
    QStringList m_lines;
};

template <class Step>
ActionResult eachPair(const QStringList &sources, const QStringList &targets, Step step) {
    Lines lines;
    for (qsizetype i = 0; i < sources.size(); ++i)
        step(sources.at(i), i < targets.size() ? targets.at(i) : QString(), lines);
    return lines.result();
}

// A target that is empty or relative would land wherever the program happens to run.
bool noTarget(const fs::path &target, Fault &f) {
    if (target.empty())
        return !fail(f, std::make_error_code(std::errc::invalid_argument), target,
                     QStringLiteral("目标位置为空"));
    if (!target.is_absolute())
        return !fail(f, std::make_error_code(std::errc::invalid_argument), target,
                     QStringLiteral("目标位置不是完整路径"));
    return false;
}

bool copyFile(const fs::path &src, const fs::path &target, Fault &f) {
    if (noTarget(target, f))
        return false;
    std::error_code ec;
    fs::path dest = target;
    if (fs::is_directory(target, ec))
        dest = target / src.filename();
    if (fs::is_directory(dest, ec))
        return fail(f, std::make_error_code(std::errc::is_a_directory), dest);
    if (fs::equivalent(src, dest, ec))
        return fail(f, std::make_error_code(std::errc::file_exists), dest,
                    QStringLiteral("源文件与目标文件相同"));
    return copyIntoPlace(src, dest, false, false, f);
}

bool copyFolder(const fs::path &src, const fs::path &target, Fault &f) {
    if (noTarget(target, f))
        return false;
    const fs::path dest = target / src.filename();
    if (existsEntry(dest))
        return fail(f, std::make_error_code(std::errc::file_exists), dest);
    if (within(dest, src))
        return fail(f, std::make_error_code(std::errc::invalid_argument), dest,
                    QStringLiteral("不能复制到目录自身之内"));
    return copyIntoPlace(src, dest, true, false, f);
}

bool moveOne(const fs::path &src, const fs::path &target, Fault &f) {
    if (noTarget(target, f))
        return false;
    std::error_code ec;
    const bool folder = fs::is_directory(fs::symlink_status(src, ec));
    fs::path dest = target / src.filename();
    // A folder of that name receives the source, but nothing inside it is replaced.
    const bool nested = fs::is_directory(dest, ec);
    if (nested)
        dest /= src.filename();
    const fs::file_status there = fs::symlink_status(dest, ec);
    if (fs::exists(there) && (nested || folder || fs::is_directory(there)))
        return fail(f, std::make_error_code(std::errc::file_exists), dest);
    if (folder && within(dest, src))
        return fail(f, std::make_error_code(std::errc::invalid_argument), dest,
                    QStringLiteral("不能移动到目录自身之内"));
    if (folder)
        fsops::renameNoReplace(src, dest, ec);
    else
        fs::rename(src, dest, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return fail(f, ec, dest);
    // Another file system: the source stays until its complete copy is in place.
    if (!copyIntoPlace(src, dest, folder, true, f))
        return false;
    fs::remove_all(src, ec);
    if (ec)
        return fail(f, ec, src, QStringLiteral("已复制到目标，但无法删除源"));
    return true;
}

// Why a new name is refused, or empty.
QString refusedName(const QString &name) {
    if (name.isEmpty())
        return QStringLiteral("新名称为空");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("新名称无效");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("新名称不能包含路径分隔符");
    return QString();
}

} // namespace

ActionResult copyFiles(const QStringList &srcPaths, const QStringList &dstPaths) {
    return eachPair(srcPaths, dstPaths, [](const QString &s, const QString &t, Lines &lines) {
        const fs::path src = toPath(s);
        std::error_code ec;
        const fs::file_status st = fs::status(src, ec);
        if (!fs::exists(st)) {
            lines.add(QStringLiteral("【复制文件】文件不存在：%1").arg(s));
            return;
        }
        Fault f;
        if (fs::is_regular_file(st)) {
            if (!copyFile(src, toPath(t), f))
                lines.add(QStringLiteral("【复制文件:%1").arg(describe(f)));
        } else if (fs::is_directory(st)) {
            if (!copyFolder(src, toPath(t), f))
                lines.add(QStringLiteral("【复制目录:%1").arg(describe(f)));
        }
    });
}

ActionResult moveFiles(const QStringList &srcPaths, const QStringList &dstPaths) {
    return eachPair(srcPaths, dstPaths, [](const QString &s, const QString &t, Lines &lines) {
        const fs::path src = toPath(s);
        if (!existsEntry(src)) {
            lines.add(QStringLiteral("【移动文件】文件不存在：%1").arg(s));
            return;
        }
        Fault f;
        if (!moveOne(src, toPath(t), f))
            lines.add(QStringLiteral("【移动文件】:%1").arg(describe(f)));
    });
}

ActionResult renameFiles(const QStringList &srcPaths, const QStringList &dstNames) {
    return eachPair(srcPaths, dstNames, [](const QString &s, const QString &name, Lines &lines) {
        const fs::path src = toPath(s);
        if (!existsEntry(src)) {
            lines.add(QStringLiteral("【文件更名】文件不存在：%1").arg(s));
            return;
        }
        Fault f;
        const QString refused = refusedName(name);
        if (!refused.isEmpty()) {
            fail(f, std::make_error_code(std::errc::invalid_argument), src, refused);
        } else {
            std::error_code ec;
            const fs::path dest = src.parent_path() / toPath(name);
            if (fsops::renameNoReplace(src, dest, ec))
                return;
            fail(f, ec, dest);
        }
        lines.add(QStringLiteral("【文件更名】:%1").arg(describe(f)));
    });
}

ActionResult deleteFiles(const QStringList &paths) {
    Lines lines;
    for (const QString &s : paths) {
        const fs::path p = toPath(s);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        const QString refused = refusedDeletion(s);
        if (!refused.isEmpty()) {
            lines.add(QStringLiteral("【删除文件】%1：%2").arg(refused, s));
        } else if (!fs::exists(st)) {
            lines.add(QStringLiteral("【删除文件】文件不存在：%1").arg(s));
        } else if (fs::is_directory(st)) {
            fs::remove_all(p, ec);
            if (ec)
                lines.add(QStringLiteral("【删除目录】:%1").arg(describe({ec, p, {}})));
        } else if (!fs::remove(p, ec) || ec) {
            lines.add(QStringLiteral("【删除文件:%1").arg(describe({ec, p, {}})));
        }
    }
    return lines.result();
}

QString openFolderToLook(const Services &services, const QString &folder) {
    std::error_code ec;
    if (!fs::is_directory(toPath(folder), ec))
        return QString();
    return services.linkOpener->openLink(folder);
}
