#include "platform/mailmime.h"

#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace mailmime {

namespace {

// Encoded words stay within a folded line of 76 characters.
constexpr int wordBytes = 45;
// RFC 2231 continuation segments.
constexpr int segmentChars = 60;

bool plainAscii(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The UTF-8 bytes cut at character bounds into pieces of at most wordBytes.
QList<QByteArray> utf8Pieces(const QString &text) {
    QList<QByteArray> pieces;
    QByteArray current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            n = 2;
        const QByteArray one = text.mid(i, n).toUtf8();
        i += n - 1;
        if (!current.isEmpty() && current.size() + one.size() > wordBytes) {
            pieces.append(current);
            current.clear();
        }
        current += one;
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}

bool attrChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArray("!#$&+-.^_`|~").contains(c);
}

QByteArray joinAddresses(const QStringList &list) {
    QList<QByteArray> out;
    for (const QString &a : list)
        out.append(asciiAddress(a));
    return out.join(", ");
}

} // namespace

bool hasLineBreak(const QString &value) {
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

QByteArray encodeHeaderText(const QString &text) {
    if (plainAscii(text) && text.size() < 900)
        return text.toLatin1();
    QList<QByteArray> words;
    for (const QByteArray &piece : utf8Pieces(text))
        words.append("=?UTF-8?B?" + piece.toBase64() + "?=");
    return words.join("\r\n ");
}

QByteArray attachmentDisposition(const QString &name) {
    const QByteArray head = "Content-Disposition: attachment";
    if (plainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')) &&
        name.size() <= segmentChars)
        return head + "; filename=\"" + name.toLatin1() + '"';
    QByteArray encoded;
    QList<QByteArray> segments;
    for (const char c : name.toUtf8()) {
        QByteArray one = attrChar(c) ? QByteArray(1, c) : "%" + QByteArray(1, c).toHex().toUpper();
        if (encoded.size() + one.size() > segmentChars) {
            segments.append(encoded);
            encoded.clear();
        }
        encoded += one;
    }
    segments.append(encoded);
    QByteArray line = head;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        line += ";\r\n filename*" + QByteArray::number(i) + "*=";
        if (i == 0)
            line += "UTF-8''";
        line += segments.at(i);
    }
    return line;
}

QByteArray asciiAddress(const QString &address) {
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return address.toUtf8();
    const QByteArray domain = QUrl::toAce(address.mid(at + 1));
    if (domain.isEmpty())
        return address.toUtf8();
    return address.left(at).toUtf8() + '@' + domain;
}

QList<QByteArray> headerLines(const MailMessage &message, QString *error) {
    QStringList values = {message.from, message.subject};
    values += message.to;
    values += message.cc;
    values += message.bcc;
    for (const MailAttachment &a : message.attachments)
        values.append(a.name);
    for (const QString &v : values)
        if (hasLineBreak(v)) {
            if (error)
                *error = QStringLiteral("邮件的主题、地址或附件名不能包含换行符");
            return {};
        }
    QList<QByteArray> lines;
    lines.append("From: " + asciiAddress(message.from));
    lines.append("To: " + joinAddresses(message.to));
    if (!message.cc.isEmpty())
        lines.append("Cc: " + joinAddresses(message.cc));
    lines.append("Subject: " + encodeHeaderText(message.subject));
    const QDateTime date = message.date.isValid() ? message.date : QDateTime::currentDateTime();
    lines.append("Date: " + date.toString(Qt::RFC2822Date).toLatin1());
    const QByteArray from = asciiAddress(message.from);
    lines.append("Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) +
                 from.mid(from.lastIndexOf('@')) + '>');
    return lines;
}

} // namespace mailmime
