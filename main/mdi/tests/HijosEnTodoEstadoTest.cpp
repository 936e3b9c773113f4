// The main window's children in every state a user puts them in, on a real X server with a
// window manager (scripts/en-xvfb; skipped elsewhere): each kind of child maximized, its
// children opened and closed from it with the keyboard, and children maximized or minimized
// themselves. The program stays up, the front and the keyboard go back to the opener (on the
// control that had it) and the main window's title settles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/ui/ctlTextBox.h"
#include "main/mdi/ui/Mdi.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_PERIODO.h"
#include "platform/Clock.h"
#include "platform/ui/QtMessageBox.h"

namespace mdi::testing {
namespace {

using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;
using returns::ui::F_DECLARACION130;
using returns::ui::F_DECLARACION_LISTA;
using returns::ui::F_DECLARANTE;
using returns::ui::F_DECLARANTE_LISTA;

// Steps run one after another from the event loop, each once what it waits for holds: the
// windows the steps open run loops of their own until they close, and the later steps run
// inside them.
class Guion {
public:
    struct Paso {
        std::string nombre;
        std::function<bool()> listo;
        std::function<void()> hacer;
    };
    explicit Guion(std::vector<Paso> p_pasos) : m_pasos(std::move(p_pasos)) {
        m_reloj.setInterval(20);
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { avanzar(); });
    }
    // Runs the steps; false, with the step that never came, when one waits past the limit. The
    // limit is each step's: on a loaded machine the whole script takes longer than one limit.
    bool correr(std::string& p_atascado) {
        m_reloj.start();
        auto terminado = [this] { return m_hecho == m_pasos.size() && !m_enCurso; };
        for (size_t antes = m_hecho; !terminado(); antes = m_hecho)
            if (!QTest::qWaitFor([&] { return terminado() || m_hecho != antes; }, 30000)) break;
        const bool fin = terminado();
        m_reloj.stop();
        if (!fin) p_atascado = m_hecho < m_pasos.size() ? m_pasos[m_hecho].nombre : "the last step's end";
        return fin;
    }

private:
    void avanzar() {
        if (m_hecho >= m_pasos.size() || m_enCurso) return;
        Paso& p = m_pasos[m_hecho];
        if (p.listo && !p.listo()) return;
        ++m_hecho;
        // Out of the timer's call, as a window a key opens runs its own loop until it closes.
        m_enCurso = true;
        QTimer::singleShot(0, [this, &p] {
            m_enCurso = false;
            if (p.hacer) p.hacer();
        });
    }

    std::vector<Paso> m_pasos;
    size_t m_hecho = 0;
    bool m_enCurso = false;
    QTimer m_reloj;
};

class HijosEnTodoEstado : public returns::testing::EntornoVentanas {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs a real X server with a window manager (scripts/en-xvfb)";
        EntornoVentanas::SetUp();
        anfitrion->hide();
        carpetaPrograma();
        ASSERT_TRUE(Z::booCargarListas());
        declarante("11111111H", "Etxeberria Lasa, Jon");
        declarante("22222222J", "Aguirre Zubia, Ane");
        int contador = 0;
        for (const char* nif : {"11111111H", "22222222J"})
            db->execute(std::string("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO, "
                                    "GP1_RENDIMIENTO, GP1_PORCENTAJE, GP1_IMPORTE_PF) VALUES ('") +
                        nif + "', 2012, '1T', " + std::to_string(++contador) + ", '1T', 17000, 20, 3400)");
        mdi = std::make_unique<ui::Mdi>();
        mdi->strIdioma("C");
        mdi->mostrarModal = [](QWidget&) {};
        QObject::connect(mdi.get(), &QWidget::windowTitleChanged, [this] { ++cambiosTitulo; });
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get(), 5000));
    }
    void TearDown() override {
        mdi.reset();
        if (QGuiApplication::platformName() == "xcb") EntornoVentanas::TearDown();
    }

    // Where a key goes: the control with the keyboard, else the active window, else the first
    // window (a key to no widget at all would abort the whole test program).
    static QWidget* destino() {
        if (QWidget* w = QApplication::focusWidget()) return w;
        if (QWidget* w = QApplication::activeWindow()) return w;
        return QApplication::topLevelWidgets().value(0);
    }
    static Guion::Paso tecla(const std::string& nombre, Qt::Key k, std::function<bool()> listo = {}) {
        return {nombre, std::move(listo), [k] { QTest::keyClick(destino(), k, Qt::AltModifier); }};
    }
    static Guion::Paso hacer(const std::string& nombre, std::function<void()> accion,
                             std::function<bool()> listo = {}) {
        return {nombre, std::move(listo), std::move(accion)};
    }

    // The active child's window when it is of that kind, has the keyboard and is drawn.
    template <class V>
    V* delante() const {
        QMdiSubWindow* activo = mdi->area->activeSubWindow();
        auto* v = activo ? qobject_cast<V*>(activo->widget()) : nullptr;
        if (!v || !v->isVisible() || !QApplication::focusWidget() || !activo->isAncestorOf(QApplication::focusWidget()))
            return nullptr;
        return v;
    }
    // The window of that kind is in front with the keyboard on the control, and the main
    // window's title stays as it is for a while (it flipped ten times a second).
    template <class V>
    std::function<bool()> enFrente(std::function<QWidget*(V&)> control = {}, bool maximizado = false) {
        return [this, control, maximizado] {
            V* v = delante<V>();
            if (!v) return false;
            if (control && QApplication::focusWidget() != control(*v)) return false;
            if (maximizado && !mdi->area->activeSubWindow()->isMaximized()) return false;
            return titulo_quieto();
        };
    }
    // The window of that kind is in front with the keyboard.
    template <class V>
    std::function<bool()> ante() const {
        return [this] { return delante<V>() != nullptr; };
    }
    bool titulo_quieto() {
        const int antes = cambiosTitulo;
        QTest::qWait(300);
        return cambiosTitulo == antes && QApplication::activeWindow() == mdi.get();
    }
    void correr(std::vector<Guion::Paso> pasos) {
        Guion g(std::move(pasos));
        std::string atascado;
        EXPECT_TRUE(g.correr(atascado))
            << "never came: " << atascado << "\n  active: "
            << (mdi && mdi->area->activeSubWindow() ? mdi->area->activeSubWindow()->widget()->objectName().toStdString()
                                                    : "none")
            << ", keyboard on: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
            << ", title: " << (mdi ? mdi->windowTitle().toStdString() : "");
    }
    // Modificar in the returns list in front, once it is ready.
    Guion::Paso modificarEnDeclaraciones(std::function<bool()> listo) {
        return hacer(
            "Modificar in the returns list",
            [this] {
                delante<F_DECLARACION_LISTA>()->cmd[1]->setFocus();
                QTest::keyClick(destino(), Qt::Key_M, Qt::AltModifier);
            },
            std::move(listo));
    }
    QMdiSubWindow* marcoActivo() const { return mdi->area->activeSubWindow(); }
    // Declaraciones in the taxpayer list, then Nueva in the returns list, with the real keyboard.
    std::vector<Guion::Paso> nuevaConTeclas();
    F_DECLARANTE_LISTA* abrirLista() {
        mdi->MnuDec_Click(1);
        EXPECT_TRUE(QTest::qWaitFor([this] { return delante<F_DECLARANTE_LISTA>() != nullptr; }, 5000));
        return delante<F_DECLARANTE_LISTA>();
    }

    std::unique_ptr<ui::Mdi> mdi;
    int cambiosTitulo = 0;
    platform::ScopedMessageRecorder rec;
};

