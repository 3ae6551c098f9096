// A payment file read as XML before it is written or merged: whole, counted, and against its schema.
#include "foundation/credit_transfer_file.h"

#include "foundation/xml_schema_check.h"
#include "platform/text/codepages.h"

#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

// The schema is compiled into the program library; a static library registers it on first use
// (outside any namespace, as the resource macro requires).
static void alustaPankkiskeemat()
{
    Q_INIT_RESOURCE(bank_schemas);
}

namespace SEPA {

namespace {

const QString kMaksusanomanNimiavaruus = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.02");

bool numeroina(QStringView arvo)
{
    // Fifteen digits at most keep the value below 10^15, so toLongLong() in
    // sepa_LueMaksutiedosto() cannot overflow; an empty text would otherwise slip through the
    // loop.
    if (arvo.isEmpty() || arvo.size() > 15)
        return false;
    // ASCII digits only: a sign, a blank or a digit of another script refuses the whole text.
    for (QChar c : arvo)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

QByteArray sepa_Maksutiedostona(const QStringList &rivit)
{
    QString teksti;
    for (const QString &rivi : rivit)
        teksti += rivi + QStringLiteral("\r\n");
    return platform::text::encode(teksti, platform::text::Codec::Utf8);
}

Maksutiedostonsisalto sepa_LueMaksutiedosto(const QByteArray &tavut)
{
    Maksutiedostonsisalto t;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString teksti = utf8.decode(tavut);
    // kokonainen is still false here, so bytes that are not UTF-8 count as no payment file.
    if (utf8.hasError())
        return t;
    QXmlStreamReader r(teksti);
    QStringList polku;
    bool sanoma = false, lukumaara = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            polku.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        if (polku.isEmpty() && (r.name() != QLatin1String("Document") || r.namespaceUri() != kMaksusanomanNimiavaruus))
            return t;
        // The path includes the element just opened: size 2 is the message element inside
        // Document, size 4 with GrpHdr third is a direct child of the group header.
        polku << r.name().toString();
        if (polku.size() == 2)
            sanoma = sanoma || r.name() == QLatin1String("pain.001.001.02");
        if (r.name() == QLatin1String("CdtTrfTxInf"))
            ++t.tilisiirtoja;
        if (polku.size() == 4 && polku.at(2) == QLatin1String("GrpHdr") && r.name() == QLatin1String("NbOfTxs")) {
            const QString arvo = r.readElementText();
            // readElementText() has already consumed the end tag, so the loop never sees it;
            // without this step the path would stay one level too deep.
            polku.removeLast();
            if (r.hasError() || !numeroina(arvo))
                return t;
            t.ilmoitettu = arvo.toLongLong();
            lukumaara = true;
        }
    }
    // A file cut short ends the loop with an error set, so whatever was counted up to then does
    // not make it whole.
    t.kokonainen = !r.hasError() && sanoma && lukumaara;
    return t;
}

QString sepa_MaaranRistiriita(const Maksutiedostonsisalto &t)
{
    return QStringLiteral("ryhmäotsikon tapahtumamäärä (NbOfTxs) on %1, mutta tiedostossa on %2 %3.")
        .arg(t.ilmoitettu)
        .arg(t.tilisiirtoja)
        .arg(t.tilisiirtoja == 1 ? QStringLiteral("tilisiirto") : QStringLiteral("tilisiirtoa"));
}

QString sepa_Skeemavirheet(const QByteArray &tavut)
{
    // A static local is initialised once, even with several threads calling, so the registration
    // comes before the first check and is not repeated.
    static const bool alustettu = [] {
        alustaPankkiskeemat();
        return true;
    }();
    (void)alustettu;
    return VareZevYht2::xml_Skeemavirheet(tavut, QStringLiteral(":/bank-xsd/pain.001.001.02.xsd"));
}

}  // namespace SEPA
