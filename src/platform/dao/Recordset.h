#pragma once
// A recordset: the rows of a table or a query, with a current record, as the old data-access
// objects gave them.
//
// - dbOpenTable: one table; updatable; Index + Seek.
// - dbOpenDynaset: a table or a query; updatable when the query reads one table (Edit/Update write
//   back by the row's rowid); a join or a grouped query is read-only.
// - dbOpenSnapshot: read-only.
// A query's rows are read when the recordset opens (and at Requery); a recordset opened by table
// name reads them when first used, so AddNew + Update alone never read the table. An open recordset
// holds no lock on the file; rows that other users add later appear after Requery. Rows added with
// AddNew go to the end, and the current record stays where it was (Bookmark = LastModified() moves
// to it). Edit/Update never overwrite another user's change: Update raises 3197 instead.
//
//   auto rs = db.OpenRecordset("SELECT * FROM Asiakkaat WHERE Numero = ?", dbOpenDynaset, {nro});
//   while (!rs.Eof()) { QVariant nimi = rs.Fields["Nimi"]; rs.MoveNext(); }   // Null = invalid QVariant
//   rs.AddNew(); rs.Fields["Nimi"] = "Oy Ab"; rs.Update();
//   rs.FindFirst("[Koodi] = 'K1'"); if (rs.NoMatch()) ...
#include "platform/dao/DaoTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform::dao {

class Database;

namespace detail {
struct RecordsetData;
}

// One field of a recordset's current record (or of the record being added or edited).
class FieldRef {
public:
    QVariant Value() const;  // Null is an invalid QVariant; 3021 without a current record
    operator QVariant() const { return Value(); }
    bool isNull() const { return !Value().isValid(); }
    // Only between AddNew/Edit and Update (3020 otherwise). Converts to the field's type (3421 when it
    // cannot), refuses a text longer than the field (3163).
    void setValue(const QVariant &value);
    FieldRef &operator=(const QVariant &value)
    {
        setValue(value);
        return *this;
    }
    FieldRef &operator=(const FieldRef &other)
    {
        setValue(other.Value());
        return *this;
    }
    FieldRef(const FieldRef &) = default;

    QString Name() const;
    DataType Type() const;
    int Size() const;
    long Attributes() const;
    int OrdinalPosition() const;
    QString SourceTable() const;  // the table the value comes from; empty for a computed value

private:
    friend class RecordsetFields;
    FieldRef(std::shared_ptr<detail::RecordsetData> d, int index) : d(std::move(d)), m_index(index) {}
    std::shared_ptr<detail::RecordsetData> d;
    int m_index;
};

class RecordsetFields {
public:
    int Count() const;
    FieldRef operator[](int index) const;           // 3265 when out of range
    FieldRef operator[](const QString &name) const; // ignoring case (brackets allowed); 3265 when missing
    FieldRef operator[](const char *name) const { return (*this)[QString::fromUtf8(name)]; }
    bool Exists(const QString &name) const;

private:
    friend class Recordset;
    std::shared_ptr<detail::RecordsetData> d;
};

class Recordset {
public:
    Recordset();  // closed
    RecordsetFields Fields;

    bool isOpen() const;
    void Close();
    RecordsetType Type() const;
    bool Updatable() const;
    QString Name() const;  // the table name or SQL text it was opened with

    bool Bof() const;
    bool Eof() const;
    int RecordCount() const;  // exact: the rows of the recordset that are not deleted
    // Reading on demand, for views that show rows as they are scrolled to: the records that a walk
    // from the first one reaches without reading further (not deleted), whether every row is read,
    // and reading at least `rows` more rows of the query (fewer at its end). RecordCount, MoveLast
    // and FindLast read everything (MoveLast of a recordset that ReachesAnyPlace only the last row).
    int RecordsRead() const;
    bool AllRead() const;
    void ReadMore(int rows);
    // The place of the current record among the records (from 0, deleted ones not counted); -1 without
    // a current record, and while it is a record that a find reached before the rows ahead of it
    // were read (its place is known only by reading them), unless the recordset ReachesAnyPlace.
    int AbsolutePosition() const;
    // Moves to the record at the place (from 0); 3021 when there is none. A recordset opened by a
    // table's name (without an Index) reaches it without reading the records before it, and then
    // AbsolutePosition tells the place of a record a find reached ahead too.
    void setAbsolutePosition(int place);
    bool ReachesAnyPlace() const;
    // Such a recordset counts its records by asking SQLite (no row read); others as RecordCount.
    int CountedRecordCount() const;
    void MoveFirst();         // 3021 on an empty recordset
    void MoveLast();
    void MoveNext();          // 3021 at Eof
    void MovePrevious();      // 3021 at Bof
    void Move(int rows);

    void AddNew();
    // 3021 without a current record; 3027 on a read-only recordset. Reads the row again: Update writes
    // only while the row still holds these values.
    void Edit();
    // 3197 when another user changed the row since Edit (nothing is written, the edit ends and the
    // row shows the other user's values); 3167 when it was deleted.
    void Update();
    void CancelUpdate();
    void Delete();  // the current record; it stays current (reading it gives 3167) until a move
    EditMode editMode() const;

    // Jet criterion over the recordset's fields, e.g. "[Numero] = ? AND Nimi LIKE ?", with the values
    // bound to its "?" in order: a value typed by a user or read from a file goes into params, never
    // into the criterion's text. Subqueries are refused (3075); too few values 3061. The current
    // record moves to the match; without one NoMatch() is true and the current record stays.
    void FindFirst(const QString &criterion, const QVariantList &params = {});
    void FindLast(const QString &criterion, const QVariantList &params = {});
    void FindNext(const QString &criterion, const QVariantList &params = {});
    void FindPrevious(const QString &criterion, const QVariantList &params = {});
    bool NoMatch() const;

    QByteArray Bookmark() const;  // 3021 without a current record
    void setBookmark(const QByteArray &bookmark);  // 3159 when not of this recordset (or its clones)
    QByteArray LastModified() const;  // the record last added or changed

    // The current record's identity in the one table the recordset reads (SQLite's rowid): two
    // recordsets over that table stand on the same row exactly when their identities are equal,
    // whatever the rows hold. 3021 without a current record; 3251 for a recordset that does not
    // read one table of its own file.
    qint64 RowIdentity() const;
    // Moves to the record of that identity, reading no more rows than a find would; NoMatch() when
    // the recordset has no such record (and the current record stays). 3251 as RowIdentity.
    void FindRowIdentity(qint64 identity);

    Recordset Clone() const;  // same rows and bookmarks, own position (none until a move)
    // Both handles are the one recordset (a copy of the handle, not a clone); false for closed ones.
    bool isSameRecordset(const Recordset &other) const { return d && d == other.d; }
    // The database the recordset was opened on: a transaction begun there covers its writes.
    Database database() const;
    void Requery();           // reads the rows again; current = first

    // Table-type only: the index that orders the rows ("PrimaryKey" or an index name), and Seek on
    // it with ">", ">=", "=", "<=" or "<" and one value per index field (or fewer, from the first).
    QString Index() const;
    void setIndex(const QString &name);
    void Seek(const QString &comparison, const QVariantList &keys);

private:
    friend class Database;
    explicit Recordset(std::shared_ptr<detail::RecordsetData> data);
    std::shared_ptr<detail::RecordsetData> d;
};

}  // namespace platform::dao
