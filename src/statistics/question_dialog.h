#pragma once
// The question dialogs of the statistics share one protocol, which this base keeps:
//  - every time the dialog comes up (shown, or back from a window opened from it) it reads its
//    controls from its form values file in the company folder (a missing file changes nothing);
//  - a date box left with text gets that text's date; a text that is no date is refused, naming the box
//    and the text, and the box keeps its old value (foundation/field_guards.h);
//  - a count box ("enintään … sivua") refuses a text that is no whole number above 0 the same way;
//  - "&Tulosta" requires the dates in their order ("Anna alkaen-päivä", "Anna päättyen-päivä", ...)
//    and stays open without one; with all of them it writes the form values file, clears
//    gPeruutettu and hides;
//  - "&Peruuta", Escape and the close box set gPeruutettu and hide, writing nothing.
// The dialog is hidden, not unloaded: the statistic reads its controls afterwards.
#include "statistics/destinations.h"

#include "platform/forms/modal.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace VareZevYht2 {
class Kenttavahti;
}

namespace Tilasto {

class TilastonKysely : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    // Sets the caption and shows the dialog modally; true when "&Tulosta" accepted it.
    bool kysy(const QString &otsikko);

    // The destination: the first of the frame "Tulostus"'s options that is on; nullopt for none.
    std::optional<Kohde> kohde() const;
    // The date of a date box, read once after the dialog was accepted.
    static QDate paivays(const QLineEdit *laatikko);

    // The form values file of the dialog in the company folder.
    QString asetustiedosto() const;

    // Shows a window from the dialog (the "Vinkki" window); afterwards the dialog reads its file again.
    void avaaIkkuna(const std::function<void()> &nayta);

public slots:
    void reject() override;

protected:
    TilastonKysely(const QString &asetustiedostonNimi, QWidget *parent);

    // The controls of the protocol, given once the subclass has laid out its controls.
    struct Ohjaimet {
        QList<std::pair<QLineEdit *, QString>> paivat;  // the date boxes in order, each with its message
        QRadioButton *ruudulle = nullptr, *kirjoittimelle = nullptr, *levylle = nullptr, *leikepoydalle = nullptr;
        QPushButton *tulosta = nullptr, *peruuta = nullptr;
    };
    void kytke(const Ohjaimet &ohjaimet);
    // A count box ("enintään … sivua") named `nimi`, read only while its option is chosen.
    void lisaaLukumaara(QLineEdit *laatikko, QRadioButton *valinta, const QString &nimi);

    void showEvent(QShowEvent *event) override;

private:
    void lueAsetukset();
    void cmdTulosta_Click();
    void cmdPeruuta_Click();

    QString m_tiedosto;
    Ohjaimet m_ohjaimet;
    QList<std::pair<VareZevYht2::Kenttavahti *, QRadioButton *>> m_vahdit;  // dates first, without an option
};

}  // namespace Tilasto
