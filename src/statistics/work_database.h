#pragma once
// The private work database of one statistic's run: "~tilasto-<n>.tmp" in this running copy's
// private work folder, a name no other run shares, so that two runs (of one user or of two
// workstations on one company) never meet. The invoicing database and the registers a run reads
// are attached read-only: no work table is ever made in a shared database.
//
// The file is removed when the object goes, unless the run's result stays on screen: then
// pidaRuudulla keeps it, with its open rows, until the next statistic calls vapautaRuudunTulos
// (after it has closed frmRuudulle).
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>
#include <memory>

class QWidget;

namespace platform::forms {
class Edistyminen;
}

namespace Tilasto {

class Tyotietokanta {
public:
    // Makes the file anew (the statistics' query functions registered first).
    Tyotietokanta();
    ~Tyotietokanta();
    Tyotietokanta(const Tyotietokanta &) = delete;
    Tyotietokanta &operator=(const Tyotietokanta &) = delete;

    platform::dao::Database &db() { return m_db; }
    QString polku() const { return m_polku; }

    // Attaches a database the run reads (3024 when it is missing); nothing of the run can write it.
    void liitaLuettavaksi(const QString &polku);
    // Lets go of the attached files once the run's own tables hold what it needs.
    void irrotaLiitetyt();

    // Copies the period's invoice rows and headers of the invoicing database (attached first) into
    // zzTuoterivit and zzLaskuotsikot, ordered by invoice id: each by its own Päivämäärä read as a
    // date, both days included (13 for a stored date that is no date).
    // With `rivit` false only the headers are copied.
    void kopioiJakso(const QString &laskutustietokanta, const QDate &alkaen, const QDate &paattyen, bool rivit = true);

    // A long run's progress in the program's progress window (shown after about a second, with its
    // steps of the whole and "&Keskeytä"): edistyminen starts it, vaiheita gives the run's steps and
    // vaihe begins the next one. A stop ends the statement at hand and raises 3059 (Interrupted), so
    // that the run leaves no statistic; without edistyminen vaihe does nothing.
    void edistyminen(const QString &otsikko, QWidget *omistaja);
    void vaiheita(int n);
    void vaihe(const QString &teksti);
    // The computation is over: the window goes (the output that follows shows its own).
    void edistyminenValmis();

    // Keeps the work database of the result on screen (the previous one is let go first).
    static void pidaRuudulla(std::unique_ptr<Tyotietokanta> tyo);
    // Lets go of the result kept for the screen: its file is removed.
    static void vapautaRuudunTulos();
    // The work database kept for the screen, or nullptr.
    static Tyotietokanta *ruudunTulos();

private:
    QString m_polku;
    platform::dao::Database m_db;
    std::unique_ptr<platform::forms::Edistyminen> m_edistyminen;
    int m_vaihe = 0;
    QString m_vaiheenTeksti;
};

}  // namespace Tilasto
