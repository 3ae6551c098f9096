#pragma once
// The writes of one row grid edit (the typed value, the product's fields, the row's arithmetic, its
// account) as one write of the row table's file: its lock is taken and released once, not for each.
#include "platform/dao/Database.h"

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// Each write stays as it is alone (a RowWrite inside adds nothing); leaving on an error keeps what
// was written before it, as the writes one by one would have. Begins only when the connection has
// no transaction open and the lock can be taken now (else the writes lock one by one).
class RivinKirjoitukset {
public:
    explicit RivinKirjoitukset(const platform::dao::Recordset &rivit);
    RivinKirjoitukset(const RivinKirjoitukset &) = delete;
    RivinKirjoitukset &operator=(const RivinKirjoitukset &) = delete;
    ~RivinKirjoitukset();  // commits; a failure rolls back silently

    // Commits; a failure rolls back (nothing of the writes stays) and raises, as a single write's would.
    void valmis();

private:
    platform::dao::Database m_db;
    bool m_auki = false;
};

}  // namespace LsLaskunSyotto
