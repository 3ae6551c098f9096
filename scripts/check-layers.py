#!/usr/bin/env python3
"""Checks that the includes of src/ keep to the floors of docs/layers.md.

Floors, each including only what lies on it or below it:
    platform < foundation < company < report_engine < documents < subsystems < app
(main.cpp and demo_main.cpp stand above them all). Besides:
  - a subsystem includes another only where SUBSYSTEM_INCLUDES names the pair, with its reason;
  - no folder cycle: following includes from folder to folder (through headers, whatever their floor)
    never comes back to the folder it started from;
  - outside invoice entry, only the frame includes anything of invoice_entry/, and only its door
    (window/entry_window.h); only invoice entry's window and dialogs include frmLasku.h;
  - only invoice entry and the frame include the entry screen's room documents/screen/.

Prints every include that breaks a rule and is not in ALLOWED below, and every folder cycle with one
include per step, and exits 1 if there is one.
Usage: check-layers.py [--table] [source root, default: the src/ beside this script]
  --table  prints the includes between folders (from, to, count) instead of checking.
"""
import collections
import fnmatch
import pathlib
import re
import sys

FLOORS = {"platform": 0, "foundation": 1, "company": 2, "report_engine": 3, "documents": 4, "app": 6}
SUBSYSTEMS = {
    "reports", "invoice_entry", "registers", "invoice_print", "ledger", "bank_files", "einvoice",
    "einvoice_viewer", "orders", "journals", "letters", "statistics",
}
SUBSYSTEM_FLOOR = 5
TOP_FILES = {"main.cpp", "demo_main.cpp"}
FLOOR_NAMES = {0: "platform", 1: "foundation", 2: "company", 3: "the report engine", 4: "documents",
               5: "a subsystem", 6: "app", 7: "the program"}

ENTRY_WINDOW_HEADER = "invoice_entry/window/frmLasku.h"
ENTRY_SCREEN_FOLDERS = ("invoice_entry/window/", "invoice_entry/dialogs/")
ENTRY_DOOR = "invoice_entry/window/entry_window.h"
# The document on the entry screen: only invoice entry and the frame reach it; everything else takes
# the document as a value.
ENTRY_SCREEN_ROOM = "documents/screen/"
ENTRY_SCREEN_TAKERS = ("invoice_entry/", "app/", ENTRY_SCREEN_ROOM)

# Subsystem folders that may include another one, one way: (including, included, why).
SUBSYSTEM_INCLUDES = [
    ("invoice_entry", "orders",
     "the entry window saves and lists orders and delivery notes and starts the collective, serial, "
     "instalment and text-import runs"),
    ("invoice_entry", "invoice_print",
     "the entry window prints the document it holds, runs the stored-invoice print runs and opens the "
     "print settings"),
    ("invoice_entry", "registers",
     "the entry window shows the customer and product windows beside it and opens the registers' "
     "settings dialogs"),
    ("invoice_entry", "einvoice", "the entry window's Finvoice and SenderInfo commands"),
    ("invoice_entry", "letters", "the entry window's e-mail and eKirje commands"),
    ("invoice_entry", "ledger", "the entry window's setting of what the ledger shows of an invoice"),
    ("invoice_entry", "bank_files", "the entry window's setting of the direct-debit form"),
    ("invoice_entry", "journals", "the entry window's billing journal and its zero-invoice setting"),
    ("letters", "invoice_print", "the e-mail run mails the PDFs of the stored-invoice print run"),
    ("letters", "einvoice", "the eKirje letter records take the postcode of a place line as the e-invoices do"),
    ("orders", "registers", "orders and imports pick customers and products through the register windows"),
    ("orders", "invoice_print", "the batch loop prints every invoice it makes"),
    ("einvoice_viewer", "einvoice", "the viewer works in the folder the Finvoice writer writes into"),
    ("einvoice", "bank_files", "e-invoices and notices travel through the multibank hand-off"),
    ("einvoice", "invoice_print",
     "the Finvoice writer takes the printed invoice's barcode and row print fields"),
    ("bank_files", "ledger", "payments read from bank files are booked into the ledger"),
    ("ledger", "registers", "the ledger asks customer numbers and searches through the register search"),
    ("ledger", "invoice_print", "reminders and account statements print through layout files"),
    ("ledger", "journals", "the VAT lists and VAT journal of the ledger's views"),
    ("journals", "reports", "the invoicing's address labels through the label destination and sheet"),
    ("ledger", "reports", "the mailing labels of reminded customers print through the label sheet"),
    ("registers", "reports", "register labels, price labels and own card layouts"),
    ("invoice_entry", "statistics", "the entry window's statistics menu"),
    ("statistics", "reports", "the SQL report window's own forms and sheet labels"),
    ("statistics", "registers",
     "the statistics dialogs show the product-group hint window and read typed groups as the register "
     "searches do"),
]

