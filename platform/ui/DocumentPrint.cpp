#include "platform/ui/DocumentPrint.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/PrintService.h"
#include "platform/ui/PdfPartFile.h"
#include "platform/ui/QtApp.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform::ui {

namespace {

constexpr long kErrorImpresora = 482;

[[noreturn]] void fallar(const std::string& p_strCausa) {
    notePrintFailure(p_strCausa);
    vb::raise(kErrorImpresora, p_strCausa);
}

}  // namespace

std::string printDocument(const QTextDocument& p_Documento, const std::string& p_strImpresora,
                          const std::string& p_strTrabajo) {
    ensureApplication();
    const bool pdf = vb::trimKey(p_strImpresora) == vb::trimKey(kPdfPrinterName);
    const std::string cola = vb::Trim(p_strImpresora);
    if (!pdf && QPrinterInfo::printerInfo(QString::fromStdString(cola)).isNull())
        fallar(inLanguage("La impresora '" + cola + "' no está instalada.",
                          "'" + cola + "' inprimagailua ez dago instalatuta."));
    PdfPartFile parte;
    SpoolDocument documento;
    const std::string destino = pdf ? parte.begin() : documento.begin();

    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(nativePath(destino)));
    impresora.setDocName(QString::fromStdString(p_strTrabajo));
    p_Documento.print(&impresora);
    const std::string papel = impresora.pageLayout().pageSize().key().toStdString();
    // The drawing is done and its file closed: the queue's document keeps only its descriptor.
    documento.unlinkName();

    if (pdf) {
        const std::string fichero = parte.publish(p_strTrabajo);
        if (fichero.empty()) {
            // The part file's own cause (a full disk, a folder that cannot be written) first.
            const std::string causa = takePrintFailure();
            fallar(causa.empty() ? inLanguage("No se puede terminar el documento.", "Ezin da dokumentua amaitu.")
                                 : causa);
        }
        return fichero;
    }
    const PrintJob trabajo = documento.send(cola, p_strTrabajo, papel);
    if (!trabajo.accepted) fallar(trabajo.cause);
    return {};
}

}  // namespace platform::ui
