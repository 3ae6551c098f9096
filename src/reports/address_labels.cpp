/*
 * Prints four-line labels from the rows of a recordset in two ways. se_rsTarratMatriisille opens a
 * port through Portti and sends each label as lines of bytes, letting errors reach its caller.
 * TarratPaperille first checks the rows and the grid with fe_TarratTulostettavissa, then places
 * each label on the current printer with fe_TarranPaikka, and its errors end in trap. Both walk
 * the recordset from the first row to Eof and leave it there. A negative field index marks a
 * barcode line, which the port gets as an empty line.
 */
#include "reports/address_labels.h"

#include "foundation/session_globals.h"
#include "foundation/charsets.h"
#include "foundation/code39.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "reports/frmTarratMinne.h"
#include "report_engine/list_printer.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VareZevYhteinen {

namespace {

std::function<QString(const QString &)> &porttikoukku()
{
    static std::function<QString(const QString &)> koukku;
    return koukku;
}

// An open printer port: written line by line and closed on every path.
class Portti {
public:
    explicit Portti(const QString &portti)
    {
        const QString polku = porttikoukku() ? porttikoukku()(portti) : fe_KirjoitinportinLaite(portti);
        // Opened for writing only: nothing is created, an existing device or file is appended to.
        m_fd = ::open(QFile::encodeName(polku).constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0)
            throw platform::VbError(68, QStringLiteral("Tulostinporttia %1 (%2) ei voi avata: %3")
                                            .arg(portti, polku, QString::fromLocal8Bit(strerror(errno))));
        m_portti = portti;
    }
    ~Portti()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Portti(const Portti &) = delete;
    Portti &operator=(const Portti &) = delete;

    void kirjoitaRivi(const QByteArray &rivi)
    {
        // A write may take only part of the bytes, so the loop goes on from where it stopped: of
        // the 19 bytes of "Katuosoite 123 A1" with CR LF, 10 taken leave 9 for the next call.
        const QByteArray tavut = rivi + "\r\n";
        qsizetype tehty = 0;
        while (tehty < tavut.size()) {
            const ssize_t n = ::write(m_fd, tavut.constData() + tehty, size_t(tavut.size() - tehty));
            if (n < 0 && errno == EINTR)
                continue;
            // A return of 0 counts as a failure too, or the loop would never end on a device that
            // takes nothing.
            if (n <= 0)
                throw platform::VbError(platform::err::DeviceIoError,
                                        QStringLiteral("Tulostinporttiin %1 kirjoittaminen epäonnistui: %2")
                                            .arg(m_portti, QString::fromLocal8Bit(strerror(errno))));
            tehty += n;
        }
    }

private:
    int m_fd = -1;
    QString m_portti;
};

QByteArray oemRivi(const QVariant &arvo)
{
    // A Null field gives an empty line, so the label keeps its four lines.
    return VareZevYht2::merkkijonoTavuiksi(fe_AnsiToOem(arvo.isValid() ? arvo.toString() : QString()));
}

// Blank lines after a four-line label: a pitch of 6 gives 2, pitches 1 to 4 give none, and 0 or
// less gives 2, as a pitch of 6 does.
int tyhjiaRiveja(int rivit)
{
    if (rivit > 4)
        return rivit - 4;
    return rivit >= 1 ? 0 : 2;
}

}  // namespace

void asetaPorttikoukku(std::function<QString(const QString &)> koukku)
{
    porttikoukku() = std::move(koukku);
}

QString fe_KirjoitinportinLaite(const QString &portti)
{
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9]):?$"), QRegularExpression::CaseInsensitiveOption);
    const auto osuma = lpt.match(portti.trimmed());
    if (!osuma.hasMatch())
        throw platform::VbError(52, QStringLiteral("\"%1\" ei ole tulostinportti. Valitse LPT1:, LPT2: tai LPT3:.").arg(portti));
    // Ports count from 1 and devices from 0, so "lpt2:" means /dev/lp1, or /dev/usb/lp1 when that
    // does not exist.
    const int n = osuma.captured(1).toInt() - 1;
    const QString lp = QStringLiteral("/dev/lp%1").arg(n);
    const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n);
    const QString laite = QFileInfo::exists(lp) ? lp : usb;
    struct stat tila {};
    if (::stat(QFile::encodeName(laite).constData(), &tila) != 0)
        throw platform::VbError(68, QStringLiteral("Tulostinporttia %1 ei löydy: kumpaakaan laitetta %2 tai %3 ei ole.")
                                        .arg(portti, lp, usb));
    // Portti opens for appending, so an ordinary file of that name would silently collect the
    // labels; only a character device is accepted.
    if (!S_ISCHR(tila.st_mode))
        throw platform::VbError(68, QStringLiteral("Tulostinportin %1 tiedosto %2 ei ole tulostinlaite.").arg(portti, laite));
    return laite;
}

