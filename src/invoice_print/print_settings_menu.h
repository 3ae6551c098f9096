#pragma once
// The menu commands of the entry window that open the print-settings dialogs ("&Määritä" and
// "T&ulosta"), and the ledger window's logo command. Each opens its dialog modally over `parent`;
// an error while loading a dialog is reported with the command's name (module "frmLasku").
class QWidget;

namespace LsTulostusasetukset {

void mnuMaaritaTuoterivit_Click(QWidget *parent);            // "&Tuoterivit paperille..."
void mnuLomAlku_Click(QWidget *parent);                      // "&Suomalainen tilisiirto (2007 ja aiempi)..."
void mnuLomAlku2008_Click(QWidget *parent);                  // "&Siirtymävaihe (2008-2010) ja SEPA-aika (2011-)..."
void mnuLogo_Click(QWidget *parent);                         // "&Logo..."
void mnuMaaritaLogo_Click(QWidget *parent);                  // ledger window "Lo&go..."
void mnuPankkiviivakoodi_Click(QWidget *parent);             // "&Suomalainen tilisiirto (2007 ja aiempi)..."
void mnuPankkiviivakoodi2008_Click(QWidget *parent);         // "S&iirtymävaihe (2008-2010) ja SEPA-aika (2011-)..."
void mnuViivakoodiVersio_Click(QWidget *parent);             // "&Versio (kansallinen/kansainvälinen)..."
void mnuEanViivakoodi_Click(QWidget *parent);                // "EAN viivakoodi tuoteriville ..."
void mnuLoppusummaALVmuodossa_Click(QWidget *parent);        // "Loppusumma ALV-muodossa..."
void mnuMaaritaLoppusummanTulostuminen_Click(QWidget *parent);  // "Loppusumman tulostuminen..."
void mnuMaaritaKopioteksti_Click(QWidget *parent);           // "Kopioteksti..."
void mnuMaaritaSiirtosummat_Click(QWidget *parent);          // "Siirtosummat..."
void mnuMaaritaVapTxtAlku_Click(QWidget *parent);            // "Vapaan t&ekstin aloituskohta..."
void mnuOmalomakkeenAsetukset_Click(QWidget *parent);        // "T&ulosta" → "Omalomakkeen asetukset..."
// "Vasen marginaali laskuun...": asks the left margin of printed invoices in centimetres, proposing
// the first line of "vasmarg.oma" (or "1.5" when there is none); a non-empty answer becomes the
// file's only line as typed, an empty answer or Cancel changes nothing.
void mnuVasenMarginaali_Click(QWidget *parent);

}  // namespace LsTulostusasetukset
