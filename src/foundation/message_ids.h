#pragma once
// Running identifiers of outgoing messages, kept in small counter databases, and the creation
// time stamp of a payment file. A number is read and the next one stored inside one write
// transaction, so two workstations sharing the folder never draw the same identifier.
#include <QDateTime>
#include <QString>

namespace SEPA {

// "VelmorL-" + yyyymmdd + "-" + number, from "svmigrmi.oma" in the data root (first 20000001).
QString svmigr_VapaaMessageId();
// "-" + yyyymmddhhnnss + "-" + number, from "sepamsg.oma" in the company folder (first 1).
QString SEPA_Tilisiirto_VapaaMsgId();
// "-" + yyyymmdd + "-" + number, from "sepapmt.oma" in the company folder (first 1).
QString SEPA_Tilisiirto_VapaaPmtInfId();
// Local time "yyyy-mm-ddThh:nn:ss" with its UTC offset, e.g. "2024-07-05T14:30:05+03:00".
QString SEPA_Tilisiirto_Aikaleima(const QDateTime &hetki = QDateTime::currentDateTime());

}  // namespace SEPA
