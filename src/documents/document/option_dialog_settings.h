#pragma once
// The settings objects of the option dialogs whose values the document reads while it computes and
// lays out an invoice. The dialogs (invoice_entry/dialogs/, registers/register_settings_dialogs.h)
// load and write their files through these same objects, so a value saved in a dialog is what the
// next computation reads.
#include "company/dialog_settings.h"

namespace LsLaskunSyotto {

Lomakeasetukset &alvKayttaytymisenAsetukset();      // "alvkaytt.oma" (frmALVkayttaytyminen)
Lomakeasetukset &porrasAlennuksenAsetukset();       // "monipale.oma" (frmPorrasAle)
Lomakeasetukset &bruttohinnanSyotonAsetukset();     // "maarbrsy.oma" (frmMaaritaBruttohinnanSyotto)
Lomakeasetukset &lisakenttienAsetukset();           // "lasots34.oma" (frmMaaritaOts34)
Lomakeasetukset &tabulointijarjestyksenAsetukset(); // "maartab.oma" (frmMaaritaTabulointijarjestys)
Lomakeasetukset &asiakkaanTallentumisenAsetukset(); // "astall.oma" (frmMaaritaAsiakkaanTallentuminen)

// A free text row gets VAT code 0 and no unit (optTekstirivi), rather than the defaults of a new product.
bool tekstiriviNollaAlv();
// The customer field of the stepped row discount; "" when it is not in use.
QString porrasAleKentta();
// The extra field (1 … 6) into which a row's customer discount goes; 0 when none.
int riviAleLisatieto();
// A gross price typed changes the unit price (optAhinta) rather than the discount.
bool muutetaanAhintaa();
// The customer field tied to extra header field i (0 … 5); "" for none.
QString lisakentanKentta(int i);

}  // namespace LsLaskunSyotto
