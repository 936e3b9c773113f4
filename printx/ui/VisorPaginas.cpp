/*
 * Shows one page at a time on a label that moves about inside a grey area, and turns buttons, keys
 * and mouse events into page changes and moves. Page changes go through CargarPagina, which has
 * the host draw into m_Superficie, copies that picture to the label and then places it if asked.
 * Arrows and dragging use PonerLeft and PonerTop, which keep the position in twips beside the
 * label's pixel position. eventFilter translates Qt events into key codes and twips for the
 * handlers. The host is held by reference and must outlive its use here.
 */
#include "printx/ui/VisorPaginas.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <string>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "printx/ui/IconosImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::pixelsToTwips;
using platform::ui::ponerTag;
using platform::ui::twipsToPixels;

namespace {

constexpr int32_t kBanda = 600;       // height of the top band
constexpr int32_t kBandaPie = 960;    // height of the bottom band, which holds the direction pad
constexpr int32_t kPaso = 1500;       // one step of the direction pad
constexpr int32_t kTopInicial = 300;  // top of a page put at its starting place
// The key codes the handlers work with; eventFilter maps Qt's own keys to them.
constexpr int kTeclaAnterior = 33, kTeclaSiguiente = 34, kTeclaEnter = 13;

const char* const kTagsFlecha[5] = {"IZ", "AR", "DE", "AB", "CE"};
// The pad's arrows in a cross of 20-pixel cells.
const int kCeldaFlecha[5][2] = {{0, 1}, {1, 0}, {2, 1}, {1, 2}, {1, 1}};

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t redondear(double v) { return vb::CLng(vb::Variant(v)); }

void procesarEventos() { QCoreApplication::processEvents(); }

}  // namespace

VisorPaginas::VisorPaginas(Anfitrion& p_Anfitrion, QWidget* p_Ventana)
    : QWidget(p_Ventana), m_Anfitrion(p_Anfitrion), m_Ventana(p_Ventana) {
    setObjectName("");
    resize(twipsToPixels(kAncho), twipsToPixels(kAlto));

    picArriba = nombrar(new QWidget(this), "picArriba");
    colocarTwips(picArriba, 0, 0, kAncho, kBanda);
    lblNumHoja = nombrar(new QLabel(picArriba), "lblNumHoja");
    colocarTwips(lblNumHoja, 120, 180, 1200, 270);
    lblDescripcionHoja = nombrar(new QLabel(picArriba), "lblDescripcionHoja");
    // The width is 12000 - 1380 - 4500 = 6120, so the label ends at 7500, just short of the first
    // command button at 7620.
    colocarTwips(lblDescripcionHoja, 1380, 180, kAncho - 1380 - 4500, 270);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(picArriba), "cmd", i);
        colocarTwips(cmd[i], kAncho - 4380 + i * 2160, 90, 2100, 420);
        // In a dialog, an auto-default button could be pressed by Enter.
        cmd[i]->setAutoDefault(false);
    }

    picFondo = nombrar(new QWidget(this), "picFondo");
    colocarTwips(picFondo, 0, kBanda, kAncho, kAlto - kBanda - kBandaPie);
    picFondo->setAutoFillBackground(true);
    QPalette fondo = picFondo->palette();
    fondo.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picFondo->setPalette(fondo);
    picPagina = nombrar(new QLabel(picFondo), "picPagina");
    picPagina->setAutoFillBackground(true);
    picPagina->setPalette(picFondo->palette());
    picPagina->setVisible(false);

    fraBotones = nombrar(new QWidget(this), "fraBotones");
    const int32_t anchoBotones = 4740;
    colocarTwips(fraBotones, (kAncho - anchoBotones) / 2, kAlto - kBandaPie + 210, anchoBotones, 540);
    const char* tooltips[7] = {"TTT:PRIMERA_PAGINA", "TTT:PAGINA_ANTERIOR",    "TTT:PAGINA_SIGUIENTE",
                               "TTT:ULTIMA_PAGINA",  "TTT:IMPRESION_BORRADOR", nullptr,
                               "TTT:BUSCAR_PAGINA"};
    const char* textos[7] = {"|<", "<", ">", ">|", "", nullptr, ""};
    const int32_t izquierda[7] = {60, 540, 2580, 3060, 3720, 0, 4200};
    for (int i = 0; i < 7; ++i) {
        // Index 5 has no tooltip and so gets no button; its entry stays null, and loops over the
        // array must check for that.
        if (!tooltips[i]) continue;
        cmdPaginacion[i] = nombrar(new QPushButton(QString::fromUtf8(textos[i]), fraBotones), "cmdPaginacion", i);
        colocarTwips(cmdPaginacion[i], izquierda[i], 45, 450, 450);
        cmdPaginacion[i]->setToolTip(tooltips[i]);
        cmdPaginacion[i]->setAutoDefault(false);
        connect(cmdPaginacion[i], &QPushButton::clicked, this, [this, i] { cmdPaginacion_Click(i); });
    }
    cmdPaginacion[4]->setIcon(QIcon(iconoBarra("IMPRIMIR")));
    cmdPaginacion[6]->setIcon(QIcon(iconoBarra("BUSCAR")));
    txtPagina = nombrar(new QLineEdit(fraBotones), "txtPagina");
    colocarTwips(txtPagina, 1020, 60, 1530, 420);
    txtPagina->setAlignment(Qt::AlignCenter);
    txtPagina->installEventFilter(this);

    picMover = nombrar(new QWidget(this), "picMover");
    colocarTwips(picMover, kAncho - 960, kAlto - 930, 900, 900);
    // Three cells of 20 pixels make 60, which is the pad's 900 twips at 15 per pixel.
    for (int i = 0; i < 5; ++i) {
        // The highlighted twin is created second, so it lies on top of the plain arrow in the same
        // cell.
        for (bool azul : {false, true}) {
            QLabel* img = nombrar(new QLabel(picMover), azul ? "imgAzul" : "imgMover", i);
            img->setPixmap(iconoFlecha(i, azul));
            img->setGeometry(kCeldaFlecha[i][0] * 20, kCeldaFlecha[i][1] * 20, 20, 20);
            img->setAlignment(Qt::AlignCenter);
            ponerTag(img, kTagsFlecha[i]);
            img->setToolTip(i == 4 ? "TTT:CENTRAR" : "TTT:MOVER");
            // Without tracking, Qt reports mouse moves only while a button is held, and the
            // highlight would not follow the pointer.
            img->setMouseTracking(true);
            img->installEventFilter(this);
            (azul ? imgAzul : imgMover)[i] = img;
            if (azul) img->hide();
        }
    }
    picIcono = nombrar(new QLabel(this), "picIcono");
    picIcono->setPixmap(iconoArrastre());
    picIcono->hide();
    picPagina->installEventFilter(this);
}

