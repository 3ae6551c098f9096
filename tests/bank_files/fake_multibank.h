#pragma once
// A stand-in multibank program for the tests: a shell script in a folder of its own that appends its
// one argument to "kutsut.txt" beside it and then answers as its "tapa" file says:
//   nouto    writes the fetch target (field 6 of the call) with the bytes of "sisalto", then the marker
//   tyhja    writes an empty target and the marker
//   tila     writes the send status file (field 6)
//   ei       writes nothing (the wait runs out)
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

class FakeMultibank {
public:
    // The program in `folder` (created); it answers "nouto" with an empty "sisalto" until told otherwise.
    explicit FakeMultibank(const QString &folder) : m_folder(QDir::cleanPath(folder) + u'/')
    {
        QDir().mkpath(m_folder);
        QFile script(program());
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write("#!/bin/sh\n"
                     "d=$(dirname \"$0\")\n"
                     "printf '%s\\n' \"$1\" >> \"$d/kutsut.txt\"\n"
                     "kohde=$(printf '%s' \"$1\" | cut -d';' -f6)\n"
                     "case \"$(cat \"$d/tapa\")\" in\n"
                     "  nouto) mkdir -p \"$(dirname \"$kohde\")\"; cat \"$d/sisalto\" > \"$kohde\"; : > \"$kohde.valmis\" ;;\n"
                     "  tyhja) mkdir -p \"$(dirname \"$kohde\")\"; : > \"$kohde\"; : > \"$kohde.valmis\" ;;\n"
                     "  tila) : > \"$kohde\" ;;\n"
                     "esac\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        answer("nouto", {});
    }

    QString folder() const { return m_folder; }
    QString program() const { return m_folder + QStringLiteral("monipankki"); }

    void answer(const char *how, const QByteArray &content = {})
    {
        write(QStringLiteral("tapa"), how);
        write(QStringLiteral("sisalto"), content);
    }

    // The calls received so far, one a line.
    QStringList calls() const
    {
        QFile f(m_folder + QStringLiteral("kutsut.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(m_folder + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    QString m_folder;
};
