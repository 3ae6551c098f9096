#pragma once
// The one error type of the platform layers. It carries the number that the old run time
// would have raised, so that the error reporter and the routines' "expected numbers" lists
// keep their meaning.
#include <QString>
#include <exception>
#include <string>

namespace platform {

namespace err {
inline constexpr int ReturnWithoutGosub = 3;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int PrinterError = 482;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int CouldNotFindFile = 3024;
inline constexpr int NotValidPath = 3044;
inline constexpr int NotADatabase = 3051;  // "cannot open file": not a database of ours
inline constexpr int TooFewParameters = 3061;
inline constexpr int SyntaxError = 3075;
inline constexpr int NoSuchTable = 3078;
inline constexpr int ItemNotFound = 3265;
inline constexpr int FieldAlreadyExists = 3191;
inline constexpr int TableAlreadyExists = 3010;
inline constexpr int DatabaseLocked = 3260;
inline constexpr int CouldNotLock = 3218;
inline constexpr int CouldNotUseTemp = 3228;
inline constexpr int DialogCancelled = 32755;
}  // namespace err

class VbError : public std::exception {
public:
    // systemText: the text of the system or library below, when the description gives it in other
    // words (the error log keeps it).
    VbError(int number, QString description, QString systemText = QString())
        : m_number(number), m_description(std::move(description)), m_systemText(std::move(systemText)),
          m_what(m_description.toStdString()) {}

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &systemText() const noexcept { return m_systemText; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_systemText;
    std::string m_what;
};

}  // namespace platform
