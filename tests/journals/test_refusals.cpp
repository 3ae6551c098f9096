// What a dialog does with a value it cannot take: the message names the field and the value typed, the
// field gets back the value it held before, and nothing is saved or run (the dialog stays open and its
// settings file is not written). The statistics, payments-journal and journal dialogs, the billing
// journal's voucher number and posting way, and the printer fonts' sizes.
#include "journals/billing_journal_fixture.h"

#include "foundation/frmFontit.h"
#include "journals/frmLaskutusPvkKuunBrutto.h"
#include "journals/frmLaskutusPvkTileittain.h"
#include "ledger/frmSuoritusPvk.h"
#include "statistics/frmTilastoAsYv.h"
#include "statistics/frmTilastoKysy.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace hook = platform::forms::testhook;

namespace {

// Takes its company folder and set-up from the billing journal's fixture, though most cases open
// other dialogs. A new dialog is covered by adding a case to the table, not a test.
class Refusals : public BillingJournalFixture {};

// Typed as a user types: the text replaces what the box held.
void kirjoita(QLineEdit *laatikko, const QString &teksti)
{
    // insert() replaces the selection, so "abc" typed over "7" gives "abc" and not "7abc".
    // setText() would instead count as a change by the program: Qt sends no textEdited for it.
    laatikko->selectAll();
    laatikko->insert(teksti);
}

TEST_F(Refusals, TheFieldIsNamedTheOldValueStaysAndNothingIsSavedOrRun)
{
    // The lambdas cast the QDialog back with an unchecked static_cast, so tee, laatikko and ok of
    // one case must all mean the same dialog class.
    struct Tapaus {
        const char *nimi;
        std::function<QDialog *()> tee;          // the dialog, its other fields valid
        std::function<QLineEdit *(QDialog *)> laatikko;  // null: no box (an option not chosen)
        // vanha is put in before the dialog is shown, kirjoitettu is typed after; both stay empty
        // when there is no box.
        QString vanha, kirjoitettu;
        std::function<QAbstractButton *(QDialog *)> ok;
        QString tiedosto;  // the settings file that must stay unwritten
        // The quotation marks belong to the searched text, so the message must quote the field
        // name and the typed value whole.
        QStringList sanat; // the message names these
    };
    const auto tilasto = [] {
        auto *d = new frmTilastoKysy;
        d->txtPaattyen->setText(QStringLiteral("31.3.2025"));
        return d;
    };
    // Two kinds of bad date are tried: 31.2.2025 has the form of a date but no such day exists,
    // while "helmikuu" is no date at all.
    const Tapaus tapaukset[] = {
        {"statistics date", tilasto,
         [](QDialog *d) { return static_cast<frmTilastoKysy *>(d)->txtAlkaen; }, QStringLiteral("1.3.2025"),
         QStringLiteral("31.2.2025"), [](QDialog *d) { return static_cast<frmTilastoKysy *>(d)->cmdTulosta; },
         QStringLiteral("tilastok.oma"), {QStringLiteral("\"alkaen-päivä\""), QStringLiteral("\"31.2.2025\"")}},
        {"pages of the customer summary",
         [] {
             auto *d = new frmTilastoAsYv;
             d->txtAlkaen->setText(QStringLiteral("1.3.2025"));
             d->txtPaattyen->setText(QStringLiteral("31.3.2025"));
             d->txtEraantynytPvm->setText(QStringLiteral("31.3.2025"));
             // Chosen along with three valid dates, so that the page count "abc" is the one value
             // left to refuse.
             d->optSivua->setChecked(true);
             return d;
         },
         [](QDialog *d) { return static_cast<frmTilastoAsYv *>(d)->txtSivua; }, QStringLiteral("2"), QStringLiteral("abc"),
         [](QDialog *d) { return static_cast<frmTilastoAsYv *>(d)->cmdTulosta; }, QStringLiteral("tilasiyv.oma"),
         {QStringLiteral("\"enintään … sivua\""), QStringLiteral("\"abc\"")}},
        {"payments journal date",
         [] {
             auto *d = new frmSuoritusPvk;
             d->txtPaattyen->setText(QStringLiteral("28.2.2025"));
             return d;
         },
         [](QDialog *d) { return static_cast<frmSuoritusPvk *>(d)->txtAlkaen; }, QStringLiteral("1.2.2025"),
         QStringLiteral("helmikuu"), [](QDialog *d) { return static_cast<frmSuoritusPvk *>(d)->cmdOK; },
         QStringLiteral("suorpvk.oma"), {QStringLiteral("\"alkaen\""), QStringLiteral("\"helmikuu\"")}},
        {"gross journal date",
         [] {
             auto *d = new frmLaskutusPvkKuunBrutto;
             // Here the start is filled in and the end is the box under test, the reverse of the
             // other two journal date cases.
             d->txtAlkaen->setText(QStringLiteral("1.3.2012"));
             return d;
         },
         [](QDialog *d) { return static_cast<frmLaskutusPvkKuunBrutto *>(d)->txtPaattyen; }, QStringLiteral("31.3.2012"),
         QStringLiteral("31.2.2012"), [](QDialog *d) { return static_cast<frmLaskutusPvkKuunBrutto *>(d)->cmdOK; },
         frmLaskutusPvkKuunBrutto::asetustiedosto(), {QStringLiteral("\"päättyen\""), QStringLiteral("\"31.2.2012\"")}},
        {"account journal date",
         [] {
             auto *d = new frmLaskutusPvkTileittain;
             d->txtPaattyen->setText(QStringLiteral("31.3.2012"));
             return d;
         },
         [](QDialog *d) { return static_cast<frmLaskutusPvkTileittain *>(d)->txtAlkaen; }, QStringLiteral("1.3.2012"),
         QStringLiteral("maaliskuu"), [](QDialog *d) { return static_cast<frmLaskutusPvkTileittain *>(d)->cmdOK; },
         frmLaskutusPvkTileittain::asetustiedosto(), {QStringLiteral("\"alkaen\""), QStringLiteral("\"maaliskuu\"")}},
        {"billing journal voucher",
         [] {
             auto *d = new frmLaskutusPvk;
             d->txtAlkaen->setText(QStringLiteral("1.3.2012"));
             d->txtPaattyen->setText(QStringLiteral("31.3.2012"));
             // A posting way is chosen because its absence is refused too, as the next case shows,
             // and would hide the voucher's message.
             d->optTapaALVlaskukohtaisesti->setChecked(true);
             return d;
         },
         [](QDialog *d) { return static_cast<frmLaskutusPvk *>(d)->txtEkaTosno; }, QStringLiteral("7"),
         QStringLiteral("abc"), [](QDialog *d) { return static_cast<frmLaskutusPvk *>(d)->cmdOK; },
         frmLaskutusPvk::asetustiedosto(), {QStringLiteral("\"Ensimmäinen tositenumero\""), QStringLiteral("\"abc\"")}},
        {"billing journal posting way",
         [] {
             auto *d = new frmLaskutusPvk;
             d->txtAlkaen->setText(QStringLiteral("1.3.2012"));
             d->txtPaattyen->setText(QStringLiteral("31.3.2012"));
             d->txtEkaTosno->setText(QStringLiteral("7"));
             // Qt ignores setChecked(false) on the checked button of an exclusive group, so
             // exclusiveness is switched off first; only then can no way at all be chosen.
             for (QRadioButton *o : d->findChildren<QRadioButton *>()) {
                 o->setAutoExclusive(false);
                 o->setChecked(false);
             }
             return d;
         },
         nullptr, QString(), QString(), [](QDialog *d) { return static_cast<frmLaskutusPvk *>(d)->cmdOK; },
         frmLaskutusPvk::asetustiedosto(), {QStringLiteral("\"Tallennustapa\"")}},
        {"font size",
         [] { return new frmFontit; },
         [](QDialog *d) { return static_cast<frmFontit *>(d)->txtFontSize[1]; }, QStringLiteral("10"),
         QStringLiteral("abc"), [](QDialog *d) { return static_cast<frmFontit *>(d)->cmdOK; },
         QStringLiteral("fontit.oma"), {QStringLiteral("\"Normaaliteksti, koko\""), QStringLiteral("\"abc\"")}},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A bare name such as "tilastok.oma" is joined straight to company, which must therefore
        // end in a separator; an absolute path is used as it is.
        const QString tiedosto = QFileInfo(t.tiedosto).isAbsolute() ? t.tiedosto : company + t.tiedosto;
        // Two cases share the billing journal's settings file. Removing it first means that a file
        // found at the end was written by this dialog.
        QFile::remove(tiedosto);
        std::unique_ptr<QDialog> d(t.tee());
        QLineEdit *laatikko = t.laatikko ? t.laatikko(d.get()) : nullptr;
        if (laatikko)
            laatikko->setText(t.vanha);
        d->show();
        if (laatikko)
            kirjoita(laatikko, t.kirjoitettu);
        // Messages shown while the dialog was built or opened must not count. The answer is queued
        // before the click, because click() runs the button's handler before it returns.
        hook::clearShown();
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        t.ok(d.get())->click();
        // Exactly one message: none would mean the value was accepted, and lastShown() below needs
        // one. A failure here ends the whole test, so the later cases do not run.
        ASSERT_EQ(hook::shown().size(), 1);
        for (const QString &sana : t.sanat)
            EXPECT_TRUE(hook::lastShown().text.contains(sana)) << hook::lastShown().text.toStdString();
        if (laatikko)
            EXPECT_EQ(laatikko->text(), t.vanha);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(QFile::exists(tiedosto));
        // hide() sends no close event, so the dialog goes away without its closing steps.
        d->hide();
    }
}

}  // namespace
