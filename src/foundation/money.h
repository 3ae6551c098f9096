#pragma once
// Exact money: whole cents in an integer. Ledger sums, splits and comparisons are made in it, so
// that amounts that must come out to zero do; it is converted once from a stored DOUBLE field
// (half a cent away from zero) and back when written.
#include <QString>
#include <QVariant>
#include <compare>

namespace VareZevYht2 {

class Raha {
public:
    constexpr Raha() = default;
    static constexpr Raha senteista(qint64 sentit) { return Raha(sentit); }
    // The amount to the nearest cent, halves away from zero, the value first taken to 15
    // significant digits (2.675 gives 2,68).
    static Raha luvusta(double x);
    // A stored field: Null gives 0.
    static Raha arvosta(const QVariant &arvo);

    constexpr qint64 sentit() const { return m_sentit; }
    double luku() const { return double(m_sentit) / 100.0; }
    constexpr bool onNolla() const { return m_sentit == 0; }
    // Money text: a decimal comma, two decimals, a leading "-", no grouping ("0,30", "-100,00").
    QString teksti() const;

    constexpr Raha operator-() const { return Raha(-m_sentit); }
    constexpr Raha &operator+=(Raha r) { m_sentit += r.m_sentit; return *this; }
    constexpr Raha &operator-=(Raha r) { m_sentit -= r.m_sentit; return *this; }
    friend constexpr Raha operator+(Raha a, Raha b) { return a += b; }
    friend constexpr Raha operator-(Raha a, Raha b) { return a -= b; }
    friend constexpr auto operator<=>(Raha, Raha) = default;

private:
    constexpr explicit Raha(qint64 sentit) : m_sentit(sentit) {}
    qint64 m_sentit = 0;
};

}  // namespace VareZevYht2
