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
    ("company/vat_rates.cpp", "registers/register_globals.h", True),
    ("invoice_entry/document/totals.cpp", "app/globals.h", True),
    ("registers/frmAsiakas.cpp", "invoice_entry/window/frmLasku.h", True),
    ("invoice_entry/document/row_order.cpp", "invoice_entry/window/frmLasku.h", True),
    ("invoice_print/print_run.cpp", "invoice_entry/dialogs/frmHaku.h", True),
    ("invoice_entry/saving/save_document.cpp", "invoice_print/print_run.h", True),
    ("platform/dao/Database.cpp", "foundation/files.h", True),
    ("invoice_entry/window/frmLasku_rows.cpp", "invoice_entry/window/frmLasku.h", False),
    ("invoice_entry/dialogs/frmHaku.cpp", "invoice_entry/window/frmLasku.h", False),
    ("invoice_entry/window/frmLasku_print_command.cpp", "invoice_print/print_run.h", False),
    ("invoice_print/print_run.cpp", "invoice_entry/document/entry_document.h", False),
    ("registers/frmTuote.cpp", "reports/print_start.h", False),
    ("app/frmMDI.cpp", "invoice_entry/window/frmLasku.h", True),
    ("app/work_phases.cpp", "registers/frmAsiakas.h", False),
    ("main.cpp", "app/startup.h", False),
    ("foundation/numbers_money.cpp", "company/globals.h", False),  # in the allow-list
]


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

    def test_the_real_tree_keeps_the_rules(self):
        result = run(SCRIPT.parent.parent / "src")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
