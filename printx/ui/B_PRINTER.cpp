#include "printx/ui/B_PRINTER.h"

#include <cmath>
#include <utility>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/PrintService.h"
#include "platform/Texts.h"
#include "platform/ui/QtApp.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/ui/ImagenBitonal.h"
#include "printx/ui/ImagenFichero.h"
#include "runtime/Strings.h"

namespace printx::ui {

namespace {

constexpr long kErrorImpresora = 482;
constexpr int kResolucion = 1440;  // dots per inch: one dot is one twip

void Informar(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information);
}

QPageLayout::Orientation qtOrientacion(int32_t p_lngOrientacion) {
    return p_lngOrientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::string strClave(const std::string& p_strTexto) { return vb::trimKey(p_strTexto); }

// A job that did not print: the cause goes to the report of the work that printed, and is raised.
[[noreturn]] void Fallar(const std::string& p_strCausa) {
    platform::notePrintFailure(p_strCausa);
    vb::raise(kErrorImpresora, p_strCausa);
}

}  // namespace

B_PRINTER::B_PRINTER(std::string p_strFicheroPdf) : m_strFicheroPdf(std::move(p_strFicheroPdf)) {}

B_PRINTER::~B_PRINTER() { Abandonar(); }

void B_PRINTER::Abandonar() {
    if (m_Painter && m_Painter->isActive()) m_Painter->end();
    m_Painter.reset();
    m_Printer.reset();
    m_Parte.discard();
    m_DispositivoCola.reset();
    m_Cola.discard();
    m_booSaltoPendiente = false;
    m_booPaginaConDatos = false;
    m_booTrabajoIncompleto = false;
}

std::string B_PRINTER::strImpresora() const {
    return m_strImpresora.empty() ? platform::linePrinter()->defaultPrinter() : m_strImpresora;
}

bool B_PRINTER::booTrabajoPdf() const {
    // A job on the PDF printer named as such never asks the printer system for its default.
    return !m_strFicheroPdf.empty() || strClave(m_strImpresora) == strClave(platform::kPdfPrinterName) ||
           strImpresora() == platform::kPdfPrinterName;
}

QIODevice* B_PRINTER::objDestinoTrabajo() {
    if (m_booEnMemoria) {
        m_strPdfMemoria.clear();
        m_Memoria = std::make_unique<QBuffer>();
        m_Memoria->open(QIODevice::WriteOnly);
        return m_Memoria.get();
    }
    if (booTrabajoPdf()) return m_strFicheroPdf.empty() ? &m_Parte.begin() : nullptr;
    const std::string impresora = strImpresora();
    if (QPrinterInfo::printerInfo(QString::fromStdString(impresora)).isNull())
        Fallar(platform::printerMissingCause(impresora));
    m_strCola = impresora;
    m_Cola.begin();
    m_DispositivoCola = platform::ui::deviceOver(m_Cola.descriptor());
    if (!m_DispositivoCola) Fallar(platform::text(platform::Txt::ImpresionNoSeCreaDocumento));
    return m_DispositivoCola.get();
}

std::unique_ptr<QPagedPaintDevice> B_PRINTER::objNuevoDispositivo() {
    // Every job is drawn the same way, A4 pages without margins from the page's corner, into
    // the PDF printer's file or into the document handed to a real printer's queue: a page
    // lands at the same place on paper whatever the printer. A QPdfWriter, unlike a QPrinter,
    // never opens the printer system.
    // The PDF printer's part file and the queue's document are written through the descriptors
    // that made them, never opened again by name; a file the caller names is its own.
    QIODevice* destino = objDestinoTrabajo();
    auto pdf = destino ? std::make_unique<QPdfWriter>(destino)
                       : std::make_unique<QPdfWriter>(QString::fromStdString(m_strFicheroPdf));
    pdf->setPageSize(QPageSize(QPageSize::A4));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(kResolucion);
    pdf->setTitle(QString::fromStdString(m_strNombreTrabajo));
    pdf->setCreator(QCoreApplication::applicationName());
    pdf->setPageOrientation(qtOrientacion(m_lngOrientacion));
    return pdf;
}

std::shared_ptr<SalidaImpresora> B_PRINTER::objImpresoraEnMemoria() {
    auto impresora = std::make_shared<B_PRINTER>();
    impresora->m_booEnMemoria = true;
    impresora->m_strImpresora = m_strImpresora;
    impresora->m_lngOrientacion = m_lngOrientacion;
    return impresora;
}

bool B_PRINTER::booEnviarPdf(const std::string& p_strPdf, const std::string& p_strTitulo) {
    return platform::trapShow("Impresora_FinDocumento", [&] {
        if (m_Painter || m_booEnMemoria)
            vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeImprime));
        m_strNombreTrabajo = p_strTitulo;
        QIODevice* destino = objDestinoTrabajo();
        QFile nombrado(QString::fromStdString(m_strFicheroPdf));
        if (!destino) {
            if (!nombrado.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                m_strUltimoPdf.clear();
                vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeImprime));
            }
            destino = &nombrado;
        }
        m_Cola.unlinkName();
        const bool escrito = destino->write(p_strPdf.data(), static_cast<qint64>(p_strPdf.size())) ==
                             static_cast<qint64>(p_strPdf.size());
        if (destino == &nombrado) nombrado.close();
        Publicar(escrito);
    });
}

