#pragma once
// The layout variables that print the document's own data: header, dates, page number, customer
// and addresses, the seller's settings, document texts, totals, cash discount, the other currency
// and the customer's accumulated purchases (@KUMUOSTOT). The print run's expander asks
// Asiakirjamuuttuja for a name and prints what it gives.
#include "invoice_print/layout_interpreter.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace LsLaskunSyotto {
class Laskuruutu;
}

namespace LsTulosta {

// The document as the variables read it: the value column of the entry screen's arrays (Null is
// an invalid QVariant; a date the program put there prints as d.m.yyyy), the customer-number
// boxes and the captions of the six total panels.
class Asiakirja {
public:
    virtual ~Asiakirja() = default;
    virtual QVariant ots1(int rivi) const = 0;    // UserDataOts1: 0 number … 8 cash-discount amount
    virtual QVariant ots2(int rivi) const = 0;    // UserDataOts2: your ref., our ref., delivery
    virtual QVariant ots3(int rivi) const = 0;    // UserDataOts3: extra fields 1 … 3
    virtual QVariant ots4(int rivi) const = 0;    // UserDataOts4: extra fields 4 … 6
    virtual QVariant laskOs(int rivi) const = 0;  // UserDataLaskOs: name, additional name, address, place, phone
    virtual QVariant toimOs(int rivi) const = 0;  // UserDataToimOs: the same for delivery
    virtual QVariant summat(int rivi) const = 0;  // UserDataSummat: 0 rows total … 5 final sum
    virtual QString asno() const = 0;             // txtAsno
    virtual QString toimAsno() const = 0;         // txtToimAsno
    // Captions of pnlMaaraYht, pnlYhtMkYht, pnlAleMkYht, pnlNtoMkYht, pnlAlvMkYht, pnlLoppusumma (0 … 5).
    virtual QString paneeli(int n) const = 0;
    // The VAT total of the document's printed VAT breakdown; none when it cannot be computed.
    virtual std::optional<double> alvYhteensa() const = 0;
    // Saves the document on screen (frmLasku.TallennaLasku); false when it was not saved.
    virtual bool tallennaLasku() = 0;
};

// The entry screen's document: the header rows 0-8, the references, the totals, the column totals
// of the six panels and the customer numbers through the interface the entry arithmetic uses; the
// extra fields and both addresses from the entry-screen arrays (UserDataOts3, UserDataOts4,
// UserDataLaskOs, UserDataToimOs); the VAT total from the printed VAT breakdown of the screen's
// rows. Saving is the entry screen's save.
class RuudunAsiakirja : public Asiakirja {
public:
    // `tallenna`: the caller's save of the document (tallennaLasku), none for a print that stores nothing.
    explicit RuudunAsiakirja(LsLaskunSyotto::Laskuruutu &ruutu, std::function<bool()> tallenna = {})
        : m_ruutu(ruutu), m_tallenna(std::move(tallenna))
    {
    }
    QVariant ots1(int rivi) const override;
    QVariant ots2(int rivi) const override;
    QVariant ots3(int rivi) const override;
    QVariant ots4(int rivi) const override;
    QVariant laskOs(int rivi) const override;
    QVariant toimOs(int rivi) const override;
    QVariant summat(int rivi) const override;
    QString asno() const override;
    QString toimAsno() const override;
    QString paneeli(int n) const override;
    std::optional<double> alvYhteensa() const override;
    bool tallennaLasku() override;

private:
    LsLaskunSyotto::Laskuruutu &m_ruutu;
    std::function<bool()> m_tallenna;
};

// A document asks to be paid only when its final sum is above zero: a credit note, or a document
// of nothing, prints no amount on the transfer form and no bank barcode, virtual or drawn, and the
// variables MAKSETTAVA and MAKSUN_ERÄPÄIVÄ print nothing while HYVITYS prints what it gives back.
bool pyytaaMaksua(double loppusumma);
bool pyytaaMaksua(const Asiakirja &asiakirja);

// What the print run tells the variables.
struct Tulostusvaihe {
    int sivu = 1;             // gLomakeSivu: the page of the copy being printed
    int sivuja = 1;           // SivujenMaara
    bool suoramaksu = false;  // gSuoramaksuLomake: a direct-payment form
    bool tuhaterotin = false; // the layout's @TUHATEROTIN: amounts with thousands apart ("72 790,00")
};

// The value of a document variable (the name without "@"/"#" and font suffix); none when the name
// is not one of them. A Null cell gives Laji::Tyhja. @KUMUOSTOT on an invoice opened for
// correction asks first whether to save it.
std::optional<Muuttujanarvo> Asiakirjamuuttuja(const QString &nimi, Asiakirja &asiakirja, const Tulostusvaihe &vaihe);

// "Toimitusosoite:" when any of the five delivery-address rows is not blank, else "".
QString Toimitusotsikko(const Asiakirja &asiakirja);

// A reference laid into "&&&&& &&&&& &&&&& &&&&&" from the right, not trimmed.
QString viiteRyhmiin(const QString &viite);
// An amount as "### ### ### ##0.00" with the Finnish decimal comma.
QString ryhmiteltyRaha(double x);
// An amount text as the layout asks for it: with @TUHATEROTIN the number with thousands apart and
// two decimals, otherwise (or when the text is no number) unchanged.
QString tulostettavaRaha(const QString &summa, bool tuhaterotin);

}  // namespace LsTulosta
