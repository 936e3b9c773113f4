#pragma once
// Typing as a Spanish keyboard types into the widget that has the focus: "ñ", "Ñ" and every
// character of the basic keys come as key presses carrying them; the accented vowels come
// through the dead accent keys, which the input method turns into committed text. Header-only,
// for the tests of every windowed component.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace platform::testing {

// Commits the text through the input method, after showing the composition when one is given
// (the dead key's accent while it waits for its vowel).
inline void componer(QWidget* w, const QString& texto, const QString& composicion = {}) {
    if (!composicion.isEmpty()) {
        QInputMethodEvent previo(composicion, {});
        QApplication::sendEvent(w, &previo);
    }
    QInputMethodEvent fin;
    fin.setCommitString(texto);
    QApplication::sendEvent(w, &fin);
}

inline void teclearComoTeclado(QWidget* w, const QString& texto) {
    static const QString muertas = QString::fromUtf8("áéíóúÁÉÍÓÚüÜ");
    for (const QChar c : texto) {
        if (muertas.contains(c)) {
            componer(w, QString(c), QString::fromUtf8(c == QChar(u'ü') || c == QChar(u'Ü') ? "¨" : "´"));
            continue;
        }
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltada);
    }
}

}  // namespace platform::testing