QPainter& B_PRINTER::Pintor() {
    if (!m_Painter) {
        platform::ui::ensureApplication();
        auto printer = objNuevoDispositivo();
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(printer.get())) {
            m_Parte.discard();
            m_DispositivoCola.reset();
            m_Cola.discard();
            vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeImprime));
        }
        // The queue's document is open: nothing is left behind under its name.
        m_Cola.unlinkName();
        m_Printer = std::move(printer);
        m_Painter = std::move(painter);
        m_booSaltoPendiente = false;
        m_booPaginaConDatos = false;
        Impresora_PrepararPagina();
    } else if (m_booSaltoPendiente) {
        m_Printer->setPageOrientation(qtOrientacion(m_lngOrientacion));
        if (!m_Printer->newPage())
            vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeEmpiezaPagina));
        m_booSaltoPendiente = false;
        m_booPaginaConDatos = false;
        Impresora_PrepararPagina();
    }
    m_booPaginaConDatos = true;
    return *m_Painter;
}

void B_PRINTER::Impresora_ImprimirPreimpreso(const std::string& p_strFichero, bool& p_booFallo) {
    bool ok = platform::trapShow("Impresora_ImprimirPreimpreso", [&] {
        std::string fichero = B_FUN_IMAGEN::strFicheroImagen(p_strFichero);
        ImagenFichero imagen;
        if (fichero.empty() || !imagen.booCargar(fichero)) {
            Informar(imagen.strFallo().empty() ? "Imprimir Preimpreso: No se encuentra: '" + p_strFichero + "'."
                                               : imagen.strFallo());
            p_booFallo = true;
            return;
        }
        imagen.Pintar(Pintor(), QRectF(QPointF(0, 0), imagen.tamañoTwips()));
    });
    if (!ok) p_booFallo = true;
    if (p_booFallo) m_booTrabajoIncompleto = true;
}

void B_PRINTER::Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY) {
    bool pintada = false;
    platform::trapShow("Impresora_ImprimirImagen", [&] {
        ImagenFichero imagen;
        if (!UTL_FIC::booExisteFichero(p_strFichero) || !imagen.booCargar(p_strFichero)) {
            Informar(imagen.strFallo().empty() ? "Imprimir Imagen: '" + p_strFichero + "'." : imagen.strFallo());
            return;
        }
        int32_t ancho = 0, alto = 0;
        QSizeF tamaño = B_FUN_IMAGEN::booObtenerDimensionesImagen(p_strFichero, ancho, alto) ? QSizeF(ancho, alto)
                                                                                             : imagen.tamañoTwips();
        // A black-and-white picture is a barcode: 1-bit, each pixel whole printer dots.
        if (booBitonal(imagen.Imagen()))
            DibujarBitonal(Pintor(), imagen.Imagen(), QPointF(p_lngX, p_lngY), tamaño);
        else
            imagen.Pintar(Pintor(), QRectF(QPointF(p_lngX, p_lngY), tamaño));
        pintada = true;
    });
    if (!pintada) m_booTrabajoIncompleto = true;
}

