#pragma once
// Draws a finished print job on a paged Qt device (a system printer or a PDF writer).
#include "platform/printer/Document.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace printer {

// The painter must be active on the device, with its origin at the top-left corner of the
// printable area. A new device page is started between the document's pages.
void renderDocument(QPainter &painter, QPagedPaintDevice &device, const Document &document);

// One page on any device (an image of the page in a test); positions scale by the device's resolution.
void renderPage(QPainter &painter, const QPaintDevice &device, const Page &page);

}  // namespace printer
