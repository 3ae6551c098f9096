/*
 * Remembers a period dialog's controls in a settings file of the company folder and proposes last
 * month as its period. The constructor settles the file's path, `ehdota` reads it once the
 * controls exist, and `tallenna` writes it both at program quit and at destruction. `lataa` adds
 * the button wiring for the payment periods and hands the typed dates to the derived class's
 * `naytaNakyma`.
 */
#include "ledger/payment_period_dialog.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "company/frmJakso.h"
#include "ledger/ledger_dates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RsJaksonDialogi::RsJaksonDialogi(QWidget *parent, const QString &tiedostonNimi) : HiddenDialog(parent)
{
    // The name is appended as it is, so the folder must end in a separator. Without a folder the
    // path stays empty, and both reading and writing are skipped.
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        m_tiedosto = QmvAloitus::gTyoHakemisto + tiedostonNimi;
    // A dialog that outlives the event loop is unloaded with the program.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { tallenna(); });
}

RsJaksonDialogi::~RsJaksonDialogi()
{
    tallenna();
}

void RsJaksonDialogi::ehdota(QLineEdit *alku, QLineEdit *loppu, QLabel *esimAlku, QLabel *esimLoppu)
{
    if (!m_tiedosto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(m_tiedosto, this);
    // Set after the file is read, so the proposal replaces the saved dates: on 15.3.2024 the boxes
    // get 1.2.2024 and 29.2.2024.
    alku->setText(RsPaivat::edellisenKuunEnsimmainen().toString(QStringLiteral("d.M.yyyy")));
    loppu->setText(RsPaivat::edellisenKuunViimeinen().toString(QStringLiteral("d.M.yyyy")));
    if (esimAlku)
        esimAlku->setText(QStringLiteral("esim. ") + alku->text());
    if (esimLoppu)
        esimLoppu->setText(QStringLiteral("esim. ") + loppu->text());
}

void RsJaksonDialogi::tallenna()
{
    if (!m_tiedosto.isEmpty() && QFileInfo(m_tiedosto).absoluteDir().exists())
        VareZevYht2::se_TallennaLomakkeenArvot(m_tiedosto, this);
}

RsSuoritusjaksonDialogi::RsSuoritusjaksonDialogi(QWidget *parent)
    : RsJaksonDialogi(parent, QStringLiteral("suorjaks.oma"))
{
}

void RsSuoritusjaksonDialogi::lataa(QLineEdit *alku, QLineEdit *loppu, QPushButton *ok, QPushButton *peruuta,
                                    QLabel *esimAlku, QLabel *esimLoppu)
{
    VareZevYht2::se_OtsikkoonVersio(this);
    ehdota(alku, loppu, esimAlku, esimLoppu);
    connect(ok, &QPushButton::clicked, this, [this, alku, loppu] {
        VareZevYht2::trap({22, objectName(), QStringLiteral("cmdOK_Click")}, {}, [&] {
            if (!LsGlobaalit::jaksonPaivatAnnettu(alku->text(), loppu->text()))
                return;
            // `this->` is needed because the parameter `ok`, the button, hides the method of that
            // name.
            this->ok();
            naytaNakyma(alku->text(), loppu->text());
        });
    });
    connect(peruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({23, objectName(), QStringLiteral("cmdPeruuta_Click")}, {}, [this] { cancel(); });
    });
}
