#pragma once
// The printer of the tests: keeps every ended job with all its drawing calls, prints nothing.
#include "platform/printer/Backend.h"

#include <memory>
#include <vector>

namespace printer {

class RecordingBackend : public Backend {
public:
    using Jobs = std::vector<Document>;

    // Jobs may be kept in a list shared with the test, so that they outlive the backend (a
    // printer chosen by name is made afresh at every choice).
    explicit RecordingBackend(QString deviceName = QStringLiteral("Testitulostin"),
                              std::shared_ptr<Jobs> jobs = std::make_shared<Jobs>());

    QString deviceName() const override { return m_deviceName; }
    // An A4 (or other) sheet with a margin of 240 twips on every side, at 600 dots per inch.
    PageGeometry geometry(const PageSetup &setup) const override;
    bool acceptsPaperBin(int paperBin) const override;
    bool acceptsCopies() const override { return !m_copiesRefused; }
    void print(const Document &document) override;

    // Ended jobs, oldest first.
    const Jobs &documents() const { return *m_documents; }

    // Test hooks: a printer that has no selectable bins, and one whose jobs fail with 482.
    void setPaperBinRefused(bool refused) { m_paperBinRefused = refused; }
    void setFailing(bool failing) { m_failing = failing; }
    // A printer that prints one copy only (refuses a copy count above 1).
    void setCopiesRefused(bool refused) { m_copiesRefused = refused; }

private:
    QString m_deviceName;
    std::shared_ptr<Jobs> m_documents;
    bool m_paperBinRefused = false;
    bool m_failing = false;
    bool m_copiesRefused = false;
};

}  // namespace printer
