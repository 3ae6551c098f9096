#pragma once
// The program's start-up and the session-wide switch to a folder of client companies.
//
// Main runs before any window: program code, data root, the running-copy question, the previous
// session's row buffers, the session globals, the start-up password and the worker name; then the
// company list behind the splash window, or with a command line "<database>*<phase word>" one
// work phase of one database (Pikakaynnistys).
#include <QDialog>
#include <QString>

class QLabel;

namespace QmvAloitus {

class Ajolukko;

// The process entry: QApplication made, Main run, the event loop while a window is open.
int kaynnista(int argc, char **argv);

// The start-up sequence; true when the program goes on in the event loop. `lukko` is this user's
// running-copy lock (taken here when this is the first copy).
bool Main(const QString &komentorivi, Ajolukko &lukko);

// The question about a running copy of this user; true when start-up goes on.
bool ratkaiseAiempiKopio(Ajolukko &lukko);

// The database path of a command line field, relative to the data root; empty when the path is
// missing or leads outside the data root (".." or a link).
QString komentorivinTietokanta(const QString &juuri, const QString &suhteellinen);

// Opens the company of the database and starts the phase of the phase word.
void Pikakaynnistys(const QString &tietokanta, const QString &vaihesana);

// The version text (d.m.yyyy of the build) and the start values of the work globals.
void AsetaVersio();

// Menu command of the company list: lists the companies of another folder until the program ends.
void AsiakasyritystenHakemisto();

}  // namespace QmvAloitus

// The splash window shown while the company list is built.
class frmAloitus : public QDialog {
    Q_OBJECT
public:
    explicit frmAloitus(QWidget *parent = nullptr);

    QLabel *lblOtsikko;
    QLabel *lblYmparisto;
    QLabel *lblVersioPvm;
};
