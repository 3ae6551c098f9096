#!/usr/bin/env python3
"""The layer check fed small source trees: each include against a rule fails it, allowed ones pass."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# (including file, included header, fails)
CASES = [
    ("foundation/files.cpp", "app/frmMDI.h", True),
    ("foundation/files.cpp", "company/company_settings.h", True),
    ("company/vat_rates.cpp", "registers/register_globals.h", True),
    ("company/frame.cpp", "report_engine/print_start.h", True),
    ("report_engine/print_start.cpp", "documents/screen/entry_document.h", True),
    ("documents/screen/totals.cpp", "app/globals.h", True),
    ("documents/screen/totals.cpp", "ledger/open_invoices.h", True),
    ("documents/saving/save_document.cpp", "registers/frmAsiakas.h", True),
    ("documents/screen/row_order.cpp", "invoice_entry/window/frmLasku.h", True),
    ("registers/frmAsiakas.cpp", "invoice_entry/window/frmLasku.h", True),
    ("registers/frmAsiakas.cpp", "invoice_entry/window/entry_window.h", True),
    ("app/frmVuodet.cpp", "invoice_entry/dialogs/frmHaku.h", True),
    ("app/frmMDI.cpp", "invoice_entry/window/frmLasku.h", True),
    ("ledger/frmAvoimetLaskut_menu.cpp", "bank_files/ktl_run.h", True),  # the listed pair runs the other way
    ("reports/address_labels.cpp", "registers/register_globals.h", True),
    ("platform/dao/Database.cpp", "foundation/files.h", True),
    ("invoice_entry/window/frmLasku_rows.cpp", "invoice_entry/window/frmLasku.h", False),
    ("invoice_entry/dialogs/frmPoistaLasku.cpp", "invoice_entry/window/frmLasku.h", False),
    ("invoice_entry/window/frmLasku_print_command.cpp", "invoice_print/print_run.h", False),
    ("invoice_print/print_run.cpp", "documents/saving/save_document.h", False),
    # The document on the entry screen is invoice entry's and the frame's; the rest take it as a value.
    ("orders/order_rows.cpp", "documents/screen/entry_document.h", True),
    ("documents/saving/save_rows.cpp", "documents/screen/entry_screen.h", True),
    ("invoice_entry/window/frmLasku_rows.cpp", "documents/screen/row_order.h", False),
    ("app/work_phases.cpp", "documents/screen/entry_document.h", False),
    ("orders/order_save.cpp", "documents/saving/save_document.h", False),
    ("bank_files/ktl_booking.cpp", "ledger/ledger_booking.h", False),
    ("registers/frmTuote.cpp", "reports/address_labels.h", False),
    ("registers/frmTuote.cpp", "report_engine/print_start.h", False),
    ("app/work_phases.cpp", "registers/frmAsiakas.h", False),
    ("app/work_phases.cpp", "invoice_entry/window/entry_window.h", False),
    ("documents/stored/stored_documents.cpp", "documents/saving/save_database.h", False),
    ("main.cpp", "app/startup.h", False),
    ("foundation/numbers_money.cpp", "foundation/session_globals.h", False),
]


def write_tree(root, includes):
    """Files under root, each including the headers given: {file: [header, ...]}."""
    for source, headers in includes.items():
        file = pathlib.Path(root) / source
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text("".join('#include "%s"\n' % h for h in headers))


def run(tree):
    return subprocess.run([sys.executable, str(SCRIPT), str(tree)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_each_include_alone(self):
        for source, header, fails in CASES:
            with self.subTest(source=source, header=header), tempfile.TemporaryDirectory() as root:
                file = pathlib.Path(root) / source
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text('#include "%s"\n#include <QString>\n' % header)
                result = run(root)
                self.assertEqual(result.returncode, 1 if fails else 0, result.stdout + result.stderr)
                if fails:
                    self.assertIn("src/%s:1: %s" % (source, header), result.stdout)

    def test_two_subsystems_including_each_other_fail_both_ways_and_as_a_cycle(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"bank_files/ktl_booking.cpp": ["ledger/ledger_booking.h"],
                              "ledger/ledger_booking.h": [],
                              "ledger/frmAvoimetLaskut_menu.cpp": ["bank_files/ktl_run.h"],
                              "bank_files/ktl_run.h": []})
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertIn("src/ledger/frmAvoimetLaskut_menu.cpp:1: bank_files/ktl_run.h", result.stdout)
            self.assertIn("folder cycle: bank_files -> ledger -> bank_files", result.stdout)

    def test_a_cycle_through_headers_fails_though_every_include_keeps_its_floor(self):
        # The screen document reaches the stored documents only through a header of saving, and the
        # stored documents' header comes back to the screen: no single include breaks a floor.
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"documents/screen/row_order.cpp": ["documents/saving/save_database.h"],
                              "documents/saving/save_database.h": ["documents/stored/stored_documents.h"],
                              "documents/stored/stored_documents.h": ["documents/screen/entry_document.h"],
                              "documents/screen/entry_document.h": []})
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertIn("folder cycle: documents/saving -> documents/stored -> documents/screen -> "
                          "documents/saving", result.stdout)
            self.assertIn("src/documents/saving/save_database.h:1: documents/stored/stored_documents.h",
                          result.stdout)

    def test_the_table_counts_the_includes_between_folders(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"orders/a.cpp": ["documents/screen/x.h", "documents/screen/y.h"],
                              "orders/b.cpp": ["documents/saving/z.h"]})
            result = subprocess.run([sys.executable, str(SCRIPT), "--table", root], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.splitlines(), ["orders\tdocuments/saving\t1", "orders\tdocuments/screen\t2"])

    def test_the_real_tree_keeps_the_rules(self):
        result = run(SCRIPT.parent.parent / "src")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
