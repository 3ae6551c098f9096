#pragma once
// The line work of the ReceiverInfo notices: recognising a notice file, its line-broken copy and
// cutting a received file into its single-message part files. No value is read here.
#include <QString>
#include <QStringList>

namespace FinvoiceYhteiset {

// True when some line of the file holds "</FinvoiceReceiverInfo>" (exact case); an unreadable file
// is reported and gives False.
bool finv_OnkoVastaanottoilmoitus(const QString &polku);

// The name of the line-broken copy: "_rivitetty" before the last four characters when the path holds
// a ".", appended otherwise.
QString finv_RivitettyNimi(const QString &polku);

// The name of part n of a received file: "_" and n before the first "." of the file name (appended
// when it has none). A name already taken by a file gets "_1", "_2" … before its extension.
QString finv_OsanNimi(const QString &polku, int n);

// The notice files among the plain files of the folder (no sub-folders), in name order.
QStringList finv_Vastaanottoilmoitukset(const QString &kansio);

// Cuts the line-broken copy of a received file into part files beside the received file: a part
// begins at a line not empty after trimming and ends with the first following line holding
// "</FinvoiceReceiverInfo>", or at the end of the copy. The paths of the parts written.
QStringList finv_PilkoOsiin(const QString &vastaanotettu, const QString &rivitetty);

}  // namespace FinvoiceYhteiset
