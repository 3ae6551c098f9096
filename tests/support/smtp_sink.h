/*
 * Takes mail over a loopback socket and lets a test read back what was sent. The constructor opens
 * the listener and starts a thread, which handles clients one after another; a session collects an
 * envelope and its data, and stores the message under the mutex unless a refusal is pending. The
 * test's thread reads copies through messages(). Parsing happens later, on demand: header()
 * decodes one header, parts() uses it to find the boundary, and text() and the attachment readers
 * search what parts() returns.
 */
#pragma once
// A local SMTP sink for the tests: listens on a free port of 127.0.0.1, in a thread of its own,
// speaks enough SMTP for one client at a time (no TLS, no login) and keeps every message it took:
// the envelope's sender and recipients (blind copies too) and the raw message. It can refuse the
// messages to an address, so that a test sees a failure. Nothing leaves the machine.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class SmtpSink {
public:
    struct Message {
        QString from;
        QStringList recipients;
        QByteArray data;  // the message as sent, dot-stuffing undone

        // A header's value, encoded words decoded ("=?UTF-8?B?...?=").
        QString header(const QByteArray &name) const;
        // The parts of a multipart message: its headers and its decoded content.
        struct Part {
            QByteArray headers;
            QByteArray content;
        };
        QList<Part> parts() const;
        QString text() const;          // the first text/plain part, as UTF-8
        QByteArray attachment() const;  // the first part with a file name
        QString attachmentName() const;
    };

    SmtpSink()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname() reads back below.
        // Listening starts before the constructor returns, so a client can connect even if the
        // thread has not reached accept() yet.
        a.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listener, 8);
        socklen_t len = sizeof a;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // On Linux the shutdown wakes the thread out of accept(), whose failure ends serve(); the join
    // keeps the members alive until the thread is done.
    ~SmtpSink()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    int port() const { return m_port; }
    // The next `times` messages to the address are refused after their data.
    void refuse(const QString &address, int times)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Replaces a count that is still pending instead of adding to it. The address must match
        // the recipient's spelling exactly, case included.
        m_refusals[address] = times;
    }
    QList<Message> messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