void B_PRINTER::Impresora_ImprimirPictureConTransparencia(const QImage& p_Picture, int32_t p_lngX, int32_t p_lngY) {
    platform::trapShow("Impresora_ImprimirPictureConTransparencia", [&] {
        if (p_Picture.isNull()) vb::raise(481, platform::text(platform::Txt::ImpresionImagenNoValida));
        double ppmX = p_Picture.dotsPerMeterX() > 0 ? p_Picture.dotsPerMeterX() : 3780.0;
        double ppmY = p_Picture.dotsPerMeterY() > 0 ? p_Picture.dotsPerMeterY() : 3780.0;
        QRectF destino(p_lngX, p_lngY, p_Picture.width() / ppmX / 0.0254 * kResolucion,
                       p_Picture.height() / ppmY / 0.0254 * kResolucion);
        QPainter& painter = Pintor();
        // Only the raster engine really combines by AND; the PDF engine claims the feature but
        // paints the picture over the page.
        if (painter.paintEngine()->type() == QPaintEngine::Raster) {
            painter.save();
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(destino, p_Picture);
            painter.restore();
            return;
        }
        // Elsewhere the white of the picture is left out: what is drawn
        // over the page is its dark part, as AND leaves it.
        QImage mascara = p_Picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < mascara.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(mascara.scanLine(y));
            for (int x = 0; x < mascara.width(); ++x) {
                int claro = std::min({qRed(fila[x]), qGreen(fila[x]), qBlue(fila[x])});
                fila[x] = qRgba(qRed(fila[x]), qGreen(fila[x]), qBlue(fila[x]), 255 - claro);
            }
        }
        painter.drawImage(destino, mascara);
    });
}

const B_PRINTER::FuenteValor& B_PRINTER::FuenteDeValor(const std::string& p_strTipoLetra, double p_dblTamaño,
                                                       bool p_booMarca) {
    auto clave = std::make_tuple(p_strTipoLetra, p_dblTamaño, p_booMarca);
    auto hecha = m_Fuentes.find(clave);
    if (hecha != m_Fuentes.end()) return hecha->second;
    // A letter the system does not have is drawn in Courier; a mark in Impact, 14 points, placed
    // by the line of the letter asked for.
    std::string pedida = platform::ui::printFontFamily(p_strTipoLetra);
    QFont fuente(QString::fromStdString(pedida), m_Printer.get());
    fuente.setPointSizeF(p_dblTamaño > 0 ? p_dblTamaño : 8);
    fuente.setBold(false);
    if (!QFontInfo(fuente).family().toUpper().startsWith(QString::fromStdString(strClave(pedida)))) {
        fuente.setFamily(QString::fromStdString(platform::ui::printFontFamily("COURIER")));
    }
    FuenteValor letra;
    letra.alto = QFontMetricsF(fuente, m_Printer.get()).height();
    if (p_booMarca) {
        fuente = QFont(QStringLiteral("Impact"), m_Printer.get());
        fuente.setPointSizeF(14);
    }
    letra.ascenso = QFontMetricsF(fuente, m_Printer.get()).ascent();
    letra.fuente = fuente;
    return m_Fuentes.emplace(std::move(clave), std::move(letra)).first->second;
}

bool B_PRINTER::Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, int32_t p_lngX, int32_t p_lngY,
                                        const std::string& p_strTipo, const std::string& p_strValor) {
    const bool incompleto = m_booTrabajoIncompleto;
    m_booTrabajoIncompleto = false;
    bool ok = platform::trapShow("Impresora_ImprimirValor", [&] {
        std::string tipo = strClave(p_strTipo);
        if (tipo == "BMP" && vb::Trim(p_strValor).empty()) return;
        QPainter& painter = Pintor();
        const FuenteValor& letra = FuenteDeValor(p_objPi.strTipoLetra(), p_objPi.dblTamañoLetra(), tipo == "MBO");
        // The top of the text 10 twips below y for a line 161 twips high.
        int32_t desplazamiento = 161 - static_cast<int32_t>(std::lround(letra.alto));
        int32_t x = p_lngX;
        int32_t y = p_lngY + desplazamiento + 10;
        if (tipo == "BMP") {
            Impresora_ImprimirImagen(vb::Trim(p_strValor), x, y);
            return;
        }
        // A font set again would be resolved again for the page on every value.
        if (m_FuentePuesta != &letra) {
            painter.setFont(letra.fuente);
            m_FuentePuesta = &letra;
        }
        painter.setPen(tipo == "MBO" ? QColor(128, 128, 128) : QColor(Qt::black));
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(QPointF(x, y + letra.ascenso), QString::fromStdString(vb::Replace(p_strValor, "#", "'")));
        painter.setPen(Qt::black);
    });
    // The value's own picture counts as the value.
    ok = ok && !m_booTrabajoIncompleto;
    m_booTrabajoIncompleto = incompleto || !ok;
    return ok;
}

bool B_PRINTER::Impresora_FinDocumento() {
    return platform::trapShow("Impresora_FinDocumento", [&] {
        if (!m_Painter) {
            // Nothing drawn: only a failure before the first drawing is left to report.
            if (std::exchange(m_booTrabajoIncompleto, false))
                vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeTermina));
            return;
        }
        bool ok = m_Painter->end() && !m_booTrabajoIncompleto;
        m_Painter.reset();
        m_Printer.reset();
        if (m_Memoria) m_strPdfMemoria = m_Memoria->data().toStdString();
        m_Memoria.reset();
        Publicar(ok);
    });
}

void B_PRINTER::Publicar(bool p_booOk) {
    bool ok = p_booOk;
    if (m_DispositivoCola) ok = platform::ui::closeDevice(*m_DispositivoCola) && ok;
    m_DispositivoCola.reset();
    m_booSaltoPendiente = false;
    m_booPaginaConDatos = false;
    m_booTrabajoIncompleto = false;
    m_strUltimoPdf = m_strFicheroPdf;
    if (ok && m_Parte.active()) {
        m_strUltimoPdf = m_Parte.publish(m_strNombreTrabajo);
        ok = !m_strUltimoPdf.empty();
    }
    m_Parte.discard();
    if (!ok) {
        m_Cola.discard();
        vb::raise(kErrorImpresora, platform::text(platform::Txt::ImpresionNoSeTermina));
    }
    // A job for a real printer is printed only once its queue took it.
    if (m_Cola.active()) {
        platform::PrintJob trabajo = m_Cola.send(m_strCola, m_strNombreTrabajo, "A4");
        if (trabajo.unconfirmed) platform::notePrintUnconfirmed();
        if (!trabajo.accepted) Fallar(trabajo.cause);
    }
}

void B_PRINTER::Impresora_NuevaPagina(bool& p_booFallo) {
    if (!platform::trapShow("Impresora_NuevaPagina", [&] {
            if (m_Painter && m_booPaginaConDatos) m_booSaltoPendiente = true;
        }))
        p_booFallo = true;
    Impresora_PrepararPagina();
}

void B_PRINTER::Impresora_PrepararPagina() {
    platform::trapIgnore([&] {
        if (!m_Painter) return;
        m_Painter->setBackgroundMode(Qt::TransparentMode);
        m_FuentePuesta = nullptr;
        QFont fuente = m_Painter->font();
        fuente.setBold(false);
        m_Painter->setFont(fuente);
    });
}

bool B_PRINTER::booInicializarImpresora(const std::string& p_strImpresora, int32_t p_lngOrientacion) {
    bool ok = false;
    platform::trapShow("Inicializar Impresora", [&] {
        if (!booSeleccionarImpresora(p_strImpresora)) return;
        Impresora_PrepararPagina();
        EstablecerOrientacion(p_lngOrientacion);
        ok = true;
    });
    return ok;
}

void B_PRINTER::EstablecerOrientacion(int32_t p_lngOrientacion) {
    platform::trapIgnore([&] {
        if (p_lngOrientacion != 1 && p_lngOrientacion != 2) return;
        m_lngOrientacion = p_lngOrientacion;
        // An open page keeps its orientation: the new one takes the next page.
        if (m_Printer && !m_booPaginaConDatos) m_Printer->setPageOrientation(qtOrientacion(p_lngOrientacion));
    });
}

bool B_PRINTER::booSeleccionarImpresora(const std::string& p_strImpresora) {
    bool ok = false;
    platform::trapShow("Error Impresora", [&] {
        // A job kept in memory goes where its sender's printer, chosen already, sends it.
        if (m_booEnMemoria) {
            ok = true;
            return;
        }
        auto lineas = platform::linePrinter();
        // The PDF printer, named or already chosen, is taken without asking the printer system.
        const std::string pedida = strClave(p_strImpresora).empty() ? m_strImpresora : p_strImpresora;
        if (strClave(pedida) == strClave(platform::kPdfPrinterName) && lineas->offersPdfPrinter()) {
            m_strImpresora = platform::kPdfPrinterName;
            ok = true;
            return;
        }
        if (lineas->printers().empty()) return;
        if (strClave(p_strImpresora).empty() || strClave(strImpresora()) == strClave(p_strImpresora)) {
            ok = true;
            return;
        }
        std::string instalada = platform::findPrinter(*lineas, p_strImpresora);
        if (instalada.empty()) {
            const std::string causa = platform::printerMissingCause(vb::Trim(p_strImpresora));
            platform::notePrintFailure(causa);
            platform::MsgBox(causa, platform::Buttons::OK, platform::Icon::Information, "Error Impresora");
            return;
        }
        m_strImpresora = instalada;
        ok = true;
    });
    return ok;
}

void InstalarImpresoraQt() {
    EstablecerFabricaImpresora([] { return std::make_shared<B_PRINTER>(); });
}

}  // namespace printx::ui
