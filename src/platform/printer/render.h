#pragma once
// Draws a finished print job on a paged Qt device (a system printer or a PDF writer).
#include "platform/printer/Document.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace printer {

// The painter must be active on the device, with its origin at the top-left corner of the
// printable area. A new device page is started between the document's pages. Each page is taken to
// start as white paper: the white box behind an opaque text is drawn only where it would cover
// something drawn before it on the page.
void renderDocument(QPainter &painter, QPagedPaintDevice &device, const Document &document);

// One page on any device (an image of the page in a test); positions scale by the device's resolution.
// Every opaque text gets its white box, whatever the device already shows, unless `blankPaper` says
// that the device starts white as a sheet of paper does.
void renderPage(QPainter &painter, const QPaintDevice &device, const Page &page, bool blankPaper = false);

}  // namespace printer
