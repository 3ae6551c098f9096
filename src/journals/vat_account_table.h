#pragma once
// The billing journal's VAT-account table: table AlvTilit of "lspvkalv.oma" in the company folder,
// one row per VAT rate with its sales account ([Myyntitili AMN]) and VAT account ([AlvTili MA]).
// The journal's dialog edits a working copy "~lspkalv.tmp" in the user's private work folder, which
// its OK puts in place of the table's file whole.
#include <QList>
#include <QString>
#include <QVariant>

namespace platform::dao {
class Database;
}

namespace LsTulosta {

struct AlvTili {
    QVariant prosentti;  // Null for a row without a rate
    QString myyntitili;
    QString alvTili;

    // An empty or blank VAT account: the rate is booked gross on its sales account.
    bool onAlvTili() const { return !alvTili.trimmed().isEmpty(); }
};

// The rows of AlvTilit in table order, read once for a run.
class AlvTilitaulu {
public:
    static AlvTilitaulu lue(platform::dao::Database &db);

    const QList<AlvTili> &rivit() const { return m_rivit; }
    // The first row of the rate ("Prosentti = rate"); null when there is none.
    const AlvTili *kanta(double prosentti) const;
    // The row's own account when it has one, else the sales account of its rate (empty when the
    // rate has no row).
    QString Rivitili(const QString &riviTili, double prosentti) const;
    // The VAT account of the first row whose sales account is `myyntitili`; empty for an empty
    // sales account or when no row has it.
    QString RivitiliALV(const QString &myyntitili) const;

    void lisaa(const AlvTili &rivi) { m_rivit.append(rivi); }

private:
    QList<AlvTili> m_rivit;
};

// "lspvkalv.oma" of the company folder and the dialog's working copy of it.
QString alvTilienPolku();
QString alvTilienTyokopio();

// Makes "lspvkalv.oma" with its table AlvTilit (Prosentti DOUBLE, [Myyntitili AMN] TEXT(255),
// [AlvTili MA] TEXT(255)) when the file or the table is missing. Errors reach the caller.
void alustaAlvTilit();
// A fresh working copy of "lspvkalv.oma"; when its table is empty, one row per rate of the
// company's VAT-rate table (perusalv.oma), the rate only. Errors reach the caller.
void teeAlvTilienTyokopio();
// The working copy in place of "lspvkalv.oma", whole. Errors reach the caller.
void otaTyokopioKayttoon();

// A rate as the journal's texts show it: "24", "25,5".
QString kantaTekstina(double prosentti);

}  // namespace LsTulosta
