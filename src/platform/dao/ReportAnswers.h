#pragma once
// Answers to a user's SQL report, bound as parameters. A stored report text marks its answers
// %1, %2, ... ("WHERE Asiakasnumero = '%1' AND Pvm BETWEEN DateValue('%2') AND DateValue('%3')");
// the answers typed in the report window are never pasted into the SQL text: each mark becomes a
// "?" and the answer its value.
//
//   BoundStatement q = bindReportAnswers(reportText, {answer1, answer2, answer3});
//   auto rs = db.OpenRecordset(q.sql, dbOpenSnapshot, q.params);
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform::dao {

struct BoundStatement {
    QString sql;         // the report text with "?" in place of its marks
    QVariantList params; // the values of those "?", in order
};

// Marks %1 ... %9 take answers[0] ... answers[8] (a missing answer is an empty text):
// - a quoted mark '%1' (or "%1") becomes ? with the answer as text; a mark inside a longer quoted text
//   ('%1*' in a LIKE pattern) becomes ('' & ? & '*'), so the answer stays text, quotes and all;
// - a bare mark (= %1) becomes ? with the answer as a number when it reads as one on a Finnish
//   workstation ("2025", "12,5"), else as text; digits right after it join its value (%10 with the
//   answer 5 is 50);
// - a date literal #%1# becomes CDate(?), which reads the answer as a Finnish date;
// - marks inside [bracketed names] stay as they are (an answer is never a name).
// Only the marks up to highestMark are answers; a higher one stays in the text as it stands.
BoundStatement bindReportAnswers(const QString &reportSql, const QStringList &answers, int highestMark = 9);

}  // namespace platform::dao