private:
    void serve()
    {
        while (!m_stop) {
            const int c = ::accept(m_listener, nullptr, nullptr);
            if (c < 0)
                return;
            session(c);
            ::close(c);
        }
    }
    static void reply(int c, const char *text) { (void)!::write(c, text, strlen(text)); }
    // One line without its CR LF; false when the client went away.
    bool readLine(int c, QByteArray &buffer, QByteArray &line)
    {
        // One read may bring half a line or several, so what follows the CR LF stays in the buffer
        // for the next call; session() passes the same buffer for commands and message data.
        for (;;) {
            const int end = int(buffer.indexOf("\r\n"));
            if (end >= 0) {
                line = buffer.left(end);
                buffer.remove(0, end + 2);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(c, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffer.append(chunk, n);
        }
    }
    void session(int c)
    {
        reply(c, "220 sink ESMTP\r\n");
        QByteArray buffer, line;
        Message current;
        while (readLine(c, buffer, line)) {
            const QByteArray command = line.left(4).toUpper();
            if (command == "EHLO" || command == "HELO") {
                reply(c, "250 sink\r\n");
            } else if (command == "MAIL") {
                // A new MAIL drops the previous envelope, so recipients do not carry over to the
                // next message on the same connection.
                current = Message();
                current.from = address(line);
                reply(c, "250 OK\r\n");
            } else if (command == "RCPT") {
                current.recipients << address(line);
                reply(c, "250 OK\r\n");
            } else if (command == "DATA") {
                reply(c, "354 go on\r\n");
                QByteArray data;
                // A lone dot ends the data. Clients double a leading dot, so "..x" is stored as
                // ".x"; the CR LF that readLine() removed is put back.
                while (readLine(c, buffer, line) && line != ".")
                    data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                current.data = data;
                bool refused = false;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    // One recipient with refusals left refuses the message for all of them. The
                    // loop runs on, so each such recipient uses up one: a count of 2 refuses two
                    // messages and lets the third through.
                    for (const QString &r : current.recipients)
                        if (m_refusals.value(r) > 0) {
                            --m_refusals[r];
                            refused = true;
                        }
                    if (!refused)
                        m_messages << current;
                }
                // The message is stored before the reply, so once a client has its 250 the test
                // finds the message in messages().
                reply(c, refused ? "554 refused\r\n" : "250 taken\r\n");
            } else if (command == "QUIT") {
                reply(c, "221 bye\r\n");
                return;
            } else {
                reply(c, "250 OK\r\n");
            }
        }
    }
    static QString address(const QByteArray &line)
    {
        // "MAIL FROM:<a> SIZE=9" gives "a"; the empty sender "<>" gives an empty string.
        const int a = int(line.indexOf('<')), b = int(line.indexOf('>'));
        return a >= 0 && b > a ? QString::fromUtf8(line.mid(a + 1, b - a - 1)) : QString();
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    QMap<QString, int> m_refusals;
    // Guards m_refusals and m_messages, which the test's thread and the serving thread share;
    // m_port is set before the thread starts and needs no lock.
    mutable std::mutex m_mutex;
    QList<Message> m_messages;
    std::thread m_thread;
};

inline QByteArray smtpSinkDecodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        // A "=" at the end of a line is a soft break and vanishes with its CR LF. Otherwise two
        // hex digits follow it: "a=3Db" becomes "a=b".
        if (in[i] == '=' && i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
            i += 2;
        } else if (in[i] == '=' && i + 2 < in.size()) {
            out += char(QByteArray::fromHex(in.mid(i + 1, 2)).at(0));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

inline QString smtpSinkDecodeWords(const QByteArray &value)
{
    QString out;
    QByteArray v = value;
    // White space between two encoded words is not part of the text, so words split by folding are
    // joined first.
    v.replace("?=\r\n =?", "?==?");
    int i = 0;
    while (i < v.size()) {
        const int start = int(v.indexOf("=?UTF-8?B?", i));
        if (start < 0) {
            out += QString::fromUtf8(v.mid(i));
            break;
        }
        out += QString::fromUtf8(v.mid(i, start - i));
        const int end = int(v.indexOf("?=", start + 10));
        out += QString::fromUtf8(QByteArray::fromBase64(v.mid(start + 10, end - start - 10)));
        i = end + 2;
    }
    return out;
}

inline QString SmtpSink::Message::header(const QByteArray &name) const
{
    const int end = int(data.indexOf("\r\n\r\n"));
    const QList<QByteArray> lines = data.left(end).split('\n');
    QByteArray value;
    bool in = false;
    for (QByteArray l : lines) {
        l.chop(l.endsWith('\r') ? 1 : 0);
        if (in && (l.startsWith(' ') || l.startsWith('\t'))) {
            // The line break is kept because smtpSinkDecodeWords() looks for it between encoded
            // words.
            value += "\r\n" + l;
            continue;
        }
        in = false;
        // The colon keeps a name from matching a longer one that starts alike. If a header is
        // repeated, the last one counts.
        if (l.toLower().startsWith(name.toLower() + ":")) {
            value = l.mid(name.size() + 1).trimmed();
            in = true;
        }
    }
    return smtpSinkDecodeWords(value);
}

inline QList<SmtpSink::Message::Part> SmtpSink::Message::parts() const
{
    const QString type = header("Content-Type");
    const int b = int(type.indexOf(QStringLiteral("boundary=")));
    if (b < 0)
        return {};
    QByteArray boundary = type.mid(b + 9).toUtf8();
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    QList<Part> result;
    QByteArray body = data.mid(data.indexOf("\r\n\r\n") + 4);
    const QByteArray marker = "--" + boundary;
    int pos = int(body.indexOf(marker));
    while (pos >= 0) {
        const int startOfPart = int(body.indexOf("\r\n", pos)) + 2;
        // Two more dashes after the marker close the multipart body.
        if (body.mid(pos + marker.size(), 2) == "--")
            break;
        const int next = int(body.indexOf(marker, startOfPart));
        // The CR LF before the next marker belongs to that marker, hence the 2 taken off the
        // length.
        QByteArray raw = body.mid(startOfPart, next - startOfPart - 2);
        const int split = int(raw.indexOf("\r\n\r\n"));
        Part p{raw.left(split), raw.mid(split + 4)};
        // Lower-cased for the comparison only: the part keeps its headers as sent, since
        // attachmentName() reads the file name from them.
        const QByteArray h = p.headers.toLower();
        if (h.contains("content-transfer-encoding: base64"))
            p.content = QByteArray::fromBase64(p.content);
        else if (h.contains("content-transfer-encoding: quoted-printable"))
            p.content = smtpSinkDecodeQuotedPrintable(p.content);
        result << p;
        pos = next;
    }
    return result;
}

inline QString SmtpSink::Message::text() const
{
    // A message without a boundary has no parts, so a plain single-body mail gives an empty text
    // here.
    for (const Part &p : parts())
        if (p.headers.toLower().contains("text/plain"))
            return QString::fromUtf8(p.content);
    return {};
}

inline QByteArray SmtpSink::Message::attachment() const
{
    for (const Part &p : parts())
        if (p.headers.contains("filename="))
            return p.content;
    return {};
}

inline QString SmtpSink::Message::attachmentName() const
{
    for (const Part &p : parts()) {
        const int f = int(p.headers.indexOf("filename=\""));
        if (f >= 0)
            return QString::fromUtf8(p.headers.mid(f + 10, p.headers.indexOf('"', f + 10) - f - 10));
    }
    return {};
}

}  // namespace testsupport