void se_rsTarratMatriisille(platform::dao::Recordset &rs, const QString &portti, int rivit,
                            const KoRsTulosta::Tarrakentat &kentat)
{
    const int kpl = rs.RecordCount();
    if (kpl > 12) {
        // Yes prints one alignment label and asks again, No goes on to the labels, Cancel ends
        // without printing them.
        for (;;) {
            const int vastaus = platform::forms::MsgBox(QStringLiteral("Tulostetaanko kohdistus/otsikkotarra"),
                                                        platform::forms::vbYesNoCancel,
                                                        QStringLiteral("Postitustarrat kaikille (") + QString::number(kpl)
                                                            + QStringLiteral(" kpl)"));
            if (vastaus == platform::forms::vbCancel)
                return;
            if (vastaus != platform::forms::vbYes)
                break;
            const QDateTime nyt = VareZevYht2::nykyhetki();
            // Lives for one round only, so the port is closed again before the question comes
            // back.
            Portti p(portti);
            // The alignment label goes out as it is, without the code-page conversion.
            p.kirjoitaRivi(VareZevYht2::merkkijonoTavuiksi(QStringLiteral("Tulostetaan kpl:") + QString::number(kpl)));
            p.kirjoitaRivi(VareZevYht2::merkkijonoTavuiksi(QLocale(QLocale::Finnish).standaloneDayName(nyt.date().dayOfWeek())
                                                         + u' ' + nyt.date().toString(QStringLiteral("d.M.yyyy"))
                                                         + QStringLiteral(", kello ")
                                                         + nyt.time().toString(QStringLiteral("hh:mm"))));
            p.kirjoitaRivi("Katuosoite 123 A1");
            p.kirjoitaRivi("00000 XXXXXXXXXXX");
        }
    }
    // Opened before the row check, so a wrong port is reported even when there is nothing to
    // print.
    Portti p(portti);
    if (kpl <= 0)
        return;
    const int tyhjia = tyhjiaRiveja(rivit);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (int k = 1; k <= 4; ++k) {
            // A barcode line cannot go to a text printer: it stays empty.
            p.kirjoitaRivi(kentat[k] < 0 ? QByteArray() : oemRivi(rs.Fields[kentat[k]].Value()));
        }
        for (int i = 0; i < tyhjia; ++i)
            p.kirjoitaRivi(QByteArray());
        platform::forms::DoEvents();
    }
}

}  // namespace VareZevYhteinen

namespace KoRsTulosta {

QPointF fe_TarranPaikka(int n, int rinnakkain, double vasen, double yla, double leveys, double korkeus)
{
    // n runs from 1, so the column is the remainder and the row the quotient of n - 1. With 3
    // across, the first corner at (1, 0.3) and labels of 7 × 3.7, label 5 gives 4 % 3 = 1 and 4 /
    // 3 = 1, so (8, 4). rinnakkain must not be 0.
    return {vasen + ((n - 1) % rinnakkain) * leveys, yla + ((n - 1) / rinnakkain) * korkeus};
}

bool fe_TarratTulostettavissa(const platform::dao::Recordset &rs, int rinnakkain, int allekkain, double leveys,
                              double korkeus)
{
    if (rs.RecordCount() <= 0) {
        platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
        return false;
    }
    if (rinnakkain < 1 || allekkain < 1) {
        platform::forms::MsgBox(QStringLiteral("Tarroja vierekkäin ja allekkain on oltava vähintään 1."),
                                platform::forms::vbExclamation);
        return false;
    }
    // Written as a negation so that a NaN size is refused as well.
    if (!(leveys > 0) || !(korkeus > 0)) {
        platform::forms::MsgBox(QStringLiteral("Tarran leveyden ja korkeuden on oltava suurempia kuin 0."),
                                platform::forms::vbExclamation);
        return false;
    }
    return true;
}

void TarratPaperille(platform::dao::Recordset &rs, int rinnakkain, int allekkain, const Tarrakentat &kentat)
{
    VareZevYht2::trap({3163, QStringLiteral("KoRsTulosta"), QStringLiteral("TarratPaperille")}, {}, [&] {
        try {
            // Comes before the divisions below, which need counts of at least 1.
            if (!fe_TarratTulostettavissa(rs, rinnakkain, allekkain))
                return;
            printer::Printer &p = printer::current();
            p.setScaleMode(printer::ScaleMode::Centimeters);
            p.setFontName(QStringLiteral("Times New Roman"));
            p.setFontSize(10);
            p.setFontTransparent(false);
            const double leveys = 21.0 / rinnakkain;
            const double korkeus = 29.7 / allekkain;
            // With 3 across a label is 7 cm wide and its text gets 5.2 cm; the last column starts
            // at 15 cm and so ends at 20.2 on a 21 cm page.
            const double rivinLeveys = leveys - 1.8;
            const bool tuotteet = QmvAloitus::gTyoVaihe == QLatin1String("tk");
            int n = 0;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                // The page changes only when a further row comes, so a full last sheet is not
                // followed by an empty one. With 3 × 8 labels, row 25 becomes label 1 of page 2.
                if (++n > rinnakkain * allekkain) {
                    p.newPage();
                    n = 1;
                }
                const QPointF paikka = fe_TarranPaikka(n, rinnakkain, 1, 0.3, leveys, korkeus);
                const double x = paikka.x();
                // Y is set once per label and p.print() moves it down line by line; X has to be
                // set again for each line.
                p.setCurrentY(paikka.y());
                for (int k = 1; k <= 4; ++k) {
                    p.setCurrentX(x);
                    if (tuotteet && kentat[k] < 0) {
                        VareZevYhteinen::se_TulostaCode39(rs.Fields[kentat[0]].Value().toString());
                        continue;
                    }
                    QVariant arvo = rs.Fields[kentat[k]].Value();
                    TulostaSaraanMahtuen(arvo, rivinLeveys);
                    p.print();
                }
            }
            p.endDoc();
        } catch (...) {
            // Errors from endDoc are swallowed here so that the rethrow hands the original one to
            // trap, which reports it.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoRsTulosta
