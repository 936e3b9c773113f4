#include "platform/ui/QtMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
