#include "platform/ui/QtMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/Colocacion.h"
#include "platform/ui/Delante.h"
#include "platform/ui/QtApp.h"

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

// Paths stay whole on their line: a line that holds a path and fits on the screen is not
// wrapped (the text may break after a slash); on a line too long for that, a path that fits
// is not broken at its slashes (a word joiner after each), so the line breaks between words.
void rutasEnteras(QMessageBox& p_Caja) {
    auto* etiqueta = p_Caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!etiqueta || !p_Caja.text().contains(QLatin1Char('/'))) return;
    const QScreen* pantalla = p_Caja.screen() ? p_Caja.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // The box keeps room for its icon, its margins and the window's frame.
    const int maximo = pantalla->availableGeometry().width() - 160;
    const QFontMetrics medida(etiqueta->font());
    const auto ancho = [&](const QString& t) { return medida.horizontalAdvance(t) + 8; };
    int necesario = 0;
    bool unida = false;
    QStringList lineas = p_Caja.text().split(QLatin1Char('\n'));
    for (QString& linea : lineas) {
        const QStringList palabras = linea.split(QLatin1Char(' '));
        if (!std::any_of(palabras.begin(), palabras.end(), esRuta)) continue;
        if (ancho(linea) <= maximo) {
            necesario = std::max(necesario, ancho(linea));
            continue;
        }
        QStringList unidas;
        for (const QString& palabra : palabras) {
            if (esRuta(palabra) && ancho(palabra) <= maximo) {
                necesario = std::max(necesario, ancho(palabra));
                unidas << QString(palabra).replace(QStringLiteral("/"), QStringLiteral("/\u2060"));
                unida = true;
            } else {
                unidas << palabra;
            }
        }
        linea = unidas.join(QLatin1Char(' '));
    }
    if (unida) p_Caja.setText(lineas.join(QLatin1Char('\n')));
    if (necesario > 0) etiqueta->setMinimumWidth(necesario);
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
    QMessageBox mb(iconOf(box.icon), shown(box.title), shown(box.text), QMessageBox::NoButton,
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
    anchoDelTitulo(mb);
    rutasEnteras(mb);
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
