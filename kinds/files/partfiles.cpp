#include "kinds/files/partfiles.h"

#include "platform/filesystemops.h"

#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace partfiles {
namespace {

const std::string PART_MARK = ".vellorin-part-";

const std::string &ownStamp() {
    static const std::string stamp = fsops::processStamp();
    return stamp;
}

// The maker's stamp (process id and start) of a part name, empty for any other name. Older
// parts carry the id and a clock reading instead, which matches no running process either.
std::string makerOf(const fs::path &entry) {
    const std::string name = entry.filename().string();
    if (name.size() < 2 || name.front() != '.')
        return {};
    const std::size_t mark = name.rfind(PART_MARK);
    if (mark == std::string::npos || mark < 2)
        return {};
    static const QRegularExpression tail(QStringLiteral("^(\\d+-\\d+)(-\\d+){1,2}$"));
    const QRegularExpressionMatch m =
        tail.match(QString::fromStdString(name.substr(mark + PART_MARK.size())));
    return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

} // namespace

fs::path partName(const fs::path &target) {
    static std::atomic<std::uint64_t> serial{0};
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path name = target.filename();
    name += PART_MARK;
    name += ownStamp() + "-" + std::to_string(clock) + "-" + std::to_string(++serial);
    return target.parent_path() / (fs::path(".") += name);
}

void removePart(const fs::path &part) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(part, ec))) {
        fs::permissions(part, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::recursive_directory_iterator it(part, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(part, ec);
}

void sweepLeftParts(const fs::path &folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string maker = makerOf(it->path());
        // This process's own parts belong to runs still copying.
        if (maker.empty() || maker == ownStamp() || fsops::processStampRuns(maker))
            continue;
        removePart(it->path());
    }
}

} // namespace partfiles
