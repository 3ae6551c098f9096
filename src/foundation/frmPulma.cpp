/*
 * Shows one reported problem and lets the user print it, copy it, ask for advice or end the
 * program. A single instance is created on demand and kept in a guarded pointer, while the leave
 * and advice routines are supplied from outside as hooks. The button handlers read the report back
 * from the labels, so the label texts are the data that gets printed and copied, and they must be
 * filled in before the dialog is shown.
 */
#include "foundation/frmPulma.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/text_printing.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QPointer<frmPulma> &loadedProblemDialog()
{
    // QPointer turns null by itself when the dialog is destroyed by other means than unload(), so
    // instance() then creates a new one instead of returning a dead object.
    static QPointer<frmPulma> dialog;
    return dialog;
}

std::function<void()> &lopetusHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(const QString &)> &nettiNeuvotHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default by default, so a focused one would take Enter; with
    // this off, Enter stays with cmdOK, the default button.
    b->setAutoDefault(false);
    return b;
}

template <class L>
L *label(QWidget *parent, const char *name)
{
    auto *l = new L(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps characters such as < and & in an error text visible as they are, where
    // QLabel could otherwise take them for markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void toClipboard(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

}  // namespace

void PulmaKlikattavaLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Counts as a click only when the left button is released inside the label, so the user can
    // drag off it to back out. Both the position and rect() are in the label's own coordinates.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

frmPulma::frmPulma(QWidget *parent) : QDialog(parent)
{
    using namespace VareZevYht2;
    setObjectName(QStringLiteral("frmPulma"));
    setModal(true);

    lblPulma = label<QLabel>(this, "lblPulma");
    lblVaihe = label<PulmaKlikattavaLabel>(this, "lblVaihe");
    // Undoes the text selection that label() turned on: a click on this label copies its whole
    // text instead.
    lblVaihe->setTextInteractionFlags(Qt::NoTextInteraction);
    lblVaihe->setCursor(Qt::PointingHandCursor);
    lblUrl = label<QLabel>(this, "lblUrl");
    lblUrl->hide();
    lblAppPath = label<QLabel>(this, "lblAppPath");
    lblgFirmanPolku = label<QLabel>(this, "lblgFirmanPolku");
    lblgJuurenPolku = label<QLabel>(this, "lblgJuurenPolku");

    cmdOK = button(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdLopeta = button(this, "cmdLopeta", QStringLiteral("&Lopeta"));
    cmdTulosta = button(this, "cmdTulosta", QStringLiteral("&Tulosta"));
    cmdLeikepoydalle = button(this, "cmdLeikepoydalle", QStringLiteral("Lei&kepöydälle"));
    cmdVinkki = button(this, "cmdVinkki", QStringLiteral("&Vinkki"));
    cmdNettiNeuvot = button(this, "cmdNettiNeuvot", QStringLiteral("&Nettineuvot"));
    cmdAsenna6 = button(this, "cmdAsenna6", QStringLiteral("Asenna 6-version paketti"));
    cmdEtatuki = button(this, "cmdEtatuki", QStringLiteral("&etäVelmor"));
    // Nothing shows these two.
    cmdVinkki->hide();
    cmdAsenna6->hide();

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdOK, cmdTulosta, cmdLeikepoydalle, cmdNettiNeuvot, cmdEtatuki, cmdVinkki, cmdAsenna6})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdLopeta);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPulma);
    layout->addWidget(lblVaihe);
    layout->addWidget(lblUrl);
    layout->addSpacing(8);
    layout->addWidget(lblAppPath);
    layout->addWidget(lblgFirmanPolku);
    layout->addWidget(lblgJuurenPolku);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(cmdOK, &QPushButton::clicked, this, &frmPulma::cmdOK_Click);
    connect(cmdLopeta, &QPushButton::clicked, this, &frmPulma::cmdLopeta_Click);
    connect(cmdTulosta, &QPushButton::clicked, this, &frmPulma::cmdTulosta_Click);
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, &frmPulma::cmdLeikepoydalle_Click);
    connect(cmdNettiNeuvot, &QPushButton::clicked, this, &frmPulma::cmdNettiNeuvot_Click);
    connect(lblVaihe, &PulmaKlikattavaLabel::clicked, this, &frmPulma::lblVaihe_Click);

    // Load: caption and folder labels, not refreshed by later reports of the run.
    setWindowTitle(QStringLiteral("Pulma - ") + QmvAloitus::gVersio);
    se_OtsikkoonVersio(this);
    lblAppPath->setText(QStringLiteral("Ohjelman kansio ") + fe_apppath());
    lblgFirmanPolku->setText(QStringLiteral("Yrityksen kansio ") + QmvAloitus::gTyoHakemisto);
    lblgJuurenPolku->setText(QStringLiteral("Juuren polku :") + gJuurenPolku);
}

