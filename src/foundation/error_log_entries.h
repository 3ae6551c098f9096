#pragma once
// The error log "virhelog.txt" as its viewer reads it. An entry begins at a line that holds
// " - virheraportti" and runs to the line before the next one; entries are numbered 1, 2, ... from
// the start of the file, so the highest number is the newest. Lines end at CR LF or CR.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace VareZevYht2 {

// The data root's error log, the file the error reporter appends to.
QString virhelokinPolku();

class Virheloki {
public:
    // The file read once (VbError 53 when it is missing).
    static Virheloki lue(const QString &polku);
    static Virheloki tekstista(const QByteArray &sisalto);

    const QByteArray &sisalto() const { return m_sisalto; }
    int merkintoja() const { return int(m_alut.size()); }
    // Entry m's lines, its header line first; none for a number without an entry.
    QStringList rivit(int m) const;
    // Entry m's lines, each after CR LF (so the text begins with an empty line); "" without an entry.
    QString teksti(int m) const;
    // One line of entry m: the date of its "Tulostettu: " line, the error's description and its
    // "(virhe " line, and its "Kutsurivi ", "Moduulista " and "Rutiinista " lines, blank-separated.
    QString yhteenveto(int m) const;

private:
    QByteArray m_sisalto;
    QStringList m_rivit;
    QList<qsizetype> m_alut;  // index of each entry's header line
};

}  // namespace VareZevYht2
