#include "smtpsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

const char *serverScript = R"PY(
import asyncio, base64, ctypes, functools, json, logging, os, signal, ssl, sys, warnings
from email import policy
from email.parser import BytesParser
from aiosmtpd.smtp import SMTP, AuthResult

# Ends with the test that started it, even when the test dies.
ctypes.CDLL(None).prctl(1, signal.SIGKILL)
mode, cert, key, out = sys.argv[1:5]
# The plain server's warning about AUTH without TLS is the point of that server.
warnings.simplefilter("ignore")
logging.disable(logging.WARNING)
transcript = open(os.path.join(out, "transcript.log"), "a", buffering=1)

class Recording(SMTP):
    pass

def recorded(verb):
    base = getattr(SMTP, "smtp_" + verb)
    @functools.wraps(base)
    async def wrapped(self, arg):
        transcript.write(verb + "\n")
        return await base(self, arg)
    return wrapped

for verb in ["HELO", "EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "NOOP", "QUIT",
             "RSET", "HELP", "VRFY"]:
    setattr(Recording, "smtp_" + verb, recorded(verb))

def authenticate(server, session, envelope, mechanism, data):
    ok = data.login == b"sender@example.com" and data.password == b"right-code"
    return AuthResult(success=ok, handled=False)

class Keeper:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        msg = BytesParser(policy=policy.default).parsebytes(raw)
        names = []
        for part in msg.walk():
            names += [k.lower() for k in part.keys()]
        body = msg.get_body(("plain",))
        info = {
            "mail_from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "headers": {k.lower(): str(v) for k, v in msg.items()},
            "header_names": names,
            "content_type": msg.get_content_type(),
            "body": body.get_content() if body is not None else None,
            "body_charset": body.get_content_charset() if body is not None else None,
            "attachments": [{"name": p.get_filename(), "type": p.get_content_type(),
                             "charset": p.get_content_charset(),
                             "bytes": base64.b64encode(p.get_payload(decode=True)).decode()}
                            for p in msg.iter_attachments()],
            "raw": base64.b64encode(raw).decode(),
        }
        Keeper.count += 1
        path = os.path.join(out, "mail-%d.json" % Keeper.count)
        with open(path + ".part", "w") as f:
            json.dump(info, f)
        os.rename(path + ".part", path)
        return "250 OK"

async def main():
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    common = dict(hostname="sandbox.test", authenticator=authenticate, auth_required=True)
    if mode == "implicit":
        make = lambda: Recording(Keeper(), auth_require_tls=False, **common)
    elif mode == "starttls":
        make = lambda: Recording(Keeper(), tls_context=ctx, require_starttls=True, **common)
    else:
        # Offers AUTH without TLS: a careless client would log in in clear.
        make = lambda: Recording(Keeper(), auth_require_tls=False, **common)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(make, "127.0.0.1", 0,
                                      ssl=ctx if mode == "implicit" else None)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()

asyncio.run(main())
)PY";

QString runOpenssl(const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(p.readAll());
    return QString();
}

} // namespace

TestCertificates::TestCertificates() {
    const QList<std::pair<QString, QString>> certs = {
        {"good", "IP:127.0.0.1"}, {"stranger", "IP:127.0.0.1"}, {"othername", "DNS:other.invalid"}};
    for (const auto &[name, san] : certs) {
        m_error =
            runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key(name), "-out", cert(name), "-days", "2", "-subj",
                        "/CN=" + name, "-addext", "subjectAltName=" + san});
        if (!m_error.isEmpty())
            return;
    }
    QFile bundle(trusted());
    if (!bundle.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bundle");
        return;
    }
    for (const QString &name : {QStringLiteral("good"), QStringLiteral("othername")}) {
        QFile c(cert(name));
        c.open(QIODevice::ReadOnly);
        bundle.write(c.readAll());
    }
}

QString TestCertificates::cert(const QString &name) const {
    return m_dir.filePath(name + ".crt");
}

QString TestCertificates::key(const QString &name) const {
    return m_dir.filePath(name + ".key");
}

QString TestCertificates::trusted() const {
    return m_dir.filePath(QStringLiteral("trusted.pem"));
}

QString SmtpSandbox::unavailable() {
    if (!QFileInfo(python).isExecutable())
        return python + QStringLiteral(" is missing");
    QProcess p;
    p.start(python, {"-c", "import aiosmtpd"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("python3-aiosmtpd is not installed");
    QProcess o;
    o.start(QStringLiteral("openssl"), {"version"});
    if (!o.waitForFinished(30000) || o.exitCode() != 0)
        return QStringLiteral("openssl is not installed");
    return QString();
}

SmtpSandbox::SmtpSandbox(Mode mode, const TestCertificates &certs, const QString &certName) {
    const QString script = m_dir.filePath(QStringLiteral("server.py"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(serverScript);
    f.close();
    const QString modeName = mode == Mode::ImplicitTls ? "implicit"
                             : mode == Mode::StartTls  ? "starttls"
                                                       : "plain";
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(python,
                    {script, modeName, certs.cert(certName), certs.key(certName), m_dir.path()});
    QByteArray line;
    while (!line.contains('\n') && m_server->waitForReadyRead(20000))
        line += m_server->readAllStandardOutput();
    if (line.startsWith("PORT "))
        m_port = line.mid(5).trimmed().toInt();
    else
        m_error = QStringLiteral("the SMTP sandbox did not start: ") + QString::fromUtf8(line);
}

SmtpSandbox::~SmtpSandbox() {
    if (m_server->state() != QProcess::NotRunning) {
        m_server->kill();
        m_server->waitForFinished(10000);
    }
}

QList<QJsonObject> SmtpSandbox::messages() const {
    QList<QJsonObject> out;
    for (int i = 1;; ++i) {
        QFile f(m_dir.filePath(QStringLiteral("mail-%1.json").arg(i)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        out.append(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

QStringList SmtpSandbox::transcript() const {
    QFile f(m_dir.filePath(QStringLiteral("transcript.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