frmPulma &frmPulma::instance()
{
    QPointer<frmPulma> &dialog = loadedProblemDialog();
    if (!dialog)
        dialog = new frmPulma;
    return *dialog;
}

bool frmPulma::loaded()
{
    return !loadedProblemDialog().isNull();
}

void frmPulma::unload()
{
    // Deletes at once, not with deleteLater, so a reference obtained from instance() is dead
    // afterwards and none of the dialog's own handlers may still be running.
    QPointer<frmPulma> &dialog = loadedProblemDialog();
    delete dialog.data();
    dialog = nullptr;
}

void frmPulma::setLopetusHook(std::function<void()> hook)
{
    lopetusHook() = std::move(hook);
}

void frmPulma::setNettiNeuvotHook(std::function<void(const QString &)> hook)
{
    nettiNeuvotHook() = std::move(hook);
}

void frmPulma::closeEvent(QCloseEvent *event)
{
    // Only records the request; the object lives on until unload(). Nothing sets the flag back to
    // false, so a fresh instance is what clears it.
    m_unloadRequested = true;
    QDialog::closeEvent(event);
}

void frmPulma::cmdOK_Click()
{
    hide();
}

void frmPulma::cmdLopeta_Click()
{
    using namespace platform::forms;
    // The second button, No, is the default, so an accidental Enter does not end the program.
    const int answer = MsgBox(QStringLiteral("Tämä valinta lopettaa ohjelman ajon\n"
                                             "Valinta on tarkoitettu sellaisia tilanteita varten, \n"
                                             "jossa ohjelma on virhetilanteen takia jäänyt jumiin\n"
                                             "\n"
                                             "Lopetatko ohjelman"),
                              vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Ohjelman lopettaminen"));
    if (answer != vbYes)
        return;
    // Hidden first so that this modal window is out of the way of whatever the leave routine
    // shows.
    hide();
    if (lopetusHook())
        lopetusHook()();
    else
        QCoreApplication::exit(0);
}

void frmPulma::cmdTulosta_Click()
{
    using namespace VareZevYht2;
    const QString text = tulostettavaRaportti(fe_VirheraportinOtsake(), lblPulma->text(), lblVaihe->text());
    // A failed printout is told in a plain message box, because the error reporter's own dialog is
    // the one open here. VbError has its own handler, ahead of the general one, for its
    // description().
    try {
        VareZevYhteinen::se_TulostaTekstiRivittaen(text);
    } catch (const platform::VbError &e) {
        platform::forms::MsgBox(QStringLiteral("Tulostus ei onnistunut: ") + e.description());
    } catch (const std::exception &e) {
        platform::forms::MsgBox(QStringLiteral("Tulostus ei onnistunut: ") + QString::fromUtf8(e.what()));
    }
}

void frmPulma::cmdLeikepoydalle_Click()
{
    using namespace VareZevYht2;
    toClipboard(leikepoydanRaportti(fe_VirheraportinOtsake(), lblPulma->text(), lblVaihe->text()));
}

void frmPulma::cmdNettiNeuvot_Click()
{
    // Without a hook the button does nothing.
    if (nettiNeuvotHook())
        nettiNeuvotHook()(lblUrl->text());
}

void frmPulma::lblVaihe_Click()
{
    // Copies the bare text of this label, without the report heading that cmdLeikepoydalle_Click
    // adds.
    toClipboard(lblVaihe->text());
    platform::forms::MsgBox(QStringLiteral("kopioitu leikepöydälle vaihe -teksti"));
}
