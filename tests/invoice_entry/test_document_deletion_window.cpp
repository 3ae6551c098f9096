// Deleting the newest invoice marks the entry window, whose next paint starts a new document with
// the freed number; an older one leaves the window alone.
#include "entry_window_fixture.h"

#include "documents/stored/document_deletion.h"

#include <QFile>

namespace {

class DeletionMarker : public EntryWindowFixture {
protected:
    void tallennettu(const char *tunniste, const char *numero)
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                   {QString::fromLatin1(tunniste), QString::fromLatin1(numero)});
    }
};

TEST_F(DeletionMarker, NewestInvoiceMarksTheWindowAndTheNextDocumentTakesItsNumber)
{
    tallennettu("1", "40");
    tallennettu("2", "41");
    writeBytes(company + QStringLiteral("lsno.oma"), "41\r\n");
    frmLasku &w = open();
    w.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(LsGlobaalit::UserDataOts1.arvo(0), QStringLiteral("42"));

    LsLaskunSyotto::PoistaTallennettuAsiakirja(QStringLiteral("1"), QStringLiteral("40"));
    EXPECT_TRUE(w.Tag.isEmpty());

    LsLaskunSyotto::PoistaTallennettuAsiakirja(QStringLiteral("2"), QStringLiteral("41"));
    EXPECT_EQ(w.Tag, QStringLiteral("poistettu uusin lasku"));
    EXPECT_EQ(readBytes(company + QStringLiteral("lsno.oma")), QByteArray("40\r\n"));
    w.repaint();
    EXPECT_TRUE(w.Tag.isEmpty());
    EXPECT_EQ(LsGlobaalit::UserDataOts1.arvo(0), QStringLiteral("41"));
}

}  // namespace
