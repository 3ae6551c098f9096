// The entry window as the document the layout variables print: its arrays and its total panels.
#include "invoice_entry/entry_window_fixture.h"

#include "documents/screen/entry_document.h"
#include "invoice_print/document_variables.h"

namespace {

// An unknown name comes out as the marker "<tuntematon>", so it can't be mistaken for a known
// variable whose value is empty, such as LISÄTIETO4 below.
QString arvo(LsTulosta::Asiakirja &a, const char *nimi)
{
    const auto m = LsTulosta::Asiakirjamuuttuja(QString::fromUtf8(nimi), a, {});
    return m ? m->teksti : QStringLiteral("<tuntematon>");
}

}  // namespace

TEST_F(EntryWindowFixture, LayoutVariablesReadTheEntryWindow)
{
    frmLasku &w = open();
    // The texts stand in the order of the six YHT… names in the table. No two are alike, so a
    // variable that reads a neighbouring total fails.
    w.naytaSarakesummat({"3", "100,00", "5,00", "76,61", "18,39", "95,00"});
    // The first index picks the line: LaskOs 0 is read by LASKUTUSNIMI and ToimOs 2 by
    // TOIMITUSOSOITE.
    LsGlobaalit::UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
    LsGlobaalit::UserDataToimOs(2, 1) = QStringLiteral("Varastotie 1");
    LsGlobaalit::UserDataOts3(0, 1) = QStringLiteral("Eka lisätieto");
    LsTulosta::RuudunAsiakirja a(w);
    const std::pair<const char *, QString> tapaukset[] = {
        {"YHTMÄÄRÄ", "3"},          {"YHTBRUTTOMK", "100,00"},       {"YHTALEMK", "5,00"},
        {"YHTNTOMK", "76,61"},      {"YHTALVMK", "18,39"},           {"YHTVEROLLINEN", "95,00"},
        {"LASKUTUSNIMI", "Asiakas Oy"}, {"TOIMITUSOSOITE", "Varastotie 1"}, {"TOIMITUSOTSIKKO", "Toimitusosoite:"},
        {"LISÄTIETO1", "Eka lisätieto"}, {"LISÄTIETO4", ""},          {"VIITTEENNE", ""},
    };
    for (const auto &[nimi, odotettu] : tapaukset)
        EXPECT_EQ(arvo(a, nimi), odotettu) << nimi;
}
