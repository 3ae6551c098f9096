#!/usr/bin/env python3
"""Checks that the includes of src/ keep to the floors of docs/layers.md.

Floors, each including only what lies on it or below it:
    platform < foundation < company < subsystems < app
(main.cpp and demo_main.cpp stand above them all). Besides:
  - only invoice entry's window and dialogs include the entry window's header (frmLasku.h);
  - invoice printing includes nothing of invoice entry's window and dialogs, and invoice entry's
    document, saving and stored-document code includes nothing of invoice printing, so the two
    folders form no cycle.

Prints every include that breaks a rule and is not in ALLOWED below, and exits 1 if there is one.
Usage: check-layers.py [source root, default: the src/ beside this script]
"""
import fnmatch
import pathlib
import re
import sys

FLOORS = {"platform": 0, "foundation": 1, "company": 2, "app": 4}
SUBSYSTEMS = {
    "reports", "invoice_entry", "registers", "invoice_print", "ledger", "bank_files", "einvoice",
    "einvoice_viewer", "orders", "journals", "letters", "statistics",
}
SUBSYSTEM_FLOOR = 3
TOP_FILES = {"main.cpp", "demo_main.cpp"}

ENTRY_WINDOW_HEADER = "invoice_entry/window/frmLasku.h"
ENTRY_SCREEN_FOLDERS = ("invoice_entry/window/", "invoice_entry/dialogs/")
ENTRY_LOGIC_FOLDERS = ("invoice_entry/document/", "invoice_entry/saving/", "invoice_entry/stored/")

# Includes that break a rule and stay for now: (including file, included header, why). Globs allowed.
# Keep it short: an entry goes when the code it names moves.
ALLOWED = [
    ("foundation/*", "company/globals.h",
     "the shared routines read the company folder, version and currency of the company in use from "
     "the start-up module's globals, as their modules always have; passing them in would change "
     "every caller"),
    ("foundation/bank_barcode.cpp", "company/company_settings.h",
     "the bank barcode reads the company's account settings; it is drawn by several subsystems"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(path):
    """The floor of a path under src/ ("invoice_entry/window/frmLasku.h"), or None outside them."""
    if path in TOP_FILES:
        return 5
    top = path.split("/", 1)[0]
    if top in FLOORS:
        return FLOORS[top]
    if top in SUBSYSTEMS:
        return SUBSYSTEM_FLOOR
    return None


FLOOR_NAMES = {0: "platform", 1: "foundation", 2: "company", 3: "a subsystem", 4: "app", 5: "the program"}


def broken_rule(source, header):
    """Why including `header` from `source` breaks a rule, or None."""
    src_floor, hdr_floor = floor_of(source), floor_of(header)
    if src_floor is None or hdr_floor is None:
        return None
    if hdr_floor > src_floor:
        return "%s includes %s, which lies above it" % (FLOOR_NAMES[src_floor], FLOOR_NAMES[hdr_floor])
    if header == ENTRY_WINDOW_HEADER and not source.startswith(ENTRY_SCREEN_FOLDERS):
        return "only invoice entry's window and dialogs include the entry window"
    if source.startswith("invoice_print/") and header.startswith(ENTRY_SCREEN_FOLDERS):
        return "invoice printing includes invoice entry's window or dialogs"
    if source.startswith(ENTRY_LOGIC_FOLDERS) and header.startswith("invoice_print/"):
        return "invoice entry's logic includes invoice printing (a cycle with printing)"
    return None


def allowed(source, header):
    return any(fnmatch.fnmatch(source, s) and fnmatch.fnmatch(header, h) for s, h, _ in ALLOWED)


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not root.is_dir():
        print("check-layers: no source folder %s" % root, file=sys.stderr)
        return 2
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        source = file.relative_to(root).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            why = broken_rule(source, header)
            if why and not allowed(source, header):
                faults.append("src/%s:%d: %s: %s" % (source, number, header, why))
    for fault in faults:
        print(fault)
    if faults:
        print("check-layers: %d include(s) against the floors (see docs/layers.md)" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
