#pragma once
// "Tilisiirtolomakkeen piirto-osa": the drawing service of the preprinted invoice form's parts,
// the upper frames and the bank-transfer form, in the national generation (2007 and earlier) or
// the 2008 generation (transition period and SEPA time). It is never shown.
//
// A print request is a direct call: pyynto(tapa, koodi) sets lblTapa and gPsLomakeKoodi (and
// lblYotAlatiedot for the layout variable YOT2) and runs the dispatcher, which draws the part on
// the current printer's page before it returns. Every request draws, also two identical ones.
//
//   code  layout variables                     lblTapa  part
//   "1"   PS, TS                               "1"      transfer form of the company's generation
//   "2"   PST, TST; transfer-form test print   "2"      the same with the document's data
//   "3"   YO, YOK, YO2007; upper-frame test    "3"      upper frames of the company's generation
//   "4"   YOT, YOTK, YOT2007, YOT2             "4"      the same with the document's data
//   "5"   PSK, TSK, PS2007, TS2007             "1"      2008-generation transfer form
//   "6"   PSTK, TSTK, PST2007, TST2007         "2"      the same with data
//   "7"   PSS, TSS, PS2008, TS2008             "1"      2008-generation transfer form
//   "8"   PSTS, TSTS, PST2008, TST2008         "2"      the same with data
//   "9"   YOS, YO2008                          "3"      2008-generation upper frames
//   "10"  YOTS, YOT2008                        "4"      the same with data
//
// The drawing routines have no error handling of their own: an error reaches the printing routine
// that made the request.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;

// The document values that the form parts print with data: the value column of the entry screen's
// UserDataOts1 (rows 0 … 8), UserDataOts2 (0 … 2) and UserDataLaskOs (0 … 4) as text, the customer
// number box txtAsno, Loppusumma (UserDataSummat row 5) and the page of the copy being printed.
struct PsLomakkeenTiedot {
    QStringList ots1;
    QStringList ots2;
    QStringList laskOs;
    QString asno;
    double loppusumma = 0;
    int sivu = 1;

    // The row's text; "" past the end.
    static QString rivi(const QStringList &taulukko, int n) { return taulukko.value(n); }
};

class frmPsLomakePiirto : public QWidget {
    Q_OBJECT
public:
    explicit frmPsLomakePiirto(QWidget *parent = nullptr);
    ~frmPsLomakePiirto() override;

    // The form of the program, loaded at the first request; it stays loaded.
    static frmPsLomakePiirto &lomake();

    // One print request; returns when the part is drawn.
    void pyynto(const QString &tapa, const QString &koodi, bool yotAlatiedot = false);
    // The dispatcher: draws what gPsLomakeKoodi asks for.
    void lblAction_Change();

    QLabel *lblTapa;          // "1" … "4"
    QLabel *lblYotAlatiedot;  // "1": the upper frames add the seller's details line and clear it

    // The drawings of the form parts; "siirtymävaihe" asks for the 2008 generation's frames.
    virtual void tulostaYlaRaamit(const QString &siirtymavaihe = QString());
    // The national transfer form, or the 2008 one for that generation or the codes "5" … "8".
    void tulostaTslomake();
    virtual void tulostaKansallinenTslomake();
    virtual void TulostaTsLomake2008();

    // True when the company's transfer form is of the 2008 generation (its barcode settings file
    // is "viivak08.oma").
    static bool fe_OnkoTilisiirto2008();
    // True when tulostaTslomake hands the code over to the 2008 drawing.
    static bool fe_Tilisiirto2008Koodilla(const QString &koodi);

    // Captions, counted from 1: txtYo(i - 1) of frmLomAlku (frmLomAlku2008 with the marker);
    // caption 1 of a credit note is the company's HYVITYSLASKUTEKSTI, "HYVITYSLASKU" when blank.
    static QString TulostaYoTeksti(int i, const QString &siirtymavaihe = QString());
    // txtTs(i - 1) of frmLomAlku; caption 1 of a credit note is HYVITYSLASKUTEKSTI, also blank.
    static QString TulostaTsTeksti(int i);
    // txtTs(i - 1) of frmLomAlku2008.
    static QString TulostaTsTeksti2008(int i);
    // The offsets of the upper frames and of the transfer form in millimetres (the dialog's
    // centimetres × 10), from "lomalku.oma" or, for the 2008 generation, "lomalk08.oma".
    static double fe_YoAlkuMm(bool siirtymavaihe);
    static double fe_TsAlkuMm(bool siirtymavaihe);

    // The total of the document on screen, which tells a credit note (below 0). The entry window
    // gives it; without one the total is that of the document values below.
    static void setLoppusummanLahde(std::function<double()> lahde);
    // Where the document values come from: the print run (or a test) gives them; without a source
    // they are read from the entry screen registered with LsLaskunSyotto::asetaLaskuruutu (its
    // billing address excepted), and without that they are empty.
    static void setTietojenLahde(std::function<PsLomakkeenTiedot()> lahde);
    static PsLomakkeenTiedot tiedot();
    static double loppusumma();

    // Prints the text so that it ends at x, then moves to the next line.
    static void se_proi(const QString &teksti, double x);
    // A line from (x1 + dx, y1 + dy) to (x2 + dx, y2 + dy), `kyna` millimetres wide in printer
    // pixels (at least one).
    static void se_prViiva(double x1, double y1, double x2, double y2, double kyna, double dx, double dy);
};
