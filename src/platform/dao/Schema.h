#pragma once
// Internal to platform/dao: reading and writing the schema of a connection.
#include "platform/dao/TableDefs.h"

#include <vector>

namespace platform::dao::detail {

struct Connection;

struct TableDefData {
    std::shared_ptr<Connection> conn;  // null for a definition not yet appended
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    TextCollation collation = TextCollation::Finnish;  // of the text fields, when the table is created
};

// The collation of text fields: case-insensitive, Å Ä Ö after Z (registered by jet::registerFunctions).
inline constexpr const char *textCollation = "FI";

QString stripBrackets(const QString &name);
bool sameName(const QString &a, const QString &b);  // ignoring case

QStringList tableNames(const Connection &c, const QString &schema = QStringLiteral("main"));
// The table's name as stored, found ignoring case and brackets; empty when there is none.
QString storedTableName(const Connection &c, const QString &name, const QString &schema = QStringLiteral("main"));

std::vector<Field> loadFields(const Connection &c, const QString &table, const QString &schema = QStringLiteral("main"));
std::vector<Index> loadIndexes(const Connection &c, const QString &table);
std::shared_ptr<TableDefData> loadTableDef(const std::shared_ptr<Connection> &c, const QString &storedName);

QString columnDefinition(const Field &f, TextCollation collation = TextCollation::Finnish);
void createTable(Connection &c, const TableDefData &def);
void addField(Connection &c, const QString &table, const Field &f);  // not a counter
void addIndex(Connection &c, const QString &table, const Index &index);

}  // namespace platform::dao::detail
