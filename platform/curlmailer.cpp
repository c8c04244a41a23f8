#include "platform/curlmailer.h"

#include "platform/mailmime.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

// libcurl and the TLS, Kerberos and LDAP libraries it brings are loaded on the first mail, not
// at every start of the program.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_mime_init) mime_init = nullptr;
    decltype(&::curl_mime_free) mime_free = nullptr;
    decltype(&::curl_mime_addpart) mime_addpart = nullptr;
    decltype(&::curl_mime_data) mime_data = nullptr;
    decltype(&::curl_mime_type) mime_type = nullptr;
    decltype(&::curl_mime_encoder) mime_encoder = nullptr;
    decltype(&::curl_mime_headers) mime_headers = nullptr;
};

#ifdef _WIN32
const CurlApi *curlApi(QString *) {
    static const CurlApi api{&::curl_global_init,  &::curl_easy_init,      &::curl_easy_cleanup,
                             &::curl_easy_setopt,  &::curl_easy_perform,   &::curl_easy_strerror,
                             &::curl_slist_append, &::curl_slist_free_all, &::curl_mime_init,
                             &::curl_mime_free,    &::curl_mime_addpart,   &::curl_mime_data,
                             &::curl_mime_type,    &::curl_mime_encoder,   &::curl_mime_headers};
    return &api;
}
#else
template <typename F> bool resolve(void *lib, const char *name, F *out) {
    *out = reinterpret_cast<F>(dlsym(lib, name));
    return *out != nullptr;
}

const CurlApi *loadCurl(QString *error) {
    void *lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    static CurlApi api;
    const bool ok = resolve(lib, "curl_global_init", &api.global_init) &&
                    resolve(lib, "curl_easy_init", &api.easy_init) &&
                    resolve(lib, "curl_easy_cleanup", &api.easy_cleanup) &&
                    resolve(lib, "curl_easy_setopt", &api.easy_setopt) &&
                    resolve(lib, "curl_easy_perform", &api.easy_perform) &&
                    resolve(lib, "curl_easy_strerror", &api.easy_strerror) &&
                    resolve(lib, "curl_slist_append", &api.slist_append) &&
                    resolve(lib, "curl_slist_free_all", &api.slist_free_all) &&
                    resolve(lib, "curl_mime_init", &api.mime_init) &&
                    resolve(lib, "curl_mime_free", &api.mime_free) &&
                    resolve(lib, "curl_mime_addpart", &api.mime_addpart) &&
                    resolve(lib, "curl_mime_data", &api.mime_data) &&
                    resolve(lib, "curl_mime_type", &api.mime_type) &&
                    resolve(lib, "curl_mime_encoder", &api.mime_encoder) &&
                    resolve(lib, "curl_mime_headers", &api.mime_headers);
    if (!ok) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    return &api;
}

// Null with the reason when libcurl cannot be loaded; loaded once and kept.
const CurlApi *curlApi(QString *error) {
    static QString failure;
    static const CurlApi *const api = loadCurl(&failure);
    if (!api && error)
        *error = failure;
    return api;
}
#endif

// Owns an easy handle and the lists and MIME tree it points to.
class Transfer {
public:
    Transfer() : api(curlApi(&loadError)) {
        if (!api)
            return;
        static std::once_flag once;
        std::call_once(once, [this] { api->global_init(CURL_GLOBAL_DEFAULT); });
        curl = api->easy_init();
    }
    ~Transfer() {
        if (mime)
            api->mime_free(mime);
        for (curl_slist *l : lists)
            api->slist_free_all(l);
        if (curl)
            api->easy_cleanup(curl);
    }
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    curl_slist *list(const QList<QByteArray> &items) {
        curl_slist *l = nullptr;
        for (const QByteArray &i : items)
            l = api->slist_append(l, i.constData());
        lists.append(l);
        return l;
    }

    QString loadError;
    const CurlApi *api = nullptr;
    CURL *curl = nullptr;
    curl_mime *mime = nullptr;
    QList<curl_slist *> lists;
    char error[CURL_ERROR_SIZE] = {};
};

size_t discard(char *, size_t size, size_t count, void *) {
    return size * count;
}

// The user's text for a failed transfer; curl's own detail where it helps.
QString failureText(const CurlApi &api, CURLcode code, const char *detail,
                    const SmtpAccount &account) {
    const QString where = QStringLiteral("%1:%2").arg(account.host).arg(account.port);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("无法解析SMTP服务器地址：%1").arg(account.host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("无法连接SMTP服务器：%1").arg(where);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("连接SMTP服务器超时：%1").arg(where);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("SMTP服务器不支持加密连接（STARTTLS），为保护授权码已拒绝登录");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("SMTP服务器的证书验证失败，已拒绝连接：%1")
            .arg(QString::fromUtf8(detail));
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("与SMTP服务器建立加密连接失败：%1").arg(QString::fromUtf8(detail));
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("SMTP登录失败，账号或授权码不正确");
    default:
        break;
    }
    const QString text = QString::fromUtf8(detail);
    return QStringLiteral("邮件发送失败：%1")
        .arg(text.isEmpty() ? QString::fromUtf8(api.easy_strerror(code)) : text);
}

} // namespace

