#pragma once
// A stand-in operator connection program for the tests: a shell script that answers as its "tapa"
// file says and then appends its one argument to "kutsut.txt" beside it:
//   tila   creates the status file (field 3 of the call) with its folders
//   ei     writes nothing (the test makes the status file itself, late, or never)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

class FakeApixConnection {
public:
    explicit FakeApixConnection(const QString &program) : m_program(program)
    {
        QDir().mkpath(QFileInfo(program).absolutePath());
        QFile script(program);
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write("#!/bin/sh\n"
                     "d=$(dirname \"$0\")\n"
                     "tila=$(printf '%s' \"$1\" | cut -d';' -f3)\n"
                     "if [ \"$(cat \"$d/tapa\")\" = tila ]; then mkdir -p \"$(dirname \"$tila\")\"; : > \"$tila\"; fi\n"
                     // The call is recorded last, so that a test that has seen it knows the program is done.
                     "printf '%s\\n' \"$1\" >> \"$d/kutsut.txt\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        answer("tila");
    }

    QString program() const { return m_program; }

    void answer(const char *how) const
    {
        QFile f(folder() + QStringLiteral("tapa"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(how);
    }

    // The calls received so far, one a line.
    QStringList calls() const
    {
        QFile f(folder() + QStringLiteral("kutsut.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString folder() const { return QFileInfo(m_program).absolutePath() + u'/'; }

    QString m_program;
};
