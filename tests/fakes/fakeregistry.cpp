#include "fakes/fakeregistry.h"

QString FakeRegistry::path(RegRoot root, const QString &key) {
    return QString::number(static_cast<int>(root)) + QLatin1Char(':') + key.toLower();
}

void FakeRegistry::addKey(RegRoot root, const QString &key) {
    QMutexLocker lock(&m_mutex);
    m_keys.insert(path(root, key));
}

void FakeRegistry::setValue(RegRoot root, const QString &key, const QString &name,
                            const QVariant &data) {
    QMutexLocker lock(&m_mutex);
    m_keys.insert(path(root, key));
    m_values[path(root, key)][name.toLower()] = {data, RegType::String};
}

std::optional<FakeRegistry::Value> FakeRegistry::value(RegRoot root, const QString &key,
                                                       const QString &name) const {
    QMutexLocker lock(&m_mutex);
    const auto values = m_values.value(path(root, key));
    if (!values.contains(name.toLower()))
        return std::nullopt;
    return values.value(name.toLower());
}

void FakeRegistry::denyWrites(RegRoot root, const QString &error) {
    QMutexLocker lock(&m_mutex);
    m_writeDenied.insert(root, error);
}

void FakeRegistry::denyReads(RegRoot root, const QString &error) {
    QMutexLocker lock(&m_mutex);
    m_readDenied.insert(root, error);
}

std::optional<QVariant> FakeRegistry::read(RegRoot root, const QString &key, const QString &name,
                                           QString *error) {
    QMutexLocker lock(&m_mutex);
    if (m_readDenied.contains(root)) {
        if (error)
            *error = m_readDenied.value(root);
        return std::nullopt;
    }
    const auto values = m_values.value(path(root, key));
    if (!values.contains(name.toLower()))
        return std::nullopt;
    return values.value(name.toLower()).data;
}

bool FakeRegistry::write(RegRoot root, const QString &key, const QString &name,
                         const QVariant &data, RegType type, QString *error) {
    QMutexLocker lock(&m_mutex);
    QString failure = m_writeDenied.value(root);
    if (failure.isEmpty() && !m_keys.contains(path(root, key)))
        failure = QStringLiteral("系统找不到指定的文件。");
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    m_values[path(root, key)][name.toLower()] = {data, type};
    return true;
}

bool FakeRegistry::remove(RegRoot root, const QString &key, const QString &name, QString *error) {
    QMutexLocker lock(&m_mutex);
    if (m_writeDenied.contains(root)) {
        if (error)
            *error = m_writeDenied.value(root);
        return false;
    }
    m_values[path(root, key)].remove(name.toLower());
    return true;
}
