#pragma once
// The biller notice (FinvoiceSenderInfo 2.0): one framed notice for each bank the biller tells of
// itself, in one file. ADD registers the biller, CHANGE tells its new details against the old ones
// of an earlier notice, DELETE removes it. Everything is checked before a byte is written.
#include "einvoice/biller_notice_parts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace FinvoiceYhteiset {

enum class IlmoituksenToiminto { Add, Change, Delete };

// The values of the earlier notice that a CHANGE or DELETE takes as the old ones (unescaped).
struct VanhaIlmoitus {
    QString toiminto;  // its MessageActionCode as written
    QString verkkolaskuosoite, valittaja, maksuohjeenTunniste;
    QList<Pankkitili> tilit;  // every old account, in order
};

// The first FinvoiceSenderInfo message of the file, or a Finnish message why it cannot be read.
struct VanhanLuku {
    std::optional<VanhaIlmoitus> ilmoitus;
    QString virhe;
};
// An old ADD notice gives its plain values, an old CHANGE notice its New values (what it sent last).
VanhanLuku lueVanhaIlmoitus(const QString &tiedosto);

struct Laskuttajailmoitus {
    IlmoituksenToiminto toiminto = IlmoituksenToiminto::Add;
    QString viestiId;      // as typed
    QString palvelukoodi;  // "00", "01" or "02"
    QStringList pankit;    // the BICs of the ticked banks, in order
    LaskuttajanArvot laskuttaja;
    VanhaIlmoitus vanha;   // CHANGE and DELETE
    QDateTime hetki;
};

// Why the notice cannot be written: a Finnish text of the refusal, or empty when it can.
QString ilmoituksenEste(const Laskuttajailmoitus &ilmoitus);
// The file: a frame and a notice for every bank.
QByteArray laskuttajailmoitukset(const Laskuttajailmoitus &ilmoitus);

}  // namespace FinvoiceYhteiset
