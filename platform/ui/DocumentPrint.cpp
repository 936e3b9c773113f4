#include "platform/ui/DocumentPrint.h"
#include "platform/Texts.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>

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
        fallar(text(Txt::ImpresoraNoInstalada, cola));
    // Both the PDF printer's part file and the queue's document are written through the
    // descriptors that made them, never opened again by name.
    PdfPartFile parte;
    SpoolDocument documento;
    std::unique_ptr<QFile> dispositivoCola;
    QIODevice* destino = nullptr;
    if (pdf) {
        destino = &parte.begin();
    } else {
        documento.begin();
        dispositivoCola = deviceOver(documento.descriptor());
        if (!dispositivoCola) fallar(text(Txt::ImpresionNoSeCreaDocumento));
        destino = dispositivoCola.get();
    }
    QPdfWriter escritor(destino);
    {
        QPrinter impresora(QPrinter::HighResolution);
        escritor.setResolution(impresora.resolution());
        escritor.setPageLayout(impresora.pageLayout());
    }
    escritor.setTitle(QString::fromStdString(p_strTrabajo));
    p_Documento.print(&escritor);
    const std::string papel = escritor.pageLayout().pageSize().key().toStdString();
    if (dispositivoCola && !closeDevice(*dispositivoCola)) fallar(text(Txt::ImpresionNoSeTermina));
    // The drawing is done: the queue's document keeps only its descriptor.
    documento.unlinkName();

    if (pdf) {
        const std::string fichero = parte.publish(p_strTrabajo);
        if (fichero.empty()) {
            // The part file's own cause (a full disk, a folder that cannot be written) first.
            const std::string causa = takePrintFailure();
            fallar(causa.empty() ? text(Txt::ImpresionNoSeTermina) : causa);
        }
        return fichero;
    }
    const PrintJob trabajo = documento.send(cola, p_strTrabajo, papel);
    if (!trabajo.accepted) fallar(trabajo.cause);
    return {};
}

}  // namespace platform::ui
