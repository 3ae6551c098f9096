/*
 * Brings the values of the eLaskuVaiSuoramaksu field to one of three forms: "e-lasku",
 * "suoramaksu" or empty. The register check walks the customer rows and passes each odd value to
 * the conversion, which settles plain spelling differences itself and asks the user about the rest
 * in a modal dialog. The dialog leaves its answer in two members, which the conversion reads after
 * it closes. A row is written only when its value has changed.
 */
#include "registers/einvoice_choice.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmFinvoiceKysyElaskuSuoramaksu::frmFinvoiceKysyElaskuSuoramaksu(const QString &arvo, QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmFinvoiceKysyElaskuSuoramaksu"));
    setWindowTitle(QStringLiteral("eLaskuVaiSuoramaksu-kentän tarkistus"));
    auto *pysty = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("eLaskuVaiSuoramaksu-kentässä lukee"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblArvo = new QLabel(arvo, this);
    lblArvo->setObjectName(QStringLiteral("lblArvo"));
    // The value comes from the register and may hold anything, so it is shown as typed; by default
    // a QLabel would render text that looks like HTML.
    lblArvo->setTextFormat(Qt::PlainText);
    Label2 = new QLabel(QStringLiteral("tarkoitatko e-lasku vai suoramaksu ?"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    pysty->addWidget(Label1);
    pysty->addWidget(lblArvo);
    pysty->addWidget(Label2);
    auto *rivi = new QHBoxLayout;
    auto nappi = [&](const char *nimi, const QString &teksti) {
        auto *b = new QPushButton(teksti, this);
        b->setObjectName(QString::fromLatin1(nimi));
        rivi->addWidget(b);
        // The click handler outlives the constructor, so it holds its own copy of the text. The
        // "tyhjä" button answers with an empty text, not with its caption.
        connect(b, &QPushButton::clicked, this, [this, teksti = teksti == QStringLiteral("tyhjä") ? QString() : teksti] {
            vastaus = teksti;
            // An empty answer is valid, so the text alone cannot tell it from a dialog closed
            // without choosing. Both members are set before ok().
            vastattu = true;
            ok();
        });
        return b;
    };
    cmdElasku = nappi("cmdElasku", QStringLiteral("e-lasku"));
    cmdSuoramaksu = nappi("cmdSuoramaksu", QStringLiteral("suoramaksu"));
    cmdTyhja = nappi("cmdTyhja", QStringLiteral("tyhjä"));
    pysty->addLayout(rivi);
}

namespace FinvoiceYhteiset {

QString finv_MuunnaElaskuSuoramaksuKentanTiedoksi(const QString &arvo)
{
    return VareZevYht2::trap({8457, QStringLiteral("FinvoiceYhteiset"),
                              QStringLiteral("finv_MuunnaElaskuSuoramaksuKentanTiedoksi")},
                             {}, QString(), [&] {
                                 QString s = arvo.toLower().trimmed();
                                 // Adds the missing hyphen: "Elasku" becomes "elasku" and then
                                 // "e-lasku". Other words starting with e get one too, but they
                                 // fail the next test, and the question shows the original value.
                                 if (s.startsWith(u'e') && (s.size() < 2 || s.at(1) != u'-'))
                                     s.insert(1, u'-');
                                 // A value of only blanks has become empty here and is returned
                                 // without a question.
                                 if (s.isEmpty() || s == QLatin1String("e-lasku") || s == QLatin1String("suoramaksu"))
                                     return s;
                                 frmFinvoiceKysyElaskuSuoramaksu kysymys(arvo);
                                 platform::forms::showModal(kysymys);
                                 // Closed without an answer: the value stays as it was.
                                 return kysymys.vastattu ? kysymys.vastaus : arvo;
                             });
}

void finv_TarkistaElaskuSuoramaksuKenttaQK(const QString &kortisto)
{
    VareZevYht2::trap({8459, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_TarkistaElaskuSuoramaksuKenttaQK")},
                      {}, [&] {
                          // In SQL a Null compared with '' is not true, so the query below leaves
                          // out Null values as well as empty ones.
                          auto db = platform::dao::Database::open(kortisto);
                          // Only the cards with a value are read: on opening, a large register's
                          // empty cards cost nothing.
                          auto rs = db.OpenRecordset(QStringLiteral("SELECT eLaskuVaiSuoramaksu FROM Asiakkaat "
                                                                    "WHERE eLaskuVaiSuoramaksu <> ''"),
                                                     platform::dao::dbOpenDynaset);
                          for (; !rs.Eof(); rs.MoveNext()) {
                              const QString arvo = rs.Fields[0].Value().toString();
                              // The comparison is exact, so "E-lasku" or a value with blanks
                              // around it goes on to the conversion and is rewritten without a
                              // question.
                              if (arvo.isEmpty() || arvo == QLatin1String("e-lasku") ||
                                  arvo == QLatin1String("suoramaksu"))
                                  continue;
                              const QString uusi = finv_MuunnaElaskuSuoramaksuKentanTiedoksi(arvo);
                              // The same text comes back when the user closes the dialog
                              // unanswered. The row is then left alone, and the question returns
                              // at the next check.
                              if (uusi == arvo)
                                  continue;
                              // A DAO row takes new values only between Edit and Update, and
                              // moving on without Update would drop the change.
                              rs.Edit();
                              rs.Fields[0] = uusi;
                              rs.Update();
                          }
                          rs.Close();
                          db.Close();
                      });
}

}  // namespace FinvoiceYhteiset
