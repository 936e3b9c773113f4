#include "platform/ui/QtMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/Colocacion.h"
#include "platform/ui/Delante.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/TextosQt.h"

namespace platform::ui {

namespace {

struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<Choice> choicesOf(Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case Buttons::OK: return {{B::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{B::Ok, Answer::OK}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::YesNoCancel: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel: return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    }
    return {{B::Ok, Answer::OK}};
}

// A standard button's own text, as Qt's translations know it.
const char* fuenteDe(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok: return "OK";
    case QMessageBox::Cancel: return "Cancel";
    case QMessageBox::Yes: return "&Yes";
    case QMessageBox::No: return "&No";
    case QMessageBox::Retry: return "Retry";
    case QMessageBox::Abort: return "Abort";
    case QMessageBox::Ignore: return "Ignore";
    default: return "";
    }
}

QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Texts keep their line breaks: CR LF, and a carriage return alone (which Qt would not break
// a line at), become a line feed.
QString shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Widens the box to the width its title needs: a message box sizes itself by its text alone.
void anchoDelTitulo(QMessageBox& p_Caja) {
    auto* rejilla = qobject_cast<QGridLayout*>(p_Caja.layout());
    if (!rejilla) return;
    const int ancho = anchoParaTitulo(p_Caja.windowTitle());
    rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), rejilla->rowCount(), 0, 1,
                     rejilla->columnCount());
}

// A word with a slash and a letter in it is (part of) a path; a date is not.
bool esRuta(const QString& p_strPalabra) {
    return p_strPalabra.contains(QLatin1Char('/')) &&
           std::any_of(p_strPalabra.begin(), p_strPalabra.end(), [](QChar c) { return c.isLetter(); });
}

// Paths stay whole on their line: a line that holds a path and is no wider than p_intTope is
// not to be wrapped (the text may break after a slash); on a longer line, a path that fits is
// not broken at its slashes (a word joiner after each), so the line breaks between words. The
// width such a line or path needs, 0 without one.
int rutasEnteras(QLabel& p_Etiqueta, int p_intTope) {
    if (!p_Etiqueta.text().contains(QLatin1Char('/'))) return 0;
    const QFontMetrics medida(p_Etiqueta.font());
    const auto ancho = [&](const QString& t) { return medida.horizontalAdvance(t) + 8; };
    int necesario = 0;
    bool unida = false;
    QStringList lineas = p_Etiqueta.text().split(QLatin1Char('\n'));
    for (QString& linea : lineas) {
        const QStringList palabras = linea.split(QLatin1Char(' '));
        if (!std::any_of(palabras.begin(), palabras.end(), esRuta)) continue;
        if (ancho(linea) <= p_intTope) {
            necesario = std::max(necesario, ancho(linea));
            continue;
        }
        QStringList unidas;
        for (const QString& palabra : palabras) {
            if (esRuta(palabra) && ancho(palabra) <= p_intTope) {
                necesario = std::max(necesario, ancho(palabra));
                unidas << QString(palabra).replace(QStringLiteral("/"), QStringLiteral("/\u2060"));
                unida = true;
            } else {
                unidas << palabra;
            }
        }
        linea = unidas.join(QLatin1Char(' '));
    }
    if (unida) p_Etiqueta.setText(lineas.join(QLatin1Char('\n')));
    return necesario;
}

// The widest a box may be before the toolkit's own sizing of it breaks its words anywhere
// rather than between them: the screen up to 1024 pixels wide, else 480 pixels less, 1000 at
// most.
int anchoSinCortes(int p_intPantalla) {
    return p_intPantalla <= 1024 ? p_intPantalla : std::min(p_intPantalla - 480, 1000);
}

// The width of a box whose text wraps, unless a word or a path needs more: half the screen,
// 500 pixels at most.
int anchoDeLectura(int p_intPantalla) { return std::min(p_intPantalla / 2, 500); }

// A message box that shows its whole text. The toolkit sizes a box once shown, and again on
// each layout request, by its label's minimum alone, which a long path may have set for it;
// after it, the box takes the width its lines need up to a reading width (more where a word or
// a line with a path must stay whole), never more than the screen less the window manager's
// frame, and the height its lines take wrapped at that width. A text taller than the screen
// leaves is shown in a scrolled area within a box of the screen's height, its buttons below.
class CajaMensaje : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* p_evento) override {
        QMessageBox::showEvent(p_evento);
        ajustar();
    }
    // A shown box is sized by ajustar alone: the toolkit's own sizing first would change its
    // size back and forth, and a box resized while the window manager frames it may be put at
    // the screen's corner.
    bool event(QEvent* p_evento) override {
        if (p_evento->type() != QEvent::LayoutRequest || !isVisible()) return QMessageBox::event(p_evento);
        ajustar();
        return true;
    }

private:
    void ajustar();
    void desplazar(QLabel& p_Etiqueta);
    QScrollArea* m_Desplazable = nullptr;
    bool m_booRutasVistas = false;
    int m_intAnchoRutas = 0;
};