// Reaches only the controls that exist at the time of the call, so it belongs after the window has
// built them. Controls already watched by the constructor are not filtered twice, because Qt keeps
// a single entry per filter object.
void VisorPaginas::InstalarTeclas() {
    m_Ventana->installEventFilter(this);
    for (QWidget* w : m_Ventana->findChildren<QWidget*>()) w->installEventFilter(this);
}

void VisorPaginas::RegistrarAdaptables(common::clsManejadorControles& m) {
    m.AsignarControlAdaptable(picFondo, true, true, false, false, 1, 1);
    m.AsignarControlAdaptable(picArriba, true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(cmd[0], false, false, true, false, 1, 1);
    m.AsignarControlAdaptable(cmd[1], false, false, true, false, 1, 1);
    m.AsignarControlAdaptable(fraBotones, false, false, false, true, 1, 1);
    m.AsignarControlAdaptable(lblDescripcionHoja, true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(picMover, false, false, true, true, 1, 1);
}

// Changes only the horizontal place. In a window 15000 wide the band goes to (15000 - 4740) / 2 =
// 5130; in one narrower than the band it starts at 0, so the first buttons stay reachable.
void VisorPaginas::CentrarBotones(int32_t p_lngAnchoVentana) {
    platform::trapIgnore([&] {
        int32_t left = redondear((p_lngAnchoVentana - pixelsToTwips(fraBotones->width())) / 2.0);
        fraBotones->move(twipsToPixels(left < 0 ? 0 : left), fraBotones->y());
    });
}

// The twips are stored apart from the label's position, so that repeated moves add up without
// collecting pixel rounding.
void VisorPaginas::PonerLeft(int32_t v) {
    m_lngLeft = v;
    picPagina->move(twipsToPixels(v), picPagina->y());
}

void VisorPaginas::PonerTop(int32_t v) {
    m_lngTop = v;
    picPagina->move(picPagina->x(), twipsToPixels(v));
}

// Uses the label's present width, so the page must already be on show. An area of 12000 with a
// picture of 9000 gives 1500; a picture of 15000 would give -1500 and so gives 0.
int32_t VisorPaginas::lngLeftInicial() const {
    int32_t left = redondear((pixelsToTwips(picFondo->width()) - pixelsToTwips(picPagina->width())) / 2.0);
    return left < 0 ? 0 : left;
}

// The label gets a copy, so later drawing on the surface is not seen until this runs again. The
// label takes the picture's size because centring and mouse positions depend on it.
void VisorPaginas::MostrarSuperficie() {
    const QImage& imagen = m_Superficie.Picture();
    picPagina->setPixmap(QPixmap::fromImage(imagen));
    picPagina->resize(imagen.size());
}

// A request that arrives while a page is loading is dropped, not queued. The controls are disabled
// first and then enabled again according to the outcome: if there are no pages, only the page list
// and the two command buttons come back.
void VisorPaginas::CargarPagina(int32_t p_lngPagina, bool p_booCentrar) {
    if (m_booCargandoPagina) return;
    m_booCargandoPagina = true;
    platform::TrapSteps paso("CargarPagina");
    paso([&] { m_Anfitrion.AlEmpezarCarga(); });
    paso([&] {
        for (QPushButton* b : cmdPaginacion)
            if (b) b->setEnabled(false);
        // The page list stays available whatever the load ends in, since it does not depend on the
        // current page.
        cmdPaginacion[6]->setEnabled(true);
        cmd[0]->setEnabled(false);
        cmd[1]->setEnabled(false);
        txtPagina->setEnabled(false);
    });
    bool hay = false;
    paso([&] { hay = m_Anfitrion.booHayPaginas(); });
    const int32_t n = hay ? m_Anfitrion.lngNumPaginas() : 0;
    // With pages listed but a count of 0, every number is out of range and the box appears. The
    // current page number and the picture are left as they were.
    if (hay && (p_lngPagina < 1 || p_lngPagina > n)) {
        paso([&] {
            platform::MsgBox("No se puede cargar la página " + std::to_string(p_lngPagina) + ".", platform::Buttons::OK,
                             platform::Icon::Information);
        });
        txtPagina->setEnabled(true);
    } else if (hay) {
        // Set before the box is refreshed and the page drawn: ActualizarCajaPagina reads this
        // field, and the host may ask for it while drawing.
        m_lngPaginaActual = p_lngPagina;
        paso([&] { ActualizarCajaPagina(); });
        paso([&] { m_Anfitrion.DibujarPagina(p_lngPagina); });
        paso([&] { MostrarSuperficie(); });
        paso([&] {
            const bool primera = p_lngPagina == 1, ultima = p_lngPagina == n;
            // A single page leaves all four disabled from the step above. On page 1 of 12, only
            // next and last are enabled.
            if (n > 1) {
                cmdPaginacion[0]->setEnabled(!primera);
                cmdPaginacion[1]->setEnabled(!primera);
                cmdPaginacion[2]->setEnabled(!ultima);
                cmdPaginacion[3]->setEnabled(!ultima);
            }
            cmdPaginacion[4]->setEnabled(true);
            txtPagina->setEnabled(true);
        });
    }
    paso([&] {
        // Leaves only this step. Paging with the buttons or the number box passes false, so the
        // reader keeps the same spot on the next page.
        if (!p_booCentrar) return;
        // Runs after MostrarSuperficie, as the starting place is worked out from the new picture's
        // width.
        PonerLeft(lngLeftInicial());
        PonerTop(kTopInicial);
    });
    picPagina->setVisible(true);
    cmd[0]->setEnabled(true);
    cmd[1]->setEnabled(true);
    m_booCargandoPagina = false;
}

void VisorPaginas::ActualizarCajaPagina() {
    const int32_t n = m_Anfitrion.booHayPaginas() ? m_Anfitrion.lngNumPaginas() : 0;
    txtPagina->setText(QString::fromStdString(std::to_string(m_lngPaginaActual) + " / " + std::to_string(n)));
}

void VisorPaginas::cmdPaginacion_Click(int p_intIndex) {
    platform::trapShow("", [&] {
        if (!m_Anfitrion.booHayPaginas()) return;
        const int32_t n = m_Anfitrion.lngNumPaginas();
        int32_t destino = 0;
        switch (p_intIndex) {
        case 0: destino = 1; break;
        case 1: destino = m_lngPaginaActual - 1; break;
        case 2: destino = m_lngPaginaActual + 1; break;
        case 3: destino = n; break;
        case 4: m_Anfitrion.ImprimirPaginas(); return;
        case 6: m_Anfitrion.MostrarListaPaginas(); return;
        default: return;
        }
        // The upper limit comes first so that the result is at least 1: next on page 12 of 12
        // gives 13, then 12, while a count of 0 gives 0, then 1. Going past either end therefore
        // reloads the end page.
        if (destino > n) destino = n;
        if (destino <= 0) destino = 1;
        CargarPagina(destino, false);
    });
}

void VisorPaginas::Form_KeyDown(int& p_intKeyCode, int p_intShift) {
    platform::trapIgnore([&] {
        if (p_intShift != 0 || (p_intKeyCode != kTeclaAnterior && p_intKeyCode != kTeclaSiguiente)) return;
        // Chosen before the code is cleared below, because clearing it loses which key was
        // pressed. The key is swallowed even when the button is disabled.
        QPushButton* boton = cmdPaginacion[p_intKeyCode == kTeclaAnterior ? 1 : 2];
        p_intKeyCode = 0;
        if (boton->isEnabled()) cmdPaginacion_Click(boton == cmdPaginacion[1] ? 1 : 2);
    });
}

void VisorPaginas::txtPagina_KeyDown(int& p_intKeyCode) {
    platform::trapIgnore([&] {
        if (p_intKeyCode != kTeclaEnter || !m_Anfitrion.booHayPaginas()) return;
        // The leading number ("7 / 12" gives 7), halves to the even neighbour.
        int32_t pagina = redondear(vb::Val(txtPagina->text().toStdString()));
        // Numbers outside the range are ignored without a box, so CargarPagina's message is not
        // reached from here; an empty text counts as 0.
        if (pagina >= 1 && pagina <= m_Anfitrion.lngNumPaginas()) CargarPagina(pagina, false);
    });
}

// Puts back the current page and count, discarding a number that was typed but not entered.
void VisorPaginas::txtPagina_LostFocus() {
    platform::trapIgnore([&] { ActualizarCajaPagina(); });
}

// The arrows name the side to look at, so the picture moves the opposite way: from left 0, "IZ"
// sets it to 1500 and brings more of the left side into view. Nothing limits how far it goes.
void VisorPaginas::imgMover_Click(int p_intIndex) {
    platform::trapIgnore([&] {
        platform::ui::ScopedHourglass reloj;
        procesarEventos();
        int32_t left = lngLeft(), top = lngTop();
        const std::string tag = vb::trimKey(imgMover[p_intIndex]->property("Tag").toString().toStdString());
        if (tag == "IZ")
            left += kPaso;
        else if (tag == "DE")
            left -= kPaso;
        else if (tag == "AR")
            top += kPaso;
        else if (tag == "AB")
            top -= kPaso;
        else if (tag == "CE") {
            // Centring puts the page at 10 twips from the top, not at the kTopInicial of a fresh
            // load.
            top = 10;
            left = lngLeftInicial();
        }
        PonerLeft(left);
        procesarEventos();
        PonerTop(top);
        procesarEventos();
    });
}

// Shows one twin and hides the other four. The shown twin then covers its arrow and takes the
// mouse, and leaving it does nothing, so it stays lit until another arrow is entered.
void VisorPaginas::imgMover_MouseMove(int p_intIndex) {
    platform::trapIgnore([&] {
        for (int i = 0; i < 5; ++i) imgAzul[i]->setVisible(i == p_intIndex);
    });
}

// Hides the highlight for the press; the next move over the plain arrow shows it again.
void VisorPaginas::imgMover_MouseDown(int p_intIndex) {
    platform::trapIgnore([&] {
        imgAzul[p_intIndex]->move(imgMover[p_intIndex]->pos());
        imgAzul[p_intIndex]->hide();
    });
}

void VisorPaginas::IniciarArrastre(bool p_booIzquierdo, double p_dblX, double p_dblY) {
    if (!p_booIzquierdo) {
        m_booArrastrando = false;
        return;
    }
    // Pressing a second button while the left one is held must not reset the starting point of the
    // drag.
    if (m_booArrastrando) return;
    m_booArrastrando = true;
    m_lngArrastreX = redondear(p_dblX);
    m_lngArrastreY = redondear(p_dblY);
    m_lngArrastreLeft = lngLeft();
    m_lngArrastreTop = lngTop();
    picPagina->setCursor(QCursor(iconoArrastre()));
}

// The mouse position is relative to the picture, which itself moves. Grabbed at x 300 with left
// 1500, a move to 450 gives 450 - 300 + 1500 = 1650. The pointer is then back at 300 within the
// picture, so the stored left must become 1650 too, or the next event would throw the page back to
// 1500.
void VisorPaginas::Arrastrar(bool p_booIzquierdo, double p_dblX, double p_dblY) {
    if (!p_booIzquierdo || !m_booArrastrando) {
        m_booArrastrando = false;
        return;
    }
    // Ignores a move that arrives while an earlier one is still being applied.
    if (m_booMoviendo) return;
    const int32_t left = redondear(p_dblX - m_lngArrastreX) + m_lngArrastreLeft;
    const int32_t top = redondear(p_dblY - m_lngArrastreY) + m_lngArrastreTop;
    m_booMoviendo = true;
    platform::trapIgnore([&] {
        if (lngLeft() != left) {
            PonerLeft(left);
            m_lngArrastreLeft = left;
        }
        if (lngTop() != top) {
            PonerTop(top);
            m_lngArrastreTop = top;
        }
    });
    m_booMoviendo = false;
}

void VisorPaginas::FinalizarArrastre() {
    picPagina->unsetCursor();
    m_booArrastrando = false;
}

// Returning true stops an event, and only handled keys do so; mouse and focus events go on to the
// control after their handler has run.
bool VisorPaginas::eventFilter(QObject* p_Objeto, QEvent* p_Evento) {
    const QEvent::Type tipo = p_Evento->type();
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(p_Evento);
        int codigo = tecla->key() == Qt::Key_PageUp                                    ? kTeclaAnterior
                     : tecla->key() == Qt::Key_PageDown                                ? kTeclaSiguiente
                     : tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter ? kTeclaEnter
                                                                                       : -1;
        const Qt::KeyboardModifiers m = tecla->modifiers() & ~Qt::KeypadModifier;
        // The bits add up, so Ctrl with Shift gives 3. The keypad flag is not among them, and Page
        // Up on the numeric pad counts as unmodified.
        int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        if (codigo == kTeclaAnterior || codigo == kTeclaSiguiente) {
            Form_KeyDown(codigo, shift);
            // Form_KeyDown sets the code to 0 when it takes the key; with Shift, Ctrl or Alt it
            // leaves it, and the key goes on to the control.
            if (codigo == 0) return true;
        } else if (codigo == kTeclaEnter && p_Objeto == txtPagina) {
            txtPagina_KeyDown(codigo);
            return true;
        }
        return false;
    }
    if (p_Objeto == txtPagina) {
        // Delayed until the event loop runs again, because a click that gives the focus goes on to
        // place the cursor and would undo a selection made now.
        if (tipo == QEvent::FocusIn) QTimer::singleShot(0, txtPagina, &QLineEdit::selectAll);
        if (tipo == QEvent::FocusOut) txtPagina_LostFocus();
        return false;
    }
    if (p_Objeto == picPagina) {
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
            return false;
        auto* raton = static_cast<QMouseEvent*>(p_Evento);
        auto x = [&] { return raton->position().x() * platform::ui::kTwipsPorPixel; };
        auto y = [&] { return raton->position().y() * platform::ui::kTwipsPorPixel; };
        if (tipo == QEvent::MouseButtonPress)
            IniciarArrastre(raton->buttons() & Qt::LeftButton, x(), y());
        else if (tipo == QEvent::MouseMove)
            Arrastrar(raton->buttons() & Qt::LeftButton, x(), y());
        else if (tipo == QEvent::MouseButtonRelease)
            FinalizarArrastre();
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        if (p_Objeto != imgMover[i] && p_Objeto != imgAzul[i]) continue;
        if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
            // Only the plain arrow reacts to moves and presses, whereas a release on either label
            // counts as a click.
            if (p_Objeto == imgMover[i]) imgMover_MouseMove(i);
        } else if (tipo == QEvent::MouseButtonPress) {
            if (p_Objeto == imgMover[i]) imgMover_MouseDown(i);
        } else if (tipo == QEvent::MouseButtonRelease) {
            // A click on an arrow, or on its highlighted twin over it.
            imgMover_Click(i);
        }
        return false;
    }
    // A release that reaches the window itself also ends a drag, so the page does not keep
    // following the mouse.
    if (tipo == QEvent::MouseButtonRelease && p_Objeto == m_Ventana) Form_MouseUp();
    return false;
}

}  // namespace printx::ui