CurlMailer::CurlMailer(const QString &caBundle, int connectTimeoutSeconds, int implicitTlsPort)
    : m_caBundle(caBundle), m_timeout(connectTimeoutSeconds), m_implicitTlsPort(implicitTlsPort) {}

QByteArray CurlMailer::serverUrl(const QString &host, int port, int implicitTlsPort) {
    static const QByteArray allowed = "abcdefghijklmnopqrstuvwxyz0123456789.-_";
    const QByteArray ace = QUrl::toAce(host);
    if (ace.isEmpty() || port <= 0 || port > 65535)
        return QByteArray();
    for (const char c : ace.toLower())
        if (!allowed.contains(c))
            return QByteArray();
    const QByteArray scheme = port == implicitTlsPort ? "smtps://" : "smtp://";
    return scheme + ace + ':' + QByteArray::number(port);
}

namespace {

// The connection, TLS and login settings shared by the check and the sending.
QString prepare(Transfer &t, const SmtpAccount &account, const QByteArray &url,
                const QString &caBundle, int timeout) {
    if (!t.api)
        return QStringLiteral("无法加载邮件发送组件 libcurl：%1").arg(t.loadError);
    if (!t.curl)
        return QStringLiteral("无法初始化邮件发送组件");
    if (url.isEmpty())
        return QStringLiteral("SMTP服务器格式不正确");
    const QByteArray user = account.user.toUtf8();
    const QByteArray code = account.code.toUtf8();
    CURL *c = t.curl;
    t.api->easy_setopt(c, CURLOPT_URL, url.constData());
    t.api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // TLS from the first byte on smtps; elsewhere STARTTLS is required before the login.
    t.api->easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    t.api->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    t.api->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.isEmpty())
        t.api->easy_setopt(c, CURLOPT_CAINFO, caBundle.toLocal8Bit().constData());
    t.api->easy_setopt(c, CURLOPT_USERNAME, user.constData());
    t.api->easy_setopt(c, CURLOPT_PASSWORD, code.constData());
    t.api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout));
    t.api->easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeout));
    t.api->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    t.api->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout));
    t.api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    t.api->easy_setopt(c, CURLOPT_ERRORBUFFER, t.error);
    t.api->easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    return QString();
}

QString perform(Transfer &t, const SmtpAccount &account) {
    const CURLcode code = t.api->easy_perform(t.curl);
    if (code == CURLE_OK)
        return QString();
    return failureText(*t.api, code, t.error, account);
}

} // namespace

QString CurlMailer::check(const SmtpAccount &account) {
    Transfer t;
    const QString failed =
        prepare(t, account, serverUrl(account.host, account.port, m_implicitTlsPort), m_caBundle,
                m_timeout);
    if (!failed.isEmpty())
        return failed;
    // NOOP after the login: every server knows it, and nothing is sent.
    t.api->easy_setopt(t.curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    return perform(t, account);
}

QString CurlMailer::send(const SmtpAccount &account, const MailMessage &message) {
    QString error;
    const QList<QByteArray> headers = mailmime::headerLines(message, &error);
    if (!error.isEmpty())
        return error;
    Transfer t;
    const QString failed =
        prepare(t, account, serverUrl(account.host, account.port, m_implicitTlsPort), m_caBundle,
                m_timeout);
    if (!failed.isEmpty())
        return failed;
    CURL *c = t.curl;
    const QByteArray from = '<' + mailmime::asciiAddress(message.from) + '>';
    t.api->easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    QList<QByteArray> recipients;
    for (const QStringList *list : {&message.to, &message.cc, &message.bcc})
        for (const QString &a : *list)
            recipients.append('<' + mailmime::asciiAddress(a) + '>');
    t.api->easy_setopt(c, CURLOPT_MAIL_RCPT, t.list(recipients));
    t.api->easy_setopt(c, CURLOPT_HTTPHEADER, t.list(headers));

    t.mime = t.api->mime_init(c);
    curl_mimepart *text = t.api->mime_addpart(t.mime);
    const QByteArray body = message.body.toUtf8();
    t.api->mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    bool ascii = true;
    for (const char ch : body)
        ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    t.api->mime_type(text, ascii ? "text/plain; charset=us-ascii" : "text/plain; charset=UTF-8");
    t.api->mime_encoder(text, ascii ? "quoted-printable" : "base64");
    for (const MailAttachment &a : message.attachments) {
        curl_mimepart *part = t.api->mime_addpart(t.mime);
        t.api->mime_data(part, a.bytes.constData(), static_cast<size_t>(a.bytes.size()));
        const QByteArray type = a.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                        : a.contentType.toLatin1();
        t.api->mime_type(part, type.constData());
        t.api->mime_encoder(part, "base64");
        curl_slist *partHeaders = nullptr;
        partHeaders =
            t.api->slist_append(partHeaders, mailmime::attachmentDisposition(a.name).constData());
        // The part owns its header list from here on.
        t.api->mime_headers(part, partHeaders, 1);
    }
    t.api->easy_setopt(c, CURLOPT_MIMEPOST, t.mime);
    return perform(t, account);
}