void CajaMensaje::ajustar() {
    auto* etiqueta = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QRect area = areaPantalla(this);
    if (!etiqueta || !layout() || area.isEmpty()) return;
    const QMargins marco = margenesMarco(this);
    // What the box takes beside its label (icon, margins, spacing), laid out once on trial; the
    // text stays scrolled where it was.
    const int desplazado = m_Desplazable ? m_Desplazable->verticalScrollBar()->value() : 0;
    constexpr int kPrueba = 4000;
    etiqueta->setWordWrap(true);
    layout()->setGeometry(QRect(0, 0, kPrueba, kPrueba));
    const int resto = m_Desplazable
                          ? kPrueba - m_Desplazable->width() + m_Desplazable->verticalScrollBar()->sizeHint().width()
                          : kPrueba - etiqueta->width();
    const int tope =
        std::max(100, std::min(area.width() - marco.left() - marco.right(), anchoSinCortes(area.width())) - resto);
    if (!std::exchange(m_booRutasVistas, true)) m_intAnchoRutas = rutasEnteras(*etiqueta, tope);
    const QFontMetrics medida(etiqueta->font());
    int natural = 0;
    for (const QString& linea : etiqueta->text().split(QLatin1Char('\n')))
        natural = std::max(natural, medida.horizontalAdvance(linea) + 2);
    const int lectura = anchoDeLectura(area.width()) - resto;
    const bool envuelve = natural > lectura;
    etiqueta->setWordWrap(envuelve);
    // A word, or a path kept whole, wider than the reading width widens the box.
    const int ancho =
        envuelve ? std::min({natural, tope, std::max({lectura, etiqueta->minimumSizeHint().width(), m_intAnchoRutas})})
                 : natural;
    const int anchoCaja = std::max(resto + ancho, layout()->totalMinimumSize().width());
    const int sitio = area.height() - marco.top() - marco.bottom();
    const int necesario = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(anchoCaja)
                                                        : layout()->totalMinimumSize().height();
    if (!m_Desplazable && necesario > sitio) {
        desplazar(*etiqueta);
        ajustar();
        return;
    }
    const int alto = m_Desplazable ? sitio : std::min(necesario, sitio);
    setFixedSize(anchoCaja, alto);
    layout()->setGeometry(rect());
    if (m_Desplazable) m_Desplazable->verticalScrollBar()->setValue(desplazado);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

// Puts the label in a scrolled area where it stood; the keyboard stays on the default button.
void CajaMensaje::desplazar(QLabel& p_Etiqueta) {
    auto* rejilla = qobject_cast<QGridLayout*>(layout());
    const int i = rejilla ? rejilla->indexOf(&p_Etiqueta) : -1;
    if (i < 0) return;
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
    rejilla->removeWidget(&p_Etiqueta);
    m_Desplazable = new QScrollArea(this);
    m_Desplazable->setObjectName(QStringLiteral("desplazable_texto"));
    m_Desplazable->setFrameShape(QFrame::NoFrame);
    m_Desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Desplazable->setWidgetResizable(true);
    m_Desplazable->setWidget(&p_Etiqueta);
    rejilla->addWidget(m_Desplazable, fila, columna, filas, columnas);
    m_Desplazable->show();
    if (QPushButton* defecto = defaultButton()) defecto->setFocus();
}

}  // namespace

int anchoParaTitulo(const QString& p_strTitulo) {
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(p_strTitulo) + 90;
}

Answer QtMessageBox::show(const Box& box) {
    ensureApplication();
    // Over a window that stays on top (a run's progress window), the box opens in front of it.
    QWidget* parent = ventanaEncima();
    QWidget* actual = ventanaActual();
    CajaMensaje mb(iconOf(box.icon), shown(box.title), shown(box.text), QMessageBox::NoButton,
                   parent   ? parent
                   : actual ? actual->window()
                            : nullptr);
    // Otherwise it opens over the window it belongs to, an MDI child included.
    if (!parent && actual) centrarAlMostrarSobre(&mb, actual);
    prepararDelante(mb);
    mb.setTextFormat(Qt::PlainText);
    auto choices = choicesOf(box.buttons);
    QMessageBox::StandardButtons all;
    for (auto& c : choices) all |= c.button;
    mb.setStandardButtons(all);
    size_t def = box.defaultButton >= 1 && static_cast<size_t>(box.defaultButton) <= choices.size()
                     ? static_cast<size_t>(box.defaultButton - 1)
                     : 0;
    mb.setDefaultButton(choices[def].button);
    for (auto& c : choices)
        if (c.answer == Answer::Cancel) mb.setEscapeButton(c.button);
    if (box.buttons == Buttons::YesNo) mb.setEscapeButton(QMessageBox::No);
    if (box.buttons == Buttons::OK) mb.setEscapeButton(QMessageBox::Ok);
    if (!box.language.empty())
        for (auto& c : choices)
            if (const QString t = textoDeQtEn(box.language, "QPlatformTheme", fuenteDe(c.button)); !t.isEmpty())
                mb.button(c.button)->setText(t);
    anchoDelTitulo(mb);
    QTimer::singleShot(0, &mb, [&mb] { traerDelante(mb); });
    mb.exec();
    auto* clicked = mb.clickedButton();
    for (auto& c : choices)
        if (clicked && mb.standardButton(clicked) == c.button) return c.answer;
    return defaultAnswer(box.buttons, box.defaultButton);
}

std::shared_ptr<MessageBoxService> installQtMessageBox() {
    return setMessageBoxService(std::make_shared<QtMessageBox>());
}

}  // namespace platform::ui
