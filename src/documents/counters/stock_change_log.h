#pragma once
// The stock-change log "vamuutos.log" beside the product register: a database with the one table
// Varastonmuutokset, held open while a company is open; every append goes through its recordset.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace Varastonmuutosloki {

inline platform::dao::Database gLokiKanta;
inline platform::dao::Recordset gLoki;

// The log's folder: that of the product register (basic setting TUOTTEET) when its path names a
// folder, otherwise the company folder; ends in "/".
QString vml_Kansio();

// Closes the log (errors ignored) and opens it again, creating the database and its table when
// the file is missing. Errors are reported through the error reporter.
void vml_AlustaVarastonmuutosloki();

// Closes the log; errors ignored.
void vml_Sulje();

// The log file's path; the log is created with its table when it is missing.
QString vml_Polku();

// Appends one row inside the caller's write transaction on `db`, which has the log attached
// (vml_Polku) or is the log itself: ID = the largest ID + 1 read under that lock (1 for the first
// row); Ohjelma, Leimapäiväys and Leimakellonaika are filled here. Errors reach the caller, whose
// transaction then writes nothing.
void vml_KirjaaTapahtuma(platform::dao::Database &db, const QString &tuotenumero, const QString &nimike,
                         double ennen, double muutos, double jalkeen, const QString &numero,
                         const QString &paivays, const QString &tyovaihe, const QString &aliohjelma);

// Appends rows as vml_KirjaaTapahtuma does, for many rows within one write transaction on `db`:
// the log's identity and largest ID are read at the first row, each row after it takes the next
// ID. The first append holds the log's write lock to the end of the transaction, so no other
// workstation appends in between. Use one only within the transaction it first appended in.
// `kerralla`: the rows are kept and written, in the order they came, by kirjoita, which the
// caller runs before the end of that transaction.
class Kirjaus {
public:
    explicit Kirjaus(platform::dao::Database &db, bool kerralla = false) : m_db(db), m_kerralla(kerralla) {}
    void kirjaa(const QString &tuotenumero, const QString &nimike, double ennen, double muutos, double jalkeen,
                const QString &numero, const QString &paivays, const QString &tyovaihe, const QString &aliohjelma);
    void kirjoita();

private:
    platform::dao::Database &m_db;
    const bool m_kerralla;
    QString m_lisays;  // the INSERT statement, made at the first row
    QList<QVariantList> m_odottavat;
    qint64 m_seuraava = 0;  // 0: not read yet
    qint64 m_leimanSekunti = 0;
    QString m_leimapaiva, m_leimaaika;  // of that second, local time
};

}  // namespace Varastonmuutosloki