// The list's Modificar, where the keyboard was when its child opened.
template <class V>
QWidget* modificar(V& v) {
    return v.cmd[1];
}

// The taxpayer list maximized, then the returns list maximized: their children open maximized
// over them and give the front and the keyboard back when they close; Salir from the maximized
// returns list opens the taxpayer list again.
TEST_F(HijosEnTodoEstado, MaximizedListsOpenAndCloseTheirChildrenFromTheKeyboard) {
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    marcoActivo()->showMaximized();
    lista->cmd[1]->setFocus();
    correr({
        tecla("Modificar in the taxpayer list", Qt::Key_M, enFrente<F_DECLARANTE_LISTA>({}, true)),
        tecla("Cancelar in the taxpayer window", Qt::Key_C, enFrente<F_DECLARANTE>({}, true)),
        hacer(
            "the taxpayer list back with the keyboard on Modificar", [] {},
            enFrente<F_DECLARANTE_LISTA>(&modificar<F_DECLARANTE_LISTA>, true)),
        hacer("Declaraciones with the first taxpayer",
              [this] {
                  auto* l = delante<F_DECLARANTE_LISTA>();
                  l->cmd[3]->setFocus();
                  QTest::keyClick(destino(), Qt::Key_D, Qt::AltModifier);
              }),
        modificarEnDeclaraciones(enFrente<F_DECLARACION_LISTA>({}, true)),
        tecla("Cancelar in the return window", Qt::Key_C, enFrente<F_DECLARACION130>({}, true)),
        tecla("Salir in the returns list, back with the keyboard on Modificar", Qt::Key_S,
              enFrente<F_DECLARACION_LISTA>(&modificar<F_DECLARACION_LISTA>, true)),
        hacer(
            "the taxpayer list again, maximized", [] {}, enFrente<F_DECLARANTE_LISTA>({}, true)),
    });
    EXPECT_EQ(mdi->intHijosAbiertos(), 1);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// A return window minimized over the maximized returns list comes back at once as the area
// shows its children (maximized), as the active child, and the main window's title names it.
TEST_F(HijosEnTodoEstado, AChildRestoredOverMaximizedListsComesBackMaximizedAndActive) {
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    marcoActivo()->showMaximized();
    lista->cmd[3]->setFocus();
    QPointer<QMdiSubWindow> entrada;
    // In front as the area shows it, and named in the main window's title.
    auto nombrado = [this](std::function<bool()> antes) {
        return
            [this, antes] { return antes() && mdi->windowTitle().endsWith("[" + marcoActivo()->windowTitle() + "]"); };
    };
    correr({
        tecla("Declaraciones", Qt::Key_D, enFrente<F_DECLARANTE_LISTA>({}, true)),
        modificarEnDeclaraciones(enFrente<F_DECLARACION_LISTA>({}, true)),
        hacer(
            "the return window minimized",
            [&] {
                entrada = marcoActivo();
                entrada->showMinimized();
            },
            enFrente<F_DECLARACION130>({}, true)),
        // Restored from its own button.
        hacer(
            "the return window restored", [&] { entrada->showNormal(); },
            [&] { return entrada && entrada->isMinimized() && titulo_quieto(); }),
        // Minimized again, and its opener clicked: the opener brings it back.
        hacer(
            "the return window minimized again",
            [&] {
                entrada->showMinimized();
                QTest::qWait(100);
                for (QMdiSubWindow* m : mdi->area->subWindowList())
                    if (qobject_cast<F_DECLARACION_LISTA*>(m->widget())) mdi->area->setActiveSubWindow(m);
            },
            nombrado(enFrente<F_DECLARACION130>({}, true))),
        tecla("Cancelar in the return window", Qt::Key_C, nombrado(enFrente<F_DECLARACION130>({}, true))),
        hacer(
            "the returns list back, maximized", [] {}, nombrado(enFrente<F_DECLARACION_LISTA>({}, true))),
    });
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Children that the user maximizes or minimizes themselves over lists in their normal state:
// they stay in front while so, and give the front and the keyboard back once when closed.
TEST_F(HijosEnTodoEstado, ChildrenMaximizedOrMinimizedGiveTheFrontBackWhenTheyClose) {
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[1]->setFocus();
    QPointer<QMdiSubWindow> minimizado;
    correr({
        tecla("Modificar in the taxpayer list", Qt::Key_M, enFrente<F_DECLARANTE_LISTA>()),
        hacer(
            "the taxpayer window maximized", [this] { marcoActivo()->showMaximized(); }, enFrente<F_DECLARANTE>()),
        tecla("Cancelar in the maximized taxpayer window", Qt::Key_C, enFrente<F_DECLARANTE>({}, true)),
        hacer(
            "Declaraciones",
            [this] {
                delante<F_DECLARANTE_LISTA>()->cmd[3]->setFocus();
                QTest::keyClick(destino(), Qt::Key_D, Qt::AltModifier);
            },
            enFrente<F_DECLARANTE_LISTA>(&modificar<F_DECLARANTE_LISTA>)),
        modificarEnDeclaraciones(enFrente<F_DECLARACION_LISTA>()),
        hacer(
            "the return window maximized", [this] { marcoActivo()->showMaximized(); }, enFrente<F_DECLARACION130>()),
        tecla("Cancelar in the maximized return window", Qt::Key_C, enFrente<F_DECLARACION130>({}, true)),
        tecla("Modificar again", Qt::Key_M, enFrente<F_DECLARACION_LISTA>(&modificar<F_DECLARACION_LISTA>)),
        hacer(
            "the return window minimized",
            [&] {
                minimizado = marcoActivo();
                minimizado->showMinimized();
            },
            enFrente<F_DECLARACION130>()),
        // The opener, clicked meanwhile, puts the window back in front at its size.
        hacer(
            "the returns list clicked",
            [this] {
                for (QMdiSubWindow* m : mdi->area->subWindowList())
                    if (qobject_cast<F_DECLARACION_LISTA*>(m->widget())) mdi->area->setActiveSubWindow(m);
            },
            [&] { return minimizado && minimizado->isMinimized() && titulo_quieto(); }),
        hacer(
            "the return window minimized again and closed from its title bar",
            [&] {
                minimizado->showMinimized();
                QTest::qWait(100);
                minimizado->close();
            },
            enFrente<F_DECLARACION130>()),
        hacer(
            "the returns list back with the keyboard on Modificar", [] {},
            enFrente<F_DECLARACION_LISTA>(&modificar<F_DECLARACION_LISTA>)),
        tecla("Salir", Qt::Key_S),
        hacer(
            "the taxpayer list again", [] {}, enFrente<F_DECLARANTE_LISTA>()),
    });
    EXPECT_EQ(mdi->intHijosAbiertos(), 1);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Each kind of child opens at the same place, wholly within the area, however often the
// children were opened and closed: ten rounds through the taxpayer list, the taxpayer window,
// the returns list and the return window, each list opening the other before it closes.
TEST_F(HijosEnTodoEstado, EachChildOpensAtTheSamePlaceEveryTime) {
    ASSERT_NE(abrirLista(), nullptr);
    std::map<std::string, std::vector<QRect>> lugares;
    auto anotar = [this, &lugares] {
        QMdiSubWindow* m = marcoActivo();
        lugares[m->widget()->metaObject()->className()].push_back(m->geometry());
    };
    auto pulsar = [this, anotar](Qt::Key k) {
        return [this, anotar, k] {
            anotar();
            QTest::keyClick(destino(), k, Qt::AltModifier);
        };
    };
    std::vector<Guion::Paso> pasos;
    for (int vez = 1; vez <= 10; ++vez) {
        const std::string ronda = " (round " + std::to_string(vez) + ")";
        pasos.push_back(hacer("Modificar in the taxpayer list" + ronda, pulsar(Qt::Key_M), ante<F_DECLARANTE_LISTA>()));
        pasos.push_back(hacer("Cancelar in the taxpayer window" + ronda, pulsar(Qt::Key_C), ante<F_DECLARANTE>()));
        pasos.push_back(hacer(
            "Declaraciones" + ronda, [this] { QTest::keyClick(destino(), Qt::Key_D, Qt::AltModifier); },
            ante<F_DECLARANTE_LISTA>()));
        pasos.push_back(hacer("Modificar in the returns list" + ronda, pulsar(Qt::Key_M), ante<F_DECLARACION_LISTA>()));
        pasos.push_back(hacer("Cancelar in the return window" + ronda, pulsar(Qt::Key_C), ante<F_DECLARACION130>()));
        pasos.push_back(hacer(
            "Salir in the returns list" + ronda, [this] { QTest::keyClick(destino(), Qt::Key_S, Qt::AltModifier); },
            ante<F_DECLARACION_LISTA>()));
    }
    pasos.push_back(hacer("the taxpayer list again", anotar, ante<F_DECLARANTE_LISTA>()));
    correr(std::move(pasos));

    const QRect area = mdi->area->viewport()->rect();
    EXPECT_EQ(lugares.size(), 4u);
    for (const auto& [clase, suyos] : lugares) {
        SCOPED_TRACE(clase);
        ASSERT_GE(suyos.size(), 10u);
        for (const QRect& r : suyos) {
            EXPECT_EQ(r, suyos.front()) << "frame " << r.x() << "," << r.y() << ", first at " << suyos.front().x()
                                        << "," << suyos.front().y();
            EXPECT_TRUE(area.contains(r)) << "frame " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                          << " in an area of " << area.width() << "x" << area.height();
        }
    }
    EXPECT_EQ(mdi->intHijosAbiertos(), 1);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The user clicks into a box of the taxpayer window (Nombre) and of the return window (a Base
// box), minimizes the window and restores it, three times with the window at its size and three
// times maximized, and types after each restore: every key lands in that box, none in the next.
TEST_F(HijosEnTodoEstado, AfterAMinimizeAndARestoreTheTextTypedLandsInTheBoxThatHadTheKeyboard) {
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[1]->setFocus();
    QPointer<QMdiSubWindow> marco;
    QLineEdit *caja = nullptr, *siguiente = nullptr;
    QString alPrincipio, tecleado, siguienteAntes;
    std::vector<Guion::Paso> pasos;
    // The window in front: a click into its box, then six rounds of minimize, restore and one
    // key typed where the keyboard is.
    auto rondas = [&](const std::string& ventana, std::function<std::pair<QLineEdit*, QLineEdit*>()> cajas,
                      const QString& teclas) {
        pasos.push_back(hacer(
            ventana + ": a click into the box",
            [&, cajas] {
                marco = marcoActivo();
                std::tie(caja, siguiente) = cajas();
                QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
                // A new value typed over the old one.
                caja->selectAll();
                QTest::keyClick(caja, Qt::Key_Backspace);
                alPrincipio = caja->text();
                siguienteAntes = siguiente->text();
                tecleado.clear();
            },
            [this] { return titulo_quieto(); }));
        for (int vez = 1; vez <= 6; ++vez) {
            const std::string ronda =
                " (" + ventana + ", round " + std::to_string(vez) + (vez > 3 ? ", maximized)" : ")");
            pasos.push_back(hacer(
                "minimized" + ronda,
                [&, vez] {
                    if (vez == 4) {
                        marco->showMaximized();
                        QTest::qWait(200);
                    }
                    marco->showMinimized();
                },
                [this] { return titulo_quieto(); }));
            pasos.push_back(hacer(
                "restored" + ronda, [&, vez] { vez > 3 ? marco->showMaximized() : marco->showNormal(); },
                [&] { return marco && marco->isMinimized() && titulo_quieto(); }));
            pasos.push_back(hacer(
                "typed" + ronda,
                [&, teclas, vez] {
                    const QString letra = teclas.mid((vez - 1) % teclas.size(), 1);
                    platform::testing::teclearComoTeclado(destino(), letra);
                    tecleado += letra;
                },
                [&] { return marco && !marco->isMinimized() && titulo_quieto(); }));
        }
        pasos.push_back(hacer(
            "what the rounds typed" + std::string(" (") + ventana + ")",
            [&, ventana] {
                EXPECT_EQ(caja->text().toStdString(), (alPrincipio + tecleado).toStdString()) << ventana;
                EXPECT_EQ(siguiente->text().toStdString(), siguienteAntes.toStdString()) << ventana;
                QTest::keyClick(destino(), Qt::Key_C, Qt::AltModifier);
            },
            [&] { return marco && !marco->isMinimized() && titulo_quieto(); }));
    };
    pasos.push_back(tecla("Modificar in the taxpayer list", Qt::Key_M, enFrente<F_DECLARANTE_LISTA>()));
    pasos.push_back(hacer(
        "the taxpayer window", [] {}, enFrente<F_DECLARANTE>()));
    rondas(
        "the taxpayer window",
        [this] {
            auto* d = delante<F_DECLARANTE>();
            return std::pair{d->txt[1]->txt(), d->txt[2]->txt()};
        },
        QString::fromUtf8("ñÑaZñÑ"));
    pasos.push_back(hacer(
        "Declaraciones",
        [this] {
            delante<F_DECLARANTE_LISTA>()->cmd[3]->setFocus();
            QTest::keyClick(destino(), Qt::Key_D, Qt::AltModifier);
        },
        enFrente<F_DECLARANTE_LISTA>()));
    pasos.push_back(modificarEnDeclaraciones(enFrente<F_DECLARACION_LISTA>()));
    pasos.push_back(hacer(
        "the return window", [] {}, enFrente<F_DECLARACION130>()));
    rondas(
        "the return window",
        [this] {
            auto* v = delante<F_DECLARACION130>();
            return std::pair{v->txt[1]->txt(), v->txt[2]->txt()};
        },
        "123456");
    pasos.push_back(hacer(
        "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()));
    correr(std::move(pasos));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Real X input (xdotool) at a place of a widget, in its own coordinates.
bool xdotool(const std::string& p_orden) {
    const std::string orden = "xdotool " + p_orden;
    const bool ok = std::system(orden.c_str()) == 0;
    EXPECT_TRUE(ok) << orden;
    return ok;
}
void clicEn(QWidget* p_w, QPoint p_lugar, int p_veces = 1) {
    const QPoint g = p_w->mapToGlobal(p_lugar);
    xdotool("mousemove --sync " + std::to_string(g.x()) + " " + std::to_string(g.y()) + " click --repeat " +
            std::to_string(p_veces) + " --delay 80 1");
}
// A part of a child's title bar, as its style lays it out for the frame's state.
QRect parteDelTitulo(QMdiSubWindow& p_marco, QStyle::SubControl p_parte) {
    QStyleOptionTitleBar op;
    op.initFrom(&p_marco);
    op.text = p_marco.windowTitle();
    op.icon = p_marco.windowIcon();
    op.subControls = QStyle::SC_All;
    op.titleBarFlags = p_marco.windowFlags();
    op.titleBarState = static_cast<int>(p_marco.windowState());
    op.rect = QRect(0, 0, p_marco.width(), p_marco.style()->pixelMetric(QStyle::PM_TitleBarHeight, &op, &p_marco));
    return p_marco.style()->subControlRect(QStyle::CC_TitleBar, &op, p_parte, &p_marco);
}

// Minimizes the child with its own button: in its title bar, or at the right of the menu bar
// while it is maximized.
void minimizarConSuBoton(QMdiSubWindow& p_marco, QMenuBar& p_barra) {
    if (!p_marco.isMaximized()) {
        clicEn(&p_marco, parteDelTitulo(p_marco, QStyle::SC_TitleBarMinButton).center());
        return;
    }
    QWidget* botones = p_barra.cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(botones, nullptr);
    QStyleOptionComplex op;
    op.initFrom(botones);
    op.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    clicEn(botones,
           botones->style()->subControlRect(QStyle::CC_MdiControls, &op, QStyle::SC_MdiMinButton, botones).center());
}

// The return window with the keyboard in its percentage box, the text selected as the user left
// it, minimized to its icon and brought back every way a user has: the icon's restore button, a
// double-click on the icon, the icon's window menu by mouse and by keyboard, and the whole
// program iconified by the window manager and brought back with Alt+Tab; with the lists and the
// return at their size and maximized. After each the keyboard is in that box with its selection,
// no box changed, and a key typed lands there; the stored return is not changed.
TEST_F(HijosEnTodoEstado, TheKeyboardComesBackToItsBoxWithItsSelectionEveryWayBackFromTheIcon) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    const std::string guardada = valor(
        "SELECT GP1_PORCENTAJE || '|' || GP1_IMPORTE_PF || '|' || "
        "IFNULL(GP1_RETENCION, '') FROM [DECLARACION 130] WHERE CONTADOR = 1");
    struct Vuelta {
        const char* nombre;
        std::function<void(QMdiSubWindow&, ui::Mdi&)> hacer;
    };
    const Vuelta vueltas[] = {
        {"the icon's restore button",
         [](QMdiSubWindow& m, ui::Mdi&) { clicEn(&m, parteDelTitulo(m, QStyle::SC_TitleBarNormalButton).center()); }},
        {"a double-click on the icon",
         [](QMdiSubWindow& m, ui::Mdi&) { clicEn(&m, parteDelTitulo(m, QStyle::SC_TitleBarLabel).center(), 2); }},
        {"the icon's window menu, Restore clicked",
         [](QMdiSubWindow& m, ui::Mdi&) {
             clicEn(&m, parteDelTitulo(m, QStyle::SC_TitleBarSysMenu).center());
             QMenu* menu = m.systemMenu();
             if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000)) return;
             clicEn(menu, menu->actionGeometry(menu->actions().front()).center());
         }},
        {"the icon's window menu, Restore chosen with the keys",
         [](QMdiSubWindow& m, ui::Mdi&) {
             clicEn(&m, parteDelTitulo(m, QStyle::SC_TitleBarSysMenu).center());
             QMenu* menu = m.systemMenu();
             if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000)) return;
             xdotool("key --delay 80 Down Return");
         }},
        {"the program iconified by the window manager and back with Alt+Tab",
         [](QMdiSubWindow& m, ui::Mdi& v) {
             // The child is already minimized: restored first, as the user finds it again.
             clicEn(&m, parteDelTitulo(m, QStyle::SC_TitleBarNormalButton).center());
             QTest::qWait(500);
             xdotool("windowminimize --sync " + std::to_string(v.winId()));
             (void)QTest::qWaitFor([&v] { return v.isMinimized(); }, 3000);
             xdotool("key alt+Tab");
         }},
    };
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[1]->setFocus();
    QPointer<QMdiSubWindow> marco;
    F_DECLARACION130* v = nullptr;
    QLineEdit* caja = nullptr;
    std::vector<std::string> antes;
    QString esperado;
    int inicio = 0, largo = 0;
    auto textos = [&] {
        std::vector<std::string> r;
        for (auto* t : v->txt)
            if (t) r.push_back(t->Text());
        return r;
    };
    auto devuelto = [&](bool maximizado) {
        return [&, maximizado] {
            return marco && !marco->isMinimized() && marco->isMaximized() == maximizado && !mdi->isMinimized() &&
                   titulo_quieto() && QApplication::focusWidget() == caja;
        };
    };
    std::vector<Guion::Paso> pasos;
    for (bool maximizado : {false, true}) {
        const std::string estado = maximizado ? " (maximized)" : " (at its size)";
        pasos.push_back(hacer(
            "Declaraciones" + estado,
            [this, maximizado] {
                if (maximizado) marcoActivo()->showMaximized();
                delante<F_DECLARANTE_LISTA>()->cmd[3]->setFocus();
                QTest::keyClick(destino(), Qt::Key_D, Qt::AltModifier);
            },
            enFrente<F_DECLARANTE_LISTA>()));
        pasos.push_back(modificarEnDeclaraciones(enFrente<F_DECLARACION_LISTA>({}, maximizado)));
        pasos.push_back(hacer(
            "a click into the percentage" + estado,
            [&] {
                marco = marcoActivo();
                v = delante<F_DECLARACION130>();
                caja = v->txt[2]->txt();
                clicEn(caja, caja->rect().center());
            },
            enFrente<F_DECLARACION130>({}, maximizado)));
        int ronda = 0;
        for (const Vuelta& vuelta : vueltas) {
            const std::string nombre = std::string(vuelta.nombre) + estado;
            const bool todo = ++ronda % 2 == 1;
            pasos.push_back(hacer(
                "the text selected, then minimized: " + nombre,
                [&, todo] {
                    // The user selects the whole text, or the last character with the keys.
                    xdotool(todo ? "key --delay 60 End shift+Home" : "key --delay 60 End shift+Left");
                    (void)QTest::qWaitFor([&] { return caja->hasSelectedText(); }, 2000);
                    antes = textos();
                    inicio = caja->selectionStart();
                    largo = static_cast<int>(caja->selectedText().size());
                    esperado = caja->text();
                    esperado.replace(inicio, largo, "7");
                    minimizarConSuBoton(*marco, *mdi->menuBar());
                },
                [&] { return QApplication::focusWidget() == caja && titulo_quieto(); }));
            pasos.push_back(hacer(
                "brought back by " + nombre,
                [&, hacerla = vuelta.hacer] {
                    // Nothing changed as the window went to its icon.
                    EXPECT_EQ(textos(), antes);
                    hacerla(*marco, *mdi);
                },
                [&] { return marco && marco->isMinimized() && titulo_quieto(); }));
            pasos.push_back(hacer(
                "typed after " + nombre,
                [&, nombre] {
                    EXPECT_EQ(caja->selectionStart(), inicio) << nombre;
                    EXPECT_EQ(caja->selectedText().size(), largo) << nombre;
                    EXPECT_EQ(textos(), antes) << nombre;
                    xdotool("type --delay 60 7");
                    EXPECT_TRUE(QTest::qWaitFor([&] { return caja->text() == esperado; }, 3000))
                        << nombre << ": '" << caja->text().toStdString() << "', meant '" << esperado.toStdString()
                        << "'";
                    std::vector<std::string> ahora = textos(), previstos = antes;
                    previstos[2] = esperado.toStdString();
                    EXPECT_EQ(ahora, previstos) << nombre;
                },
                devuelto(maximizado)));
        }
        pasos.push_back(tecla("Cancelar" + estado, Qt::Key_C, enFrente<F_DECLARACION130>({}, maximizado)));
        pasos.push_back(
            tecla("Salir in the returns list" + estado, Qt::Key_S, enFrente<F_DECLARACION_LISTA>({}, maximizado)));
        pasos.push_back(hacer(
            "the taxpayer list again" + estado, [] {}, enFrente<F_DECLARANTE_LISTA>()));
    }
    correr(std::move(pasos));
    EXPECT_EQ(valor("SELECT GP1_PORCENTAJE || '|' || GP1_IMPORTE_PF || '|' || IFNULL(GP1_RETENCION, '') FROM "
                    "[DECLARACION 130] WHERE CONTADOR = 1"),
              guardada);
}

// The user clicks with the real mouse (xdotool) into the locked identifier box of a stored
// taxpayer, then into another box, and the window's own code puts the focus on the locked box:
// the box takes the focus none of these ways, stays yellow with its identifier, runs no checks
// of its own (no "already exists", no empty identifier), and Aceptar saves the changed name.
TEST_F(HijosEnTodoEstado, TheLockedIdentifierTakesNoFocusAndTheTaxpayerIsSaved) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    // A complete bank account, so that the save checks nothing but the boxes the user touched.
    db->execute("UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '16', CUENTA = '1234567890'");
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[1]->setFocus();
    auto clic = [](QWidget* w) {
        const QPoint p = w->mapToGlobal(w->rect().center());
        const std::string orden =
            "xdotool mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1";
        EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
    };
    F_DECLARANTE* d = nullptr;
    int32_t amarillo = 0;
    std::string nif;
    auto bloqueada = [&](const char* tras) {
        EXPECT_FALSE(d->txt[0]->Enabled()) << tras;
        EXPECT_EQ(d->txt[0]->lngBackColor(), amarillo) << tras;
        EXPECT_EQ(d->txt[0]->Text(), nif) << tras;
        EXPECT_FALSE(d->txt[0]->isAncestorOf(QApplication::focusWidget())) << tras;
        EXPECT_TRUE(rec.boxes().empty()) << tras << ": " << cajas(rec);
    };
    auto enCaja = [&](int i) { return [&d, i] { return d && QApplication::focusWidget() == d->txt[i]->txt(); }; };
    const std::string nombre = "Aguirre Zubia, Ane Miren";
    correr({
        tecla("Modificar in the taxpayer list", Qt::Key_M, enFrente<F_DECLARANTE_LISTA>()),
        hacer(
            "a new name",
            [&] {
                d = delante<F_DECLARANTE>();
                amarillo = d->txt[0]->lngBackColor();
                nif = d->txt[0]->Text();
                EXPECT_NE(amarillo, d->txt[1]->lngBackColor());
                QTest::keyClicks(d->txt[1]->txt(), QString::fromStdString(nombre));
            },
            [&] {
                auto* v = delante<F_DECLARANTE>();
                return v && QApplication::focusWidget() == v->txt[1]->txt() && titulo_quieto();
            }),
        hacer("a click into the locked identifier", [&] { clic(d->txt[0]); }),
        hacer(
            "a click into the address",
            [&] {
                bloqueada("after its click");
                clic(d->txt[2]);
            },
            [this] { return titulo_quieto(); }),
        hacer(
            "the window puts the focus on the locked identifier, then a click into the phone",
            [&] {
                bloqueada("after the click into the address");
                d->txt[0]->Enfocar();
                bloqueada("after the window focused it");
                clic(d->txt[6]);
            },
            enCaja(2)),
        hacer(
            "Aceptar",
            [&] {
                bloqueada("after the click into the phone");
                clic(d->cmd[0]);
            },
            enCaja(6)),
        hacer(
            "the taxpayer list again", [] {}, ante<F_DECLARANTE_LISTA>()),
    });
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '" + nif + "'"), nombre);
    EXPECT_EQ(filas("DECLARANTES"), 2);
}

// What a command prints.
std::string salidaDe(const std::string& p_orden) {
    std::string r;
    std::unique_ptr<FILE, int (*)(FILE*)> tubo(popen(p_orden.c_str(), "r"), pclose);
    if (!tubo) return r;
    char trozo[256];
    while (fgets(trozo, sizeof trozo, tubo.get())) r += trozo;
    return r;
}
// The window the X server gives the keys to.
std::string conTeclado() { return salidaDe("xdotool getwindowfocus"); }
std::string idDe(const QWidget& p_w) { return std::to_string(p_w.winId()) + "\n"; }
// The window is shown (not an icon) as the window manager has it, and has the keys as the X
// server and the toolkit see it.
bool shownWithTheKeys(const QWidget& p_w) {
    return QGuiApplication::focusWindow() == p_w.windowHandle() &&
           salidaDe("xprop -id " + std::to_string(p_w.winId()) + " WM_STATE").find("state: Normal") !=
               std::string::npos &&
           conTeclado() == idDe(p_w);
}
std::vector<Guion::Paso> HijosEnTodoEstado::nuevaConTeclas() {
    return {hacer(
                "Declaraciones", [] { xdotool("key alt+d"); }, enFrente<F_DECLARANTE_LISTA>()),
            hacer(
                "Nueva", [] { xdotool("key alt+n"); }, enFrente<F_DECLARACION_LISTA>())};
}

// The first of xdotool and xprop that is not installed, null when both are.
const char* sinXdotoolNiXprop() {
    for (const char* programa : {"xdotool", "xprop"})
        if (std::system((std::string("command -v ") + programa + " >/dev/null 2>&1").c_str()) != 0) return programa;
    return nullptr;
}
template <class V>
V* modalDe() {
    return qobject_cast<V*>(QApplication::activeModalWidget());
}

// The period window of a new return, minimized by the window manager (which takes the main window
// along): it comes straight back with the main window, in front with the keyboard (as the X
// server and the toolkit see it) and the period chosen in it.
TEST_F(HijosEnTodoEstado, AMinimizedPeriodWindowComesBackWithTheMainWindowAndTheKeyboard) {
    if (const char* falta = sinXdotoolNiXprop()) GTEST_SKIP() << falta << " is not installed";
    platform::setClock([] { return vb::Date::fromParts(2012, 2, 10, 10, 30, 0); });
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[3]->setFocus();
    returns::ui::F_PERIODO* periodo = nullptr;
    auto normal = [](const QWidget& w) {
        return salidaDe("xprop -id " + std::to_string(w.winId()) + " WM_STATE").find("state: Normal") !=
               std::string::npos;
    };
    std::vector<Guion::Paso> pasos = nuevaConTeclas();
    pasos.insert(pasos.end(), {
                                  hacer(
                                      "the second period chosen, then the window minimized",
                                      [&] {
                                          xdotool("key --delay 80 Tab Down");
                                          EXPECT_TRUE(QTest::qWaitFor(
                                              [&] { return periodo->CboPeriodo->currentIndex() == 1; }, 3000));
                                          xdotool("windowminimize --sync " + std::to_string(periodo->winId()));
                                      },
                                      [&] {
                                          periodo = modalDe<returns::ui::F_PERIODO>();
                                          return periodo && shownWithTheKeys(*periodo);
                                      }),
                                  hacer(
                                      "back at once with the main window, the period kept",
                                      [&] {
                                          EXPECT_EQ(periodo->CboPeriodo->currentIndex(), 1);
                                          EXPECT_EQ(QApplication::focusWidget(), periodo->CboPeriodo);
                                          periodo->Cmd[1]->click();
                                      },
                                      [&] {
                                          return periodo && !periodo->isMinimized() && shownWithTheKeys(*periodo) &&
                                                 !mdi->isMinimized() && normal(*mdi) && normal(*periodo);
                                      }),
                                  hacer(
                                      "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()),
                              });
    correr(std::move(pasos));
    EXPECT_EQ(filas("[DECLARACION 130]"), 2);
    platform::setClock(nullptr);
}

// A new return in a period that has one already, as the user types it: the period window, the
// question (a real box) and the return window after it each take the keys at once.
TEST_F(HijosEnTodoEstado, TheReturnOpenedAfterTheQuestionTakesTheKeys) {
    if (const char* falta = sinXdotoolNiXprop()) GTEST_SKIP() << falta << " is not installed";
    platform::setClock([] { return vb::Date::fromParts(2012, 2, 10, 10, 30, 0); });
    auto previo = platform::ui::installQtMessageBox();
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[3]->setFocus();
    std::vector<Guion::Paso> pasos = nuevaConTeclas();
    pasos.insert(pasos.end(),
                 {
                     hacer(
                         "Aceptar on the first period, which has a return", [] { xdotool("key Return"); },
                         [&] {
                             auto* p = modalDe<returns::ui::F_PERIODO>();
                             return p && shownWithTheKeys(*p);
                         }),
                     hacer(
                         "Sí to the question", [] { xdotool("key alt+s"); },
                         [&] {
                             auto* caja = modalDe<QMessageBox>();
                             return caja && shownWithTheKeys(*caja);
                         }),
                     // The keyboard on the window's first control, "Complementaria".
                     hacer(
                         "a space typed into the new return", [] { xdotool("key space"); },
                         [&] { return delante<F_DECLARACION130>() && shownWithTheKeys(*mdi) && titulo_quieto(); }),
                     hacer(
                         "Cancelar", [] { xdotool("key alt+c"); },
                         [&] {
                             auto* v = delante<F_DECLARACION130>();
                             return v && v->chk[0]->isChecked();
                         }),
                     hacer(
                         "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()),
                 });
    correr(std::move(pasos));
    EXPECT_EQ(filas("[DECLARACION 130]"), 2);
    platform::setMessageBoxService(previo);
    platform::setClock(nullptr);
}

// The maximized return with the keyboard in its percentage box, put back to its size with the
// restore button at the right of the menu bar: the keyboard stays in that box.
TEST_F(HijosEnTodoEstado, TheMenuBarRestoreButtonLeavesTheKeyboardInItsBox) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    QPointer<QMdiSubWindow> marco;
    F_DECLARACION130* v = nullptr;
    QLineEdit *caja = nullptr, *siguiente = nullptr;
    QString siguienteAntes;
    std::vector<Guion::Paso> pasos;
    pasos.push_back(hacer(
        "Declaraciones", [this] { delante<F_DECLARANTE_LISTA>()->cmd[3]->click(); }, enFrente<F_DECLARANTE_LISTA>()));
    pasos.push_back(hacer(
        "Modificar", [this] { delante<F_DECLARACION_LISTA>()->cmd[1]->click(); }, enFrente<F_DECLARACION_LISTA>()));
    pasos.push_back(hacer(
        "maximized, a click into the percentage",
        [&] {
            marco = marcoActivo();
            v = delante<F_DECLARACION130>();
            marco->showMaximized();
            caja = v->txt[2]->txt();
            siguiente = v->txt[4]->txt();
            siguienteAntes = siguiente->text();
            clicEn(caja, caja->rect().center());
        },
        enFrente<F_DECLARACION130>()));
    pasos.push_back(hacer(
        "the menu bar's restore button",
        [&] {
            QWidget* botones = mdi->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_NE(botones, nullptr);
            QStyleOptionComplex op;
            op.initFrom(botones);
            op.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
            clicEn(botones, botones->style()
                                ->subControlRect(QStyle::CC_MdiControls, &op, QStyle::SC_MdiNormalButton, botones)
                                .center());
        },
        [&] { return QApplication::focusWidget() == caja && marco->isMaximized() && titulo_quieto(); }));
    pasos.push_back(hacer(
        "typed after the restore",
        [&] {
            xdotool("key --delay 60 End shift+Home");
            xdotool("type --delay 60 7");
            EXPECT_TRUE(QTest::qWaitFor([&] { return caja->text() == "7"; }, 3000)) << caja->text().toStdString();
            EXPECT_EQ(siguiente->text(), siguienteAntes);
            v->cmd[1]->click();
        },
        [&] { return marco && !marco->isMaximized() && titulo_quieto(); }));
    pasos.push_back(hacer(
        "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()));
    correr(std::move(pasos));
}

// Every control of the window lies in the part of the area it can be scrolled to; each one that
// takes the keyboard is scrolled into view as it takes it.
void todoAlAlcance(QMdiArea& p_area, QWidget& p_ventana, const std::string& p_estado) {
    QWidget* vista = p_area.viewport();
    QScrollBar *h = p_area.horizontalScrollBar(), *v = p_area.verticalScrollBar();
    h->setValue(h->minimum());
    v->setValue(v->minimum());
    QApplication::processEvents();
    const QRect alcance(QPoint(0, 0), vista->size() + QSize(h->maximum() - h->minimum(), v->maximum() - v->minimum()));
    auto* marco = qobject_cast<QMdiSubWindow*>(p_ventana.parentWidget());
    ASSERT_NE(marco, nullptr);
    if (!marco->isMaximized()) {
        EXPECT_TRUE(alcance.contains(marco->geometry()))
            << p_estado << ": the frame " << marco->geometry().x() << "," << marco->geometry().y() << " "
            << marco->width() << "x" << marco->height() << " runs past the area";
    }
    for (QWidget* c : p_ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&p_ventana)) continue;
        const QRect sitio(c->mapTo(vista, QPoint(0, 0)), c->size());
        EXPECT_TRUE(alcance.contains(sitio)) << p_estado << ": " << c->objectName().toStdString() << " out of reach";
    }
    for (QWidget* c : p_ventana.findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) || c->focusProxy()) continue;
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect sitio(c->mapTo(vista, QPoint(0, 0)), c->size());
        EXPECT_TRUE(vista->rect().contains(sitio))
            << p_estado << ": " << c->objectName().toStdString() << " has the keyboard out of view";
    }
}

// The return window on a screen too small for it (800x600) and on the smallest the suite is made
// for, in both languages: the main window lies on the screen, every control of the return can be
// scrolled to (at its size and maximized, which maximizes it) and the real keyboard types into
// its last box.
TEST_F(HijosEnTodoEstado, TheReturnWindowOnASmallScreenReachesEveryControl) {
    if (const char* falta = sinXdotoolNiXprop()) GTEST_SKIP() << falta << " is not installed";
    const QRect pantalla = mdi->screen()->availableGeometry();
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        mdi->strIdioma(idioma);
        F_DECLARANTE_LISTA* lista = abrirLista();
        ASSERT_NE(lista, nullptr);
        QPointer<F_DECLARACION130> v;
        std::vector<Guion::Paso> pasos;
        // Clicked: the access keys are the language's.
        pasos.push_back(hacer(
            "Declaraciones", [this] { delante<F_DECLARANTE_LISTA>()->cmd[3]->click(); },
            enFrente<F_DECLARANTE_LISTA>()));
        pasos.push_back(hacer(
            "Modificar", [this] { delante<F_DECLARACION_LISTA>()->cmd[1]->click(); }, enFrente<F_DECLARACION_LISTA>()));
        pasos.push_back(hacer(
            "the return at its size and maximized",
            [&] {
                v = delante<F_DECLARACION130>();
                const QRect principal = mdi->frameGeometry();
                EXPECT_TRUE(pantalla.contains(principal))
                    << principal.x() << "," << principal.y() << " " << principal.width() << "x" << principal.height();
                QMdiSubWindow* marco = marcoActivo();
                todoAlAlcance(*mdi->area, *v, "at its size");
                marco->showMaximized();
                QApplication::processEvents();
                EXPECT_TRUE(marco->isMaximized());
                todoAlAlcance(*mdi->area, *v, "maximized");
                marco->showNormal();
                QApplication::processEvents();
                // The last box that takes what is typed, from the real keyboard.
                QLineEdit* ultima = nullptr;
                for (QWidget* w = v->nextInFocusChain(); w && w != v; w = w->nextInFocusChain())
                    if (auto* e = qobject_cast<QLineEdit*>(w);
                        e && v->isAncestorOf(e) && e->isEnabled() && !e->isReadOnly() && e->isVisible())
                        ultima = e;
                ASSERT_NE(ultima, nullptr);
                ultima->setFocus(Qt::TabFocusReason);
                ultima->selectAll();
                xdotool("key --delay 80 7");
                EXPECT_TRUE(QTest::qWaitFor([&] { return ultima->text().contains('7'); }, 3000))
                    << ultima->objectName().toStdString() << ": " << ultima->text().toStdString();
                v->cmd[1]->click();
            },
            enFrente<F_DECLARACION130>()));
        pasos.push_back(hacer(
            "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()));
        correr(std::move(pasos));
        for (QMdiSubWindow* m : mdi->area->subWindowList()) m->close();
        QApplication::processEvents();
    }
}

// A box over an MDI child, answered with the real keyboard, gives the front and the keyboard back
// to that child, never to another: No to Borrar in the returns list leaves it in front, so that
// its next key (Nueva) is its own; a box shown from a return window leaves that window in front on
// the control that had the keyboard.
TEST_F(HijosEnTodoEstado, ABoxAnsweredLeavesItsOwnChildInFrontWithTheKeyboard) {
    if (const char* falta = sinXdotoolNiXprop()) GTEST_SKIP() << falta << " is not installed";
    platform::setClock([] { return vb::Date::fromParts(2012, 2, 10, 10, 30, 0); });
    auto previo = platform::ui::installQtMessageBox();
    // A taxpayer list stays open behind the returns list that a second one opens.
    ASSERT_NE(abrirLista(), nullptr);
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    lista->cmd[3]->setFocus();
    auto caja = [] {
        auto* c = modalDe<QMessageBox>();
        return c && shownWithTheKeys(*c);
    };
    // The returns list in front with the keyboard on one of its controls, as X sees it too.
    auto listaDelante = [this] { return delante<F_DECLARACION_LISTA>() && shownWithTheKeys(*mdi) && titulo_quieto(); };
    QPointer<QWidget> conElTeclado;
    correr({
        hacer(
            "Declaraciones", [] { xdotool("key alt+d"); }, enFrente<F_DECLARANTE_LISTA>()),
        hacer(
            "Borrar", [] { xdotool("key alt+b"); }, enFrente<F_DECLARACION_LISTA>()),
        // No is the default answer.
        hacer(
            "No to the question", [] { xdotool("key Return"); }, caja),
        hacer(
            "Nueva in the returns list", [] { xdotool("key alt+n"); }, listaDelante),
        hacer(
            "Cancelar in the period window", [] { xdotool("key Escape"); },
            [] {
                auto* p = modalDe<returns::ui::F_PERIODO>();
                return p && shownWithTheKeys(*p);
            }),
        modificarEnDeclaraciones(listaDelante),
        hacer(
            "a box shown from the return window",
            [&] {
                conElTeclado = QApplication::focusWidget();
                platform::MsgBox("Aviso", platform::Buttons::OK, platform::Icon::Information, "Zepra");
            },
            [&] { return delante<F_DECLARACION130>() && shownWithTheKeys(*mdi) && titulo_quieto(); }),
        hacer(
            "Aceptar in the box", [] { xdotool("key Return"); }, caja),
        hacer(
            "Cancelar in the return window", [] { xdotool("key alt+c"); },
            [&] {
                return delante<F_DECLARACION130>() && QApplication::focusWidget() == conElTeclado &&
                       shownWithTheKeys(*mdi) && titulo_quieto();
            }),
        hacer(
            "the returns list again", [] {}, enFrente<F_DECLARACION_LISTA>()),
    });
    EXPECT_EQ(filas("[DECLARACION 130]"), 2);
    EXPECT_EQ(mdi->intHijosAbiertos(), 2);
    platform::setMessageBoxService(previo);
    platform::setClock(nullptr);
}

}  // namespace
}  // namespace mdi::testing
