#pragma once
// The invoicing databases of a company: the ".qas" files of the company folder, each with the
// dates of its first and last invoice, the most recently used one first.
#include "platform/forms/RowSource.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tietokantaluettelo {

struct Tietokanta {
    QString polku;     // full path of the database file, as found
    QString alkupvm;   // date text of the earliest invoice; empty when none or unreadable
    QString loppupvm;  // date text of the latest invoice
};

// The ".qas" files of the company folder (the extension in any letter case), in name order.
QStringList laskutustietokannat(const QString &yrityskansio);

// The first and last invoice dates of one database: Min and Max of CDate([Päivämäärä]) over
// Laskuotsikot, as date text "d.m.yyyy"; empty for a database without that table or without rows.
// Errors reach the caller (3051 not a database, 13 a date text that is no date, ...).
Tietokanta lueTietokanta(const QString &polku);

// Moves the row whose last date is the latest (the first of equal dates) to the first row, the
// first row taking its place; rows without a last date never move.
void uusinEnsin(QList<Tietokanta> &rivit);

// The grid's rows: three text columns "Tietokanta", "Alkupvm", "Loppupvm". Cells may be edited;
// an edit changes only these rows, never a file.
class Tietokantarivit : public platform::forms::RowSource {
public:
    explicit Tietokantarivit(QList<Tietokanta> rivit = {});

    int columnCount() const override { return 3; }
    QString columnName(int column) const override;
    int rowCount() const override { return int(m_rivit.size()); }
    QVariant value(int row, int column) const override;
    bool setValue(int row, int column, const QVariant &value) override;
    void setCurrentRow(int row) override { m_nykyinen = row; }
    int currentRow() const override { return m_nykyinen; }

    const QList<Tietokanta> &rivit() const { return m_rivit; }

private:
    QList<Tietokanta> m_rivit;
    int m_nykyinen = -1;
};

}  // namespace tietokantaluettelo
