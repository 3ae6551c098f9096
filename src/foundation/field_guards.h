#pragma once
// A text box that refuses what its rule does not take, as invoice entry refuses a cell: leaving the box
// (or pressing the dialog's OK, which calls tarkista()) with a text the rule refuses shows
//   Kohdan "Alkaen" arvo "31.2.2024" ei ole päivämäärä.
//   Kohtaan palautettiin edellinen arvo "1.2.2024".
// and puts back the value the box held before: the last one the rule accepted, or the one it had when
// its window last showed. An empty box is left to the caller, which asks for a missing value itself.
//
//   auto *alkaen = Kenttavahti::paivays(txtAlkaen, QStringLiteral("Alkaen"));
//   ...
//   if (!alkaen->tarkista()) return;          // in cmdOK_Click: nothing saved or run
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace VareZevYht2 {

class Kenttavahti : public QObject {
public:
    // The rule: the text as the box then shows it, or nullopt to refuse it.
    using Saanto = std::function<std::optional<QString>(const QString &)>;

    // `vaatimus` completes "… ei ole " in the message ("päivämäärä", "kokonaisluku").
    Kenttavahti(QLineEdit *laatikko, const QString &nimi, const QString &vaatimus, Saanto saanto);

    // A date, written back in the short date form (d.m.yyyy).
    static Kenttavahti *paivays(QLineEdit *laatikko, const QString &nimi);
    // A whole number of at least `pienin` (a count of pages, a voucher number).
    static Kenttavahti *kokonaisluku(QLineEdit *laatikko, const QString &nimi, qint64 pienin);

    // Checks the box now: true when it is empty or its text is taken (and written back as the rule
    // gives it); false after the refusal, the old value back in the box and the focus on it.
    bool tarkista();
    // The refusal's text for a value (for a caller that checks a text before it reaches the box).
    QString hylkays(const QString &teksti) const;

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void muistaJosKelpaa();

    QPointer<QLineEdit> m_laatikko;
    QString m_nimi, m_vaatimus;
    Saanto m_saanto;
    QString m_vanha;
    bool m_tarkistetaan = false;
};

}  // namespace VareZevYht2