# Includes that break a floor rule and stay for now: (including file, included header, why). Globs
# allowed. Keep it short: an entry goes when the code it names moves.
_SCREEN = ENTRY_SCREEN_ROOM + "*"
_ORDERS = "the batch runs and the order and note saves fill and read the document on the entry screen"
_PRINT = "the print runs read the document on the entry screen"
_REGISTERS = "the customer and product windows write into the document on the entry screen"
_SAVE = "the save and what it moves read the document on the entry screen"
_STORED = "stored documents are loaded onto the entry screen and their VAT breakdown scaled there"
_LOGIC = ("takes the entry's rounding, VAT values, settings or customer look-ups, which move onto the "
          "document with the rest of its logic")
ALLOWED = [
    ("documents/counters/product_counters.cpp", _SCREEN, _SAVE),
    ("documents/ledger_rows/ledger_amounts.cpp", _SCREEN, _SAVE),
    ("documents/saving/document_numbers.cpp", _SCREEN, _SAVE),
    ("documents/saving/free_numbers.cpp", _SCREEN, _SAVE),
    ("documents/saving/number_checks.cpp", _SCREEN, _SAVE),
    ("documents/saving/save_database.h", _SCREEN, _SAVE),
    ("documents/saving/save_document.cpp", _SCREEN, _SAVE),
    ("documents/saving/saved_text_lengths.cpp", _SCREEN, _SAVE),
    ("documents/stored/document_deletion.cpp", _SCREEN, _STORED),
    ("documents/stored/stored_documents.cpp", _SCREEN, _STORED),
    ("einvoice/finvoice_details.cpp", _SCREEN, _LOGIC),
    ("invoice_print/customer_rules.cpp", _SCREEN, _PRINT),
    ("invoice_print/document_variables.cpp", _SCREEN, _PRINT),
    ("invoice_print/frmPsLomakePiirto.cpp", _SCREEN, _PRINT),
    ("invoice_print/layout_variable_families.cpp", _SCREEN, _PRINT),
    ("invoice_print/print_run.cpp", _SCREEN, _PRINT),
    ("invoice_print/printed_vat_breakdown.cpp", _SCREEN, _PRINT),
    ("invoice_print/row_headings_totals.cpp", _SCREEN, _PRINT),
    ("invoice_print/row_printers.cpp", _SCREEN, _PRINT),
    ("invoice_print/stored_invoice_run.cpp", _SCREEN, _PRINT),
    ("invoice_print/text_invoice_variables.cpp", _SCREEN, _PRINT),
    ("invoice_print/three_forms.cpp", _SCREEN, _PRINT),
    ("ledger/frmAsAvoimet.cpp", _SCREEN, _LOGIC),
    ("ledger/frmAvoimetLaskut_menu.cpp", _SCREEN, _LOGIC),
    ("ledger/frmRsNakyma_laskutetut.cpp", _SCREEN, _LOGIC),
    ("ledger/frmRsNakyma_menu.cpp", _SCREEN, _LOGIC),
    ("ledger/frmSeuraavaKirjattava.cpp", _SCREEN, _LOGIC),
    ("ledger/ledger_dos_import.cpp", _SCREEN, _LOGIC),
    ("ledger/payment_run.cpp", _SCREEN, _LOGIC),
    ("letters/frmMeilaaBlat.cpp", _SCREEN, _PRINT),
    ("letters/mailer_recipients.cpp", _SCREEN, _PRINT),
    ("orders/batch_loop.cpp", _SCREEN, _ORDERS),
    ("orders/collective_invoicing.cpp", _SCREEN, _ORDERS),
    ("orders/collective_run.cpp", _SCREEN, _ORDERS),
    ("orders/frmKetjunVaihe.cpp", _SCREEN, _ORDERS),
    ("orders/frmLaskutuslisa.cpp", _SCREEN, _ORDERS),
    ("orders/frmOsamaksu1.cpp", _SCREEN, _ORDERS),
    ("orders/frmOsamaksu2.cpp", _SCREEN, _ORDERS),
    ("orders/frmSarjalaskutusMonirivinen.cpp", _SCREEN, _ORDERS),
    ("orders/frmTilaukset.cpp", _SCREEN, _ORDERS),
    ("orders/instalment_invoicing.cpp", _SCREEN, _ORDERS),
    ("orders/maintenance_contract_commands.cpp", _SCREEN, _ORDERS),
    ("orders/multirow_serial.cpp", _SCREEN, _ORDERS),
    ("orders/order_base_report.cpp", _SCREEN, _ORDERS),
    ("orders/order_handoff.cpp", _SCREEN, _ORDERS),
    ("orders/order_loading.cpp", _SCREEN, _ORDERS),
    ("orders/order_save.cpp", _SCREEN, _ORDERS),
    ("orders/serial_invoicing.cpp", _SCREEN, _ORDERS),
    ("orders/serial_run.cpp", _SCREEN, _ORDERS),
    ("orders/text_import_run.cpp", _SCREEN, _ORDERS),
    ("registers/entry_register_window.cpp", _SCREEN, _REGISTERS),
    ("registers/entry_register_window.h", _SCREEN, _REGISTERS),
    ("registers/frmAsiakas.cpp", _SCREEN, _REGISTERS),
    ("registers/frmRivitila.cpp", _SCREEN, _REGISTERS),
    ("registers/frmTuote.cpp", _SCREEN, _REGISTERS),
    ("registers/register_rows.cpp", _SCREEN, _REGISTERS),
    ("registers/register_window_menus.cpp", _SCREEN, _REGISTERS),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def top_of(path):
    return path.split("/", 1)[0]


def floor_of(path):
    """The floor of a path under src/ ("invoice_entry/window/frmLasku.h"), or None outside them."""
    if path in TOP_FILES:
        return 7
    top = top_of(path)
    if top in FLOORS:
        return FLOORS[top]
    if top in SUBSYSTEMS:
        return SUBSYSTEM_FLOOR
    return None


def folder_of(path):
    return path.rsplit("/", 1)[0] if "/" in path else "."


def subsystem_pair_allowed(source, header):
    return any(top_of(source) == a and top_of(header) == b for a, b, _ in SUBSYSTEM_INCLUDES)


def broken_rule(source, header):
    """Why including `header` from `source` breaks a rule, or None."""
    src_floor, hdr_floor = floor_of(source), floor_of(header)
    if src_floor is None or hdr_floor is None:
        return None
    if hdr_floor > src_floor:
        return "%s includes %s, which lies above it" % (FLOOR_NAMES[src_floor], FLOOR_NAMES[hdr_floor])
    if header == ENTRY_WINDOW_HEADER and not source.startswith(ENTRY_SCREEN_FOLDERS):
        return "only invoice entry's window and dialogs include the entry window"
    if (header.startswith(ENTRY_SCREEN_ROOM) and not source.startswith(ENTRY_SCREEN_TAKERS)
            and source not in TOP_FILES):
        return "only invoice entry and the frame include %s" % ENTRY_SCREEN_ROOM
    src_top, hdr_top = top_of(source), top_of(header)
    if hdr_top == "invoice_entry" and src_top != "invoice_entry" and not (
            src_top == "app" and header == ENTRY_DOOR):
        return "outside invoice entry only the frame includes it, and only its door %s" % ENTRY_DOOR
    if (src_floor == hdr_floor == SUBSYSTEM_FLOOR and src_top != hdr_top
            and not subsystem_pair_allowed(source, header)):
        return "%s includes %s, a pair not in the one-way list" % (src_top, hdr_top)
    return None


def allowed(source, header):
    return any(fnmatch.fnmatch(source, s) and fnmatch.fnmatch(header, h) for s, h, _ in ALLOWED)


def includes(root):
    """(source, line number, header) of every quoted include under root whose header lies under root."""
    found = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        source = file.relative_to(root).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and floor_of(match.group(1)) is not None:
                found.append((source, number, match.group(1)))
    return found


def folder_cycles(edges):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def cycle_path(group, edges):
    """One closed walk through the group's first folder, as a list of folders."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        for nxt in sorted(edges.get(node, ())):
            if nxt == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if nxt in members and nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return group


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    table = "--table" in argv[1:]
    root = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not root.is_dir():
        print("check-layers: no source folder %s" % root, file=sys.stderr)
        return 2
    found = includes(root)
    if table:
        counts = collections.Counter((folder_of(s), folder_of(h)) for s, _, h in found if folder_of(s) != folder_of(h))
        for (a, b), n in sorted(counts.items()):
            print("%s\t%s\t%d" % (a, b, n))
        return 0
    faults = []
    edges, example = collections.defaultdict(set), {}
    for source, number, header in found:
        why = broken_rule(source, header)
        if why and not allowed(source, header):
            faults.append("src/%s:%d: %s: %s" % (source, number, header, why))
        a, b = folder_of(source), folder_of(header)
        if a != b:
            edges[a].add(b)
            example.setdefault((a, b), "src/%s:%d: %s" % (source, number, header))
    for group in folder_cycles(edges):
        path = cycle_path(group, edges)
        faults.append("folder cycle: %s" % " -> ".join(path))
        faults.extend("    %s" % example[(a, b)] for a, b in zip(path, path[1:]))
    for fault in faults:
        print(fault)
    if faults:
        print("check-layers: the includes break the floors (see docs/layers.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
