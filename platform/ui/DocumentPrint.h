#pragma once
// A rich-text document (a help page) printed whole on one of the suite's printers, laid out in
// pages as the text engine lays it out: on the PDF printer it becomes a new file in the PDF
// folder (pdfFolder()), written whole; on a real printer it is the same PDF handed to its queue
// by the print service, printed only when the queue took it.
#include <string>

class QTextDocument;

namespace platform::ui {

// Prints the document on the printer of that name (kPdfPrinterName or an installed printer)
// as a job of that name, and returns the PDF file made; empty for a real printer. Raises
// vb::RuntimeError 482 with the cause, in the program's language, when it could not print.
std::string printDocument(const QTextDocument& p_Documento, const std::string& p_strImpresora,
                          const std::string& p_strTrabajo);

}  // namespace platform::ui
