#pragma once
// The stock-change log "vamuutos.log" beside the product register: a database with the one table
// Varastonmuutokset, held open while a company is open; every append goes through its recordset.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace Varastonmuutosloki {

inline platform::dao::Database gLokiKanta;
inline platform::dao::Recordset gLoki;

// The log's folder: that of the product register (basic setting TUOTTEET) when its path names a
// folder, otherwise the company folder; ends in "/".
QString vml_Kansio();

// Closes the log (errors ignored) and opens it again, creating the database and its table when
// the file is missing. Errors are reported through the error reporter.
void vml_AlustaVarastonmuutosloki();

// Closes the log; errors ignored.
void vml_Sulje();

}  // namespace Varastonmuutosloki
